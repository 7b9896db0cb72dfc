/*
 * Builds the bytes of a saved result, either the CSV of the points or the listing as UTF-8. It
 * writes them through WriteAtomically and wraps any reason it returns in a Japanese sentence that
 * names the file.
 */
#include "app/common/ResultFile.h"

#include "presentation/listing/PointCsv.h"
#include "presentation/saving/SaveTarget.h"

namespace tsc::app {

const char* const kTextFileFilter = "テキスト ファイル (*.txt)";
const char* const kCsvFileFilter = "CSV ファイル (*.csv)";
const char* const kAllFilesFilter = "すべてのファイル (*)";

QByteArray CsvFileContents(const std::vector<TscPoint>& points) {
    std::string text = std::string(kCsvHeader) + "\n";
    // Every row, the last included, ends with "\n"; with no points the file holds only the header
    // line.
    for (const TscPoint& point : points)
        text += FormatCsvRow(point) + "\n";
    return QByteArray::fromStdString(text);
}

QByteArray ListingFileContents(const QString& listingText) {
    return listingText.toUtf8();
}

QString WriteResultFile(const QString& path, const QByteArray& contents) {
    const QString reason = WriteAtomically(path, contents);
    // An empty reason means the write succeeded.
    if (reason.isEmpty())
        return {};
    return QStringLiteral("ファイル「%1」に保存できませんでした: %2").arg(path, reason);
}

}  // namespace tsc::app
