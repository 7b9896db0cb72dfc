#pragma once

#include <QString>
#include <QStringList>

namespace tsc::app {

// What the page remembers between runs of the program: the last heating rate
// typed into its list (a curve whose file states none takes it) and the files
// opened last, newest first.
class FitPageMemory {
public:
    static QString LastHeatingRate();
    static void RememberHeatingRate(const QString& text);
    static QStringList RecentFiles();
    static void RememberOpened(const QStringList& paths);
};

}  // namespace tsc::app
