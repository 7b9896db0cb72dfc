/*
 * Builds the bytes of a saved result, either CSV of the points or the listing's text, and writes
 * them to the chosen path through QSaveFile. Any failure becomes a Japanese sentence for the error
 * box. IsCsvTarget picks the format from either the path's suffix or the filter chosen in the
 * dialog.
 */
#include "ResultFile.h"

#include <QSaveFile>

#include "presentation/PointCsv.h"
#include "presentation/SaveFailureReason.h"

namespace tsc::app {

const char* const kTextFileFilter = "テキスト ファイル (*.txt)";
const char* const kCsvFileFilter = "CSV ファイル (*.csv)";
const char* const kAllFilesFilter = "すべてのファイル (*)";

bool IsCsvTarget(const QString& path, const QString& chosenFilter) {
    // Either test is enough: "out.CSV" under the text filter is CSV, and so is "out" under the CSV
    // filter.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
           chosenFilter == QString::fromUtf8(kCsvFileFilter);
}

QByteArray CsvFileContents(const std::vector<TscPoint>& points) {
    std::string text = std::string(kCsvHeader) + "\n";
    for (const TscPoint& point : points)
        text += FormatCsvRow(point) + "\n";
    return QByteArray::fromStdString(text);
}

QByteArray ListingFileContents(const QString& listingText) {
    return listingText.toUtf8();
}

QString WriteResultFile(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    // The && chain short-circuits, so a write of fewer bytes than contents.size() counts as a
    // failure and commit() is never called.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    if (written)
        return {};
    // The unfinished temporary file goes with `file`; the old file was never touched.
    return QStringLiteral("ファイル「%1」に保存できませんでした: %2")
        .arg(path, SaveFailureReason(path, file));
}

}  // namespace tsc::app
