#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FitRunner.h"
#include "analysis/FitTypes.h"
#include "analysis/MeasuredCurve.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tsc {
class FitChart;
class SavePathDialog;
class FitPeakTableModel;
class FitStartTableModel;
}  // namespace tsc

namespace tsc::app {

// The simulation fields of the main window that the page reads and writes.
struct SimulationFields {
    QLineEdit* S;
    QLineEdit* E;
    QLineEdit* V;
    QLineEdit* B;
    QLineEdit* N;
    QLineEdit* To;
    QLineEdit* T;
};

// What the page calls to read a file and to fit; the analysis library's own
// functions unless a test gives others.
struct FitFunctions {
    std::function<analysis::MeasuredCurve(const std::string&, const analysis::CurveReadOptions&)>
        read;
    FitRunner::Fitter fit;
};
FitFunctions AnalysisFitFunctions();

// The page "フィット": open a measured curve, choose the model, fit it off the
// window's thread, read the peaks with their errors, see them in a chart window,
// carry one peak over into the simulation fields, save the result.
//
// Failures reach the user in the application's error box; a failed open, fit or
// save leaves the page as it was. While a fit runs, no other file is opened and
// no second fit starts.
class FitPage : public QWidget {
    Q_OBJECT

public:
    FitPage(const SimulationFields& fields, int textHeight, FitFunctions functions = {},
            QWidget* parent = nullptr);
    ~FitPage() override;

    // Reads `path` with the chosen temperature unit. On success the curve
    // replaces the shown one (and its fit), and B is taken from the simulation
    // field; on failure the error box names the file and gives the reader's
    // message, and the page stays as it was. False on failure.
    bool OpenFile(const QString& path);
    // 「測定データを開く…」: the file dialog, then OpenFile.
    void AskAndOpenFile();
    // 「フィット開始」; throws (for the error box) when a setting is no number.
    void StartFit();
    // 「中止」
    void CancelFit();
    // 「シミュレーションに反映」
    void CarryOver();
    // 「結果を保存…」
    void SaveResult();
    // 「グラフを表示」
    void ShowChart();

    bool IsFitting() const { return m_runner->IsRunning(); }
    const analysis::MeasuredCurve* Curve() const { return m_curve ? &*m_curve : nullptr; }
    const analysis::FitResult* Result() const;
    FitChart* Chart() const { return m_chart; }
    QWidget* ChartWindow() const { return m_chartWindow; }
    // The focus chain of the page, in order, for the window's tab order.
    QList<QWidget*> TabChain() const;

signals:
    // After every change of state: a file opened, a fit started or ended.
    void StateChanged();

private:
    void BuildControls();
    void BuildLayout(int textHeight);
    void UpdateControls();
    analysis::FitSettings Settings() const;
    void OnFinished(const analysis::FitResult& result);
    void OnFailed(const std::exception_ptr& error);
    void OnCancelled();
    void OnUnitChanged();
    void ShowFigures();

    SimulationFields m_fields;
    FitFunctions m_functions;
    FitRunner* m_runner;

    QPushButton* m_openButton;
    QLabel* m_fileLabel;
    QLabel* m_heatingRateLabel;
    QLineEdit* m_heatingRateField;
    QLabel* m_unitLabel;
    QComboBox* m_unitBox;
    QLabel* m_peakCountLabel;
    QComboBox* m_peakCountBox;
    QLabel* m_orderLabel;
    QComboBox* m_orderBox;
    QLabel* m_backgroundLabel;
    QComboBox* m_backgroundBox;
    QLabel* m_startLabel;
    QTableView* m_startTable;
    QLabel* m_fixLabel;
    QCheckBox* m_fixEBox;
    QCheckBox* m_fixVBox;
    QCheckBox* m_fixBBox;
    QPushButton* m_fitButton;
    QPushButton* m_cancelButton;
    QProgressBar* m_busyBar;
    QLabel* m_statusLabel;
    QTableView* m_peakTable;
    QLabel* m_figuresLabel;
    QPushButton* m_carryOverButton;
    QPushButton* m_saveButton;
    QPushButton* m_chartButton;
    QFileDialog* m_openDialog;
    QFileDialog* m_saveDialog;
    std::unique_ptr<SavePathDialog> m_savePath;

    FitStartTableModel* m_startModel;
    FitPeakTableModel* m_peakModel;
    QWidget* m_chartWindow;
    FitChart* m_chart;

    std::optional<analysis::MeasuredCurve> m_curve;
    QString m_curvePath;
    int m_curveUnit = 0;
    // The curve and the settings of the shown result (or of the running fit).
    std::optional<analysis::MeasuredCurve> m_fitCurve;
    analysis::FitSettings m_fitSettings;
    analysis::MeasuredCurve m_runningCurve;
    analysis::FitSettings m_runningSettings;
};

}  // namespace tsc::app
