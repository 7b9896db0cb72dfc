#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CurveListModel.h"
#include "FitRunner.h"
#include "FitSession.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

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
class HeatingRatePlot;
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

// What the page calls to read a file and to fit one curve or several
// together: the analysis library's own functions (the tests put others in
// through FitPageProbe).
struct FitFunctions {
    using Reader = std::function<analysis::MeasuredCurve(const std::string&,
                                                         const analysis::CurveReadOptions&)>;
    using Fitter = std::function<analysis::FitResult(
        const analysis::MeasuredCurve&, const analysis::FitSettings&, const std::atomic<bool>*)>;
    using GlobalFitter = std::function<analysis::GlobalFitResult(
        const std::vector<analysis::MeasuredCurve>&, const std::vector<double>& heatingRates,
        const analysis::FitSettings&, const std::atomic<bool>*)>;
    Reader read;
    Fitter fit;
    GlobalFitter fitTogether;
};
FitFunctions AnalysisFitFunctions();

// The texts of the simulation's fields that the page reads: S, the area of
// every fit, and B, the heating rate of newly opened files.
struct SimulationTexts {
    QString S;
    QString B;
};

// The page "フィット": open measured curves of one sample, each with the
// heating rate it was measured at, choose the model, fit them off the window's
// thread (one curve alone; several together, sharing each trap's E, V and b),
// read the peaks with their errors and the settings they were fitted with, see
// them in a chart window, ask for one peak to be carried over into the
// simulation fields, save the result; and check E with the classical methods.
//
// The page lays out and wires the controls; the open curves are a
// CurveListModel, the fits a FitSession. Failures reach the user in the
// application's error box; a failed open, fit or save leaves the page as it
// was. While a fit runs, no file is opened or removed and no second fit starts.
class FitPage : public QWidget {
    Q_OBJECT

public:
    FitPage(std::function<SimulationTexts()> simulation, int textHeight, QWidget* parent = nullptr);
    ~FitPage() override;

    // Reads `paths` with the chosen temperature unit. On success the curves
    // replace the open ones (and their fit), each with B from the simulation
    // field; on failure the error box names the file and gives the reader's
    // message, and the page stays as it was. False on failure.
    bool OpenFiles(const QStringList& paths);
    bool OpenFile(const QString& path) { return OpenFiles({path}); }
    // As OpenFiles, but the curves join the open ones.
    bool AddFiles(const QStringList& paths);
    // 「測定データを開く…」 and 「追加…」: the file dialog, then OpenFiles or AddFiles.
    void AskAndOpenFiles();
    void AskAndAddFiles();
    // 「削除」: the chosen curve leaves the page, and the fit with it.
    void RemoveChosenCurve();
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
    // 「初期上昇法」 and 「ピーク形状法」: the method on the chosen curve, at the
    // peak chosen in the result's table (none: the highest maximum), in a
    // window of its own; a curve the method cannot take gives the error box.
    void ShowInitialRise();
    void ShowPeakShape();
    // 「昇温速度法」: the line through the curves' maxima at their rates; the
    // maxima of the curves' own fits behind a current fit of them all, else
    // each curve's highest measured maximum.
    void ShowHeatingRateMethod();
    // Marks the result as stale, or not, for the settings now on the page and
    // the simulation's S.
    void UpdateStaleness();
    // The decimal separator changed: a range field that still holds its
    // default is written with the new one (else it would read as no number);
    // what the user typed stays as it is.
    void RewriteDefaultsWithSeparator(char previous, char current);

    bool IsFitting() const { return m_runner->IsRunning(); }
    // The shown result as the chosen curve's fit; null while there is none.
    const analysis::FitResult* Result() const;
    // The shown fit of several curves; null while there is none.
    const analysis::GlobalFitResult* GlobalResult() const { return m_session.GlobalResult(); }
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
    // The one place where the page's settings meet its controls; throws for a
    // text that is no number.
    analysis::FitSettings ReadSettings() const;
    FitInputs ReadInputs() const;
    std::optional<std::vector<OpenedCurve>> ReadCurves(const QStringList& paths,
                                                       analysis::TemperatureUnit unit) const;
    void CurvesChanged();
    int ChosenCurve() const;
    const analysis::MeasuredCurve& ChosenCurveData() const;
    QStringList CurveNames(const QStringList& paths, const std::vector<double>& rates) const;
    void ShowSettings(const analysis::FitSettings& settings);
    void OnFinished(const FitOutcome& outcome);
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
    // The unit the open curves were read in.
    analysis::TemperatureUnit m_curveUnit = analysis::TemperatureUnit::Kelvin;

    QPushButton* m_openButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QLabel* m_unitLabel;
    QComboBox* m_unitBox;
    CurveListModel* m_curveModel;
    QTableView* m_curveTable;
    QPushButton* m_initialRiseButton;
    QPushButton* m_peakShapeButton;
    QPushButton* m_heatingRateButton;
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
    QLabel* m_chartTableCurveLabel;
    InitialRisePlot* m_initialRisePlot;
    MethodWindow* m_initialRiseWindow;
    PeakShapePlot* m_peakShapePlot;
    MethodWindow* m_peakShapeWindow;
    HeatingRatePlot* m_heatingRatePlot;
    MethodWindow* m_heatingRateWindow;
};

}  // namespace tsc::app
