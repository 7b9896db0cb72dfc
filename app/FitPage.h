#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FitRunner.h"
#include "FitSession.h"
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
class FitPeakTableModel;
class InitialRisePlot;
class PeakShapePlot;
class FitStartTableModel;
class SavePathDialog;
}  // namespace tsc

namespace tsc::app {

class FitPageProbe;
class MethodWindow;

// The controls of one allowed range on the page: 「E 範囲」 [low] – [high] eV.
struct RangeFields {
    QLabel* name = nullptr;
    QLineEdit* low = nullptr;
    QLabel* dash = nullptr;
    QLineEdit* high = nullptr;
    QLabel* unit = nullptr;
};

// What the page calls to read a file and to fit: the analysis library's own
// functions (the tests put others in through FitPageProbe).
struct FitFunctions {
    std::function<analysis::MeasuredCurve(const std::string&, const analysis::CurveReadOptions&)>
        read;
    FitRunner::Fitter fit;
};
FitFunctions AnalysisFitFunctions();

// The texts of the simulation's fields that the page reads: S, the area of
// every fit, and B, the heating rate of a newly opened file.
struct SimulationTexts {
    QString S;
    QString B;
};

// The page "フィット": open a measured curve, choose the model, fit it off the
// window's thread, read the peaks with their errors and the settings they were
// fitted with, see them in a chart window, ask for one peak to be carried over
// into the simulation fields, save the result.
//
// The page lays out and wires the controls; what it holds (curve, fit, result)
// is a FitSession. Failures reach the user in the application's error box; a
// failed open, fit or save leaves the page as it was. While a fit runs, no
// other file is opened and no second fit starts.
class FitPage : public QWidget {
    Q_OBJECT

public:
    FitPage(std::function<SimulationTexts()> simulation, int textHeight, QWidget* parent = nullptr);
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
    // 「シミュレーションに反映」: CarryOverRequested with the chosen peak.
    void CarryOver();
    // 「結果を保存…」
    void SaveResult();
    // 「グラフを表示」
    void ShowChart();
    // 「初期上昇法」 and 「ピーク形状法」: the method on the open curve, at the
    // peak chosen in the result's table (none: the highest maximum), in a
    // window of its own; a curve the method cannot take gives the error box.
    void ShowInitialRise();
    void ShowPeakShape();
    // Marks the result as stale, or not, for the settings now on the page and
    // the simulation's S.
    void UpdateStaleness();
    // The decimal separator changed: a range field that still holds its
    // default is written with the new one (else it would read as no number);
    // what the user typed stays as it is.
    void RewriteDefaultsWithSeparator(char previous, char current);

    bool IsFitting() const { return m_runner->IsRunning(); }
    const analysis::FitResult* Result() const { return m_session.Result(); }
    // The focus chain of the page, in order, for the window's tab order.
    QList<QWidget*> TabChain() const;

signals:
    // The window's fields are to take these values.
    void CarryOverRequested(const tsc::app::CarryOverValues& values);

private:
    friend class FitPageProbe;

    void BuildControls();
    void BuildChartWindow();
    void BuildLayout(int textHeight);
    void ConnectControls();
    void UpdateControls();
    // The one place where the page's settings meet its controls.
    analysis::FitSettings ReadSettings() const;
    void ShowSettings(const analysis::FitSettings& settings);
    void OnFinished(const analysis::FitResult& result);
    void OnFailed(const std::exception_ptr& error);
    void OnCancelled();
    void OnUnitChanged();
    void ShowResult();
    void ShowWarnings(const QStringList& warnings);
    std::optional<double> ChosenPeakTm() const;

    std::function<SimulationTexts()> m_simulation;
    // Shared with the fits under way, which outlive no page but may outlive
    // its members while it is destroyed.
    std::shared_ptr<FitFunctions> m_functions;
    FitRunner* m_runner;
    FitSession m_session;

    QPushButton* m_openButton;
    QLabel* m_fileLabel;
    QLabel* m_heatingRateLabel;
    QLineEdit* m_heatingRateField;
    QLabel* m_unitLabel;
    QComboBox* m_unitBox;
    QPushButton* m_initialRiseButton;
    QPushButton* m_peakShapeButton;
    QLabel* m_peakCountLabel;
    QComboBox* m_peakCountBox;
    QLabel* m_orderLabel;
    QComboBox* m_orderBox;
    QLabel* m_backgroundLabel;
    QComboBox* m_backgroundBox;
    RangeFields m_energyRange;
    RangeFields m_frequencyRange;
    QLabel* m_weightsLabel;
    QComboBox* m_weightsBox;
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
    QLabel* m_resultSettingsLabel;
    QLabel* m_staleLabel;
    QLabel* m_warningsLabel;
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
    QTableView* m_chartPeakTable;
    QLabel* m_chartWarningsLabel;
    InitialRisePlot* m_initialRisePlot;
    MethodWindow* m_initialRiseWindow;
    PeakShapePlot* m_peakShapePlot;
    MethodWindow* m_peakShapeWindow;
};

}  // namespace tsc::app
