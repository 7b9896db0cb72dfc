/*
 * Keeps the last heating-rate text and the recently opened files in the program's QSettings store
 * between runs; each call builds its own QSettings object, so nothing is held in memory.
 */
#include "app/fit/FitPageMemory.h"

#include <QFileInfo>
#include <QSettings>

namespace tsc::app {

namespace {

const char* const kHeatingRateKey = "fit/heatingRate";
const char* const kRecentFilesKey = "fit/recentFiles";
constexpr qsizetype kMostRecentFiles = 8;

QSettings Settings() {
    return QSettings(QStringLiteral("tscsim"), QStringLiteral("tscsim"));
}

}  // namespace

QString FitPageMemory::LastHeatingRate() {
    return Settings().value(QString::fromLatin1(kHeatingRateKey)).toString();
}

void FitPageMemory::RememberHeatingRate(const QString& text) {
    // An empty text keeps the stored rate.
    if (!text.isEmpty())
        Settings().setValue(QString::fromLatin1(kHeatingRateKey), text);
}

QStringList FitPageMemory::RecentFiles() {
    return Settings().value(QString::fromLatin1(kRecentFilesKey)).toStringList();
}

void FitPageMemory::RememberOpened(const QStringList& paths) {
    QStringList recent = RecentFiles();
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // Removing before prepending keeps each path once and moves a reopened one to the front,
        // so the last of `paths` leads: recent [a, b] with [b, c] gives [c, b, a].
        recent.removeAll(absolute);
        recent.prepend(absolute);
    }
    // Only the eight newest are stored.
    Settings().setValue(QString::fromLatin1(kRecentFilesKey), recent.mid(0, kMostRecentFiles));
}

}  // namespace tsc::app
