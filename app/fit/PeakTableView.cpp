#include "app/fit/PeakTableView.h"

#include <QHeaderView>
#include <QTableView>

#include "app/common/NamedWidgets.h"
#include "presentation/views/FitPeakTableModel.h"

namespace tsc::app {

namespace {

const QColor kStaleTextColour(150, 150, 150);
const QColor kStaleHighlightColour(222, 222, 222);

}  // namespace

QTableView* CreatePeakTable(QWidget* parent, const char* name, FitPeakTableModel* model) {
    auto* table = Create<QTableView>(parent, name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(kPeakTableRowHeight);
    // Six columns of values with errors: a size smaller lets them fit.
    QFont tableFont = table->font();
    tableFont.setPixelSize(11);
    table->setFont(tableFont);
    table->setTabKeyNavigation(false);
    return table;
}

QPalette StalePalette(const QPalette& normal) {
    QPalette palette = normal;
    palette.setColor(QPalette::Text, kStaleTextColour);
    // The chosen row too, or the first peak would look as fresh as ever.
    palette.setColor(QPalette::Highlight, kStaleHighlightColour);
    palette.setColor(QPalette::HighlightedText, kStaleTextColour.darker(130));
    return palette;
}

}  // namespace tsc::app
