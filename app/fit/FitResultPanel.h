#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"

class QItemSelectionModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tsc {
class FitPeakTableModel;
}

namespace tsc::app {

class DesignLayout;
struct FitInputs;

// Running a fit and reading its result: 「フィット開始」 and 「中止」 with the
// busy bar and the status, the table of fitted peaks, the figures of the fit,
// the settings it was made with, the note that they have changed since, its
// warnings, and the buttons that carry a peak over (and undo it, and compare
// its calculation with the measurement), save the result and show the chart.
// The panel shows; the page decides.
class FitResultPanel : public QWidget {
    Q_OBJECT

public:
    FitResultPanel(const DesignLayout& layout, QWidget* parent);

    FitPeakTableModel* PeakModel() const { return m_peakModel; }
    QItemSelectionModel* PeakSelection() const;
    // The peak chosen in the table; none while no row is.
    std::optional<int> ChosenPeak() const;

    // `result` is the chosen curve's view, `global` the fit of all the curves
    // when they were fitted together; `curveCount` counts them.
    void ShowResult(const analysis::FitResult& result, const FitInputs& inputs,
                    const analysis::GlobalFitResult* global);
    void Clear();
    // The warnings, said here as far as they fit and in full in the tooltip.
    void ShowWarnings(const QStringList& warnings);
    void ShowStatus(const QString& status);
    void ShowStale(bool stale);
    void UpdateControls(bool fitting, bool hasCurve, bool hasResult);
    // 「元に戻す」 answers after a carry-over, until it has been used.
    void EnableUndo(bool enabled);
    // 「計算と比較」 answers once a carried-over peak has been calculated.
    void EnableComparison(bool enabled);
    QList<QWidget*> TabChain() const;

signals:
    void FitAsked();
    void CancelAsked();
    void CarryOverAsked();
    void UndoAsked();
    void ComparisonAsked();
    void SaveAsked();
    void ChartAsked();

private:
    // The columns take their texts' widths, within the table's where they can.
    void FitColumnsToTable();

    QPushButton* m_fitButton;
    QPushButton* m_cancelButton;
    QProgressBar* m_busyBar;
    QLabel* m_statusLabel;
    FitPeakTableModel* m_peakModel;
    QTableView* m_peakTable;
    QLabel* m_figuresLabel;
    QLabel* m_resultSettingsLabel;
    QLabel* m_staleLabel;
    QLabel* m_warningsLabel;
    QPushButton* m_carryOverButton;
    QPushButton* m_undoButton;
    QPushButton* m_comparisonButton;
    QPushButton* m_saveButton;
    QPushButton* m_chartButton;
};

}  // namespace tsc::app
