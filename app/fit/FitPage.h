#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/dielectric/DielectricInputs.h"
#include "app/fit/FitFunctions.h"
#include "app/fit/FitRunner.h"
#include "app/fit/FitSession.h"
#include "core/TscCalculationState.h"

namespace tsc::app {

class ComparisonWindow;
class CurveFilesPanel;
class FitChartWindow;
class FitPageProbe;
class FitResultPanel;
class FitSaving;
class FitSettingsForm;
class MethodsPanel;

// The texts of the simulation's fields that the page reads: S, the area of
// every fit. (B is each curve's own, never the simulation's.)
struct SimulationTexts {
    QString S;
};

// The page "フィット": open measured curves of one sample, each with the
// heating rate it was measured at, choose the model, fit them off the window's
// thread (one curve alone; several together, sharing each trap's E, V and b),
// read the peaks with their errors and the settings they were fitted with, see
// them in a chart window, ask for one peak to be carried over into the
// simulation fields, save the result; and check E with the classical methods.
//
// The page is the controller over its panels (the curve files, the settings
// form, the run and its result, the classical methods) and the chart window;
// the fits are a FitSession. Failures reach the user in the application's
// error box; a failed open, fit or save leaves the page as it was. While a fit
// runs, no file is opened or removed and no second fit starts.
class FitPage : public QWidget {
    Q_OBJECT

public:
    FitPage(std::function<SimulationTexts()> simulation, int textHeight, QWidget* parent = nullptr);
    ~FitPage() override;

    // Reads `paths` with the chosen temperature unit. On success the curves
    // replace the open ones (and their fit), each with B from its header or
    // the last one typed; on failure the error box names the file and gives the reader's
    // message, and the page stays as it was. False on failure.
    bool OpenFiles(const QStringList& paths);
    bool OpenFile(const QString& path) { return OpenFiles({path}); }
    // As OpenFiles, but the curves join the open ones.
    bool AddFiles(const QStringList& paths);
    // 「フィット開始」; throws (for the error box) when a setting is no number.
    void StartFit();
    // 「中止」
    void CancelFit();
    // 「シミュレーションに反映」: CarryOverRequested with the chosen peak, E, V
    // and N rounded at their errors' last digits as the table shows them.
    void CarryOver();
    // The simulation calculated `points` with a carried-over peak standing in
    // its fields (`settings` says them): they can be compared with the curve
    // the peak came from (「計算と比較」), and an open comparison shows them.
    void ShowCalculatedCurve(const std::vector<TscPoint>& points, const QString& settings);
    // 「計算と比較」
    void ShowComparison();
    // 「結果を保存…」
    void SaveResult();
    // 「グラフを表示」
    void ShowChart();
    // Marks the result as stale, or not, for the settings now on the page and
    // the simulation's S.
    void UpdateStaleness();
    // The decimal separator changed: see FitSettingsForm.
    void RewriteDefaultsWithSeparator(char previous, char current);

    bool IsFitting() const { return m_runner->IsRunning(); }
    // The shown result as the chosen curve's fit; null while there is none.
    const analysis::FitResult* Result() const;
    // The shown fit of several curves; null while there is none.
    const analysis::GlobalFitResult* GlobalResult() const { return m_session.GlobalResult(); }
    // The focus chain of the page, in order, for the window's tab order.
    QList<QWidget*> TabChain() const;
    // The open curves with their B, the chosen one, S and the chosen peak, for
    // the page 「誘電緩和」.
    DielectricInputs ReadDielectricInputs() const;

signals:
    // The window's fields are to take these values.
    void CarryOverRequested(const tsc::app::CarryOverValues& values);
    // 「元に戻す」: the fields are to take back what they held before the last carry-over.
    void UndoCarryOverRequested();
    // The curves, the chosen one, a B, S or a setting may have changed.
    void InputsChanged();

private:
    friend class FitPageProbe;

    void ConnectPanels();
    void UpdateControls();
    // The one place where the page's inputs meet its panels; throws for a
    // text that is no number.
    FitInputs ReadInputs() const;
    void CurvesChanged();
    QStringList CurveNames(const QStringList& paths, const std::vector<double>& rates) const;
    void OnFinished(const FitOutcome& outcome);
    void OnFailed(const std::exception_ptr& error);
    void OnCancelled();
    void ShowResult();
    std::optional<double> ChosenPeakTm() const;
    void ShowInitialRise();
    void ShowPeakShape();
    void ShowHeatingRateMethod();

    std::function<SimulationTexts()> m_simulation;
    // Shared with the fits under way, which outlive no page but may outlive
    // its members while it is destroyed.
    std::shared_ptr<FitFunctions> m_functions;
    FitRunner* m_runner;
    FitSession m_session;

    CurveFilesPanel* m_files;
    MethodsPanel* m_methods;
    FitSettingsForm* m_settings;
    FitResultPanel* m_result;
    FitChartWindow* m_chartWindow;
    ComparisonWindow* m_comparisonWindow;
    std::unique_ptr<FitSaving> m_saving;
    // The curve the last peak was carried over from, while it is open, and
    // whether the simulation has calculated the peak since.
    struct CarriedCurve {
        std::shared_ptr<const analysis::MeasuredCurve> curve;
        QString path;
        bool calculated = false;
    };
    std::optional<CarriedCurve> m_carriedFrom;
    // Why the open curves are not as the user last asked (a unit that did not
    // read), said with the warnings until the curves change.
    QString m_curveNotice;
};

}  // namespace tsc::app
