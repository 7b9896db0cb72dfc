#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

namespace tsc {

// Rows of a table as a spreadsheet takes them: tab-separated, one line each,
// below a header row of the column names; the rows' own names (a peak's
// number) come first. A column of values with errors ("0.8 ± 0.01") becomes
// two, the value and its error ("0.8", "0.01"), headed "E [eV]" and "± E [eV]".
// `rows` empty: all of them.
QString TabSeparatedText(const QAbstractItemModel& model, const QString& rowHeader,
                         QList<int> rows = {});

}  // namespace tsc
