#pragma once

#include <QStringList>
#include <QWidget>

class QItemSelectionModel;
class QLabel;
class QScrollArea;
class QTableView;

namespace tsc {
class FitChart;
class FitPeakTableModel;
}  // namespace tsc

namespace tsc::app {

// 「フィットのグラフ」: a window of its own, so that the chart and the table of
// many peaks can be as large as the user likes while the main window keeps
// its size. Its table is the page's table of peaks, with the same peak chosen.
class FitChartWindow : public QWidget {
    Q_OBJECT

public:
    FitChartWindow(FitPeakTableModel* peaks, QItemSelectionModel* chosenPeak, QWidget* parent);

    FitChart* Chart() const { return m_chart; }
    // Of curves fitted together, the table holds one curve's N, Tm and Im:
    // `note` says which; empty hides it.
    void ShowTableNote(const QString& note);
    void ShowWarnings(const QStringList& warnings);
    // The lines below the table: the background and the correlations; empty hides them.
    void ShowFigures(const QString& figures);
    void ShowStale(bool stale);
    // The table's columns take the width of the shown result's texts.
    void FitColumns();
    void ShowAndRaise();

private:
    FitChart* m_chart;
    QTableView* m_peakTable;
    QLabel* m_staleLabel;
    QScrollArea* m_warningsArea;
    QLabel* m_warningsLabel;
    QLabel* m_backgroundLabel;
    QLabel* m_tableNoteLabel;
};

}  // namespace tsc::app
