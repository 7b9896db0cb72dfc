#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/TscCalculationState.h"

namespace tsc::app {

// The save dialog's file types, in the order the dialog lists them.
extern const char* const kTextFileFilter;  // "テキスト ファイル (*.txt)"
extern const char* const kCsvFileFilter;   // "CSV ファイル (*.csv)"
extern const char* const kAllFilesFilter;  // "すべてのファイル (*)"

// The CSV of tscsim-cli --format csv: header, then one row per point, "\n" after each.
QByteArray CsvFileContents(const std::vector<TscPoint>& points);

// The listing's text as saved: UTF-8 with "\n" line ends.
QByteArray ListingFileContents(const QString& listingText);

// Writes `contents` to `path` atomically (WriteAtomically). Returns the empty
// string on success, otherwise the sentence for the error box, naming the file
// and the reason.
QString WriteResultFile(const QString& path, const QByteArray& contents);

}  // namespace tsc::app
