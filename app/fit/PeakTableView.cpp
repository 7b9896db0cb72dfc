#include "app/fit/PeakTableView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

#include "app/common/NamedWidgets.h"
#include "presentation/views/FitPeakTableModel.h"
#include "presentation/views/TableText.h"

namespace tsc::app {

namespace {

const QColor kStaleTextColour(150, 150, 150);
const QColor kStaleHighlightColour(222, 222, 222);

// Ctrl+C copies peaks as a spreadsheet takes them: the rows chosen when
// several are, else all of them (one chosen row is the peak to carry over).
class PeakTable : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Copy)) {
            QTableView::keyPressEvent(event);
            return;
        }
        QList<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        if (rows.size() < 2)
            rows.clear();
        QGuiApplication::clipboard()->setText(
            TabSeparatedText(*model(), QStringLiteral("ピーク"), rows));
    }
};

}  // namespace

QTableView* CreatePeakTable(QWidget* parent, const char* name, FitPeakTableModel* model) {
    auto* table = Create<PeakTable>(parent, name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
