/*
 * Keeps a table of curves with one editable value column: SetFiles rebuilds the rows from file
 * names and refills each value from m_typed, a map from file name to its text that the itemChanged
 * handler keeps current. m_filling is raised while SetFiles and SetFigures write cells, so those
 * writes are neither stored nor announced through ValueEdited. The figure columns are read-only
 * and change only through SetFigures.
 */
#include "app/dielectric/CurveValueTable.h"

#include <QHeaderView>

namespace tsc::app {

namespace {

constexpr int kFileColumn = 0;
constexpr int kValueColumn = 1;

// Cells the code fills itself; clearing the editable flag leaves only the value column for the
// user.
QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

CurveValueTable::CurveValueTable(QWidget* parent, const char* name, const QStringList& headers)
    : QTableWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    // One column more than the headers, for the file in column 0; with four headers (Tstop, Tm, E,
    // range) there are five columns, the typed value in 1 and the figures in 2 to 4.
    setColumnCount(static_cast<int>(headers.size()) + 1);
    setHorizontalHeaderLabels(QStringList{QStringLiteral("ファイル")} + headers);
    verticalHeader()->hide();
    // A line of text to a row, so that eight windows fit without scrolling.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != kValueColumn)
            return;
        // Keyed by the row's file text, so the value follows its file to whatever row it gets at
        // the next SetFiles; two rows of the same file share one entry.
        m_typed[this->item(item->row(), kFileColumn)->text()] = item->text();
        emit ValueEdited();
    });
}

void CurveValueTable::SetFiles(const QStringList& files) {
    m_filling = true;
    setRowCount(static_cast<int>(files.size()));
    for (int row = 0; row < rowCount(); ++row) {
        setItem(row, kFileColumn, ReadOnly(files[row]));
        // A file seen before gets its earlier text back even after rows were dropped, since
        // m_typed is never trimmed; a new file gets an empty value.
        setItem(row, kValueColumn, new QTableWidgetItem(m_typed.value(files[row])));
        for (int column = kValueColumn + 1; column < columnCount(); ++column)
            setItem(row, column, ReadOnly({}));
    }
    m_filling = false;
}

QString CurveValueTable::ValueText(int row) const {
    const QTableWidgetItem* cell = item(row, kValueColumn);
    // A row outside the table gives an empty text.
    return cell == nullptr ? QString() : cell->text();
}

// m_filling stays down here, so the text is stored for the row's file and ValueEdited is emitted
// as for a typed value.
void CurveValueTable::SetValueText(int row, const QString& text) {
    if (QTableWidgetItem* cell = item(row, kValueColumn))
        cell->setText(text);
}

void CurveValueTable::SetFigures(int row, const QStringList& figures) {
    m_filling = true;
    for (int column = kValueColumn + 1; column < columnCount(); ++column)
        if (QTableWidgetItem* cell = item(row, column))
            cell->setText(figures.value(column - kValueColumn - 1));
    m_filling = false;
}

}  // namespace tsc::app
