#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The rule every save of the program follows, and its one way of writing.
namespace tsc {

// A file type a save offers: the dialog's filter and the extension it stands for.
struct SaveType {
    QString filter;     // "CSV ファイル (*.csv)"
    QString extension;  // "csv", without the dot
};

// Where a save goes, and as which of the offered types.
struct SaveTarget {
    QString path;
    int type = 0;  // index into the offered types
};

// The name's extension chooses the type when it is one of the offered types'
// (in any case); otherwise the chosen type does (the first one when the chosen
// filter is none of them, e.g. "すべてのファイル (*)"). A name without an
// extension gets the type's; an unknown extension is the user's and stays.
// With the types text (txt) and CSV (csv):
//   "out.CSV", text chosen  -> "out.CSV" as CSV
//   "out.txt", CSV chosen   -> "out.txt" as text
//   "out",     CSV chosen   -> "out.csv" as CSV
//   "out.dat", CSV chosen   -> "out.dat" as CSV
//   "out",     all files    -> "out.txt" as text
SaveTarget ResolveSaveTarget(const QString& path, const QList<SaveType>& types,
                             const QString& chosenFilter);

// Writes `contents` to `path` atomically: an existing file is replaced only by
// the complete new one, and stays as it was when anything fails. Returns the
// empty string on success, otherwise the reason (SaveFailureReason).
QString WriteAtomically(const QString& path, const QByteArray& contents);

}  // namespace tsc
