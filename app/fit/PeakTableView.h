#pragma once

#include <QPalette>

class QTableView;
class QWidget;

namespace tsc {
class FitPeakTableModel;
}

namespace tsc::app {

inline constexpr int kPeakTableRowHeight = 20;

// The fitted peaks as a table, on the page and beside the chart alike.
QTableView* CreatePeakTable(QWidget* parent, const char* name, FitPeakTableModel* model);

// The colours of a table whose result was made with other settings: greyed,
// but still selectable, for a peak of the old result may be carried over.
QPalette StalePalette(const QPalette& normal);

}  // namespace tsc::app
