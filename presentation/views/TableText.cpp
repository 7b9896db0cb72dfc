/*
 * Builds spreadsheet text from any item model in two passes. The first pass finds which columns
 * hold " ± " in any chosen row. The second writes the header and the rows, with each of those
 * columns split into value and error.
 */
#include "presentation/views/TableText.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace tsc {

namespace {

const QString kPlusMinus = QStringLiteral(" ± ");

}  // namespace

QString TabSeparatedText(const QAbstractItemModel& model, const QString& rowHeader,
                         QList<int> rows) {
    // Rows are taken in the given order, duplicates included; when none are given, every row is
    // taken from top to bottom.
    if (rows.isEmpty())
        for (int row = 0; row < model.rowCount(); ++row)
            rows << row;
    const int columns = model.columnCount();
    // A column is split where any of its cells carries an error.
    QList<bool> split(columns, false);
    // Only the chosen rows decide a split, so copying rows without errors keeps a column whole.
    for (int column = 0; column < columns; ++column)
        for (int row : rows)
            if (model.index(row, column).data().toString().contains(kPlusMinus))
                split[column] = true;
    QStringList header{rowHeader};
    for (int column = 0; column < columns; ++column) {
        const QString name = model.headerData(column, Qt::Horizontal).toString();
        header << name;
        if (split[column])
            header << QStringLiteral("± ") + name;
    }
    QStringList lines{header.join(QLatin1Char('\t'))};
    for (int row : rows) {
        QStringList cells{model.headerData(row, Qt::Vertical).toString()};
        for (int column = 0; column < columns; ++column) {
            const QString text = model.index(row, column).data().toString();
            if (!split[column]) {
                cells << text;
                continue;
            }
            const qsizetype at = text.indexOf(kPlusMinus);
            // In a split column a cell without the separator gives its text and an empty error
            // cell, which keeps the columns aligned; "0.8 ± 0.01" gives "0.8" and "0.01".
            cells << (at < 0 ? text : text.left(at))
                  << (at < 0 ? QString() : text.mid(at + kPlusMinus.size()));
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every line ends with a newline, including the last.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace tsc
