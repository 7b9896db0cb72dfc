/*
 * Runs the fit page. It joins the curve list, the methods, the settings form and the result panel,
 * starts fits on a FitRunner, and shows their outcome through a FitSession, whose inputs of the
 * shown result let later edits mark it stale. Each fit runs as a job holding its own copies of
 * curves and settings. The job's Finished, Failed or Cancelled signal comes back to OnFinished,
 * OnFailed or OnCancelled, which end the session's fit and refresh the controls. A change of
 * curves drops the result and the carried-over peak's curve, which is otherwise kept so that a
 * later calculation can be compared with it.
 */
#include "app/fit/FitPage.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <utility>

#include "analysis/fitting/FitRequest.h"
#include "app/application/ApplicationTitle.h"
#include "app/application/ErrorBox.h"
#include "app/common/FormScale.h"
#include "app/common/ResultFile.h"
#include "app/fit/ComparisonWindow.h"
#include "app/fit/CurveFilesPanel.h"
#include "app/fit/FitChartWindow.h"
#include "app/fit/FitFiguresText.h"
#include "app/fit/FitResultPanel.h"
#include "app/fit/FitSaving.h"
#include "app/fit/FitSettingsForm.h"
#include "app/methods/MethodsPanel.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/axes/SignalAxisLabel.h"
#include "presentation/charts/FitChart.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/GlobalFitReport.h"
#include "presentation/views/FitPeakTableModel.h"

namespace tsc::app {

namespace {

// The column names stand in the first lines; a few kilobytes hold them.
constexpr qint64 kColumnNameBytes = 4096;

// The signal's unit from the column names at the top of the file.
std::string SignalUnitOf(const QString& path) {
    // A file that cannot be opened gives an empty text to SignalUnitInHeader instead of an error.
    QFile file(path);
    const QByteArray start =
        file.open(QIODevice::ReadOnly) ? file.read(kColumnNameBytes) : QByteArray();
    return SignalUnitInHeader(start.toStdString());
}

double NumberOf(const QString& text) {
    // Uses the locale's decimal separator; HeatingRateOf and ReadDielectricInputs catch what it
    // throws for text that is no number.
    return TextToFloat(text.toStdString(), LocaleDecimalSeparator());
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A B that is no number is said with the curve it belongs to.
double HeatingRateOf(const OpenedCurve& curve) {
    const QString file = QFileInfo(curve.path).fileName();
    // An empty B gets its own message before any parsing, naming the file so that the user knows
    // which row to fill.
    if (curve.heatingRate.isEmpty())
        throw EConvertError(QStringLiteral("「%1」の昇温速度 B が未設定です。一覧の B の欄に K/min "
                                           "で入力してください")
                                .arg(file)
                                .toStdString());
    try {
        return NumberOf(curve.heatingRate);
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("「%1」の昇温速度 B「%2」は数ではありません")
                                .arg(file, curve.heatingRate)
                                .toStdString());
    }
}

// A carried value as the table shows it, rounded at its error's last digit:
// the field reads "0.8012", not sixteen digits the fit cannot vouch for.
double RoundedToError(double value, double error) {
    // The value is written as the report writes it, then the number before the first space (e.g.
    // "0.8012") is parsed back, so the carried value has exactly the digits shown.
    const std::string text = ValueWithError(value, error, ErrorTextStyle::Report);
    const std::string number = text.substr(0, text.find(' '));
    double rounded = value;
    // from_chars reads '.' whatever the locale; if the text does not parse to its end, the value
    // is returned unrounded.
    const auto [end, failure] =
        std::from_chars(number.data(), number.data() + number.size(), rounded);
    return failure == std::errc() && end == number.data() + number.size() ? rounded : value;
}

std::vector<std::string> FileNames(const QStringList& paths) {
    std::vector<std::string> files;
    for (const QString& path : paths)
        files.push_back(QFileInfo(path).fileName().toStdString());
    return files;
}

}  // namespace

FitPage::FitPage(std::function<SimulationTexts()> simulation, int textHeight, QWidget* parent)
    : QWidget(parent),
      m_simulation(std::move(simulation)),
      m_functions(std::make_shared<FitFunctions>(AnalysisFitFunctions())) {
    // The runner is a child of the page and is destroyed with it.
    m_runner = new FitRunner(this);
    // Each panel stands on its band of the page; its controls keep the
    // places they were drawn at on the page.
    const DesignLayout page(textHeight);
    const DesignLayout filesBand = page.ForPanelAt({0, 0});
    // The callback lets the panel refuse opening and removing while a fit runs.
    m_files = new CurveFilesPanel(
        m_functions, [this] { return IsFitting(); }, filesBand, this);
    filesBand.PlacePanel(m_files, 378, 114);
    const DesignLayout methodsBand = page.ForPanelAt({378, 36});
    m_methods = new MethodsPanel(methodsBand, this);
    methodsBand.PlacePanel(m_methods, 90, 76);
    const DesignLayout settingsBand = page.ForPanelAt({0, 114});
    m_settings = new FitSettingsForm(settingsBand, this);
    settingsBand.PlacePanel(m_settings, 473, 126);
    const DesignLayout resultBand = page.ForPanelAt({0, 240});
    m_result = new FitResultPanel(resultBand, this);
    resultBand.PlacePanel(m_result, 473, 215);
    m_chartWindow = new FitChartWindow(m_result->PeakModel(), m_result->PeakSelection(), this);
    m_comparisonWindow = new ComparisonWindow(this);
    m_saving = std::make_unique<FitSaving>(this);
    // Connections come last, once every panel and window they join exists.
    ConnectPanels();

    // The command line's defaults: as many peaks as the curve supports, the
    // background it supports.
    m_settings->Show(analysis::FitSettings{});
    UpdateControls();
}

FitPage::~FitPage() = default;

void FitPage::ConnectPanels() {
    connect(m_runner, &FitRunner::Finished, this, &FitPage::OnFinished);
    connect(m_runner, &FitRunner::Failed, this, &FitPage::OnFailed);
    connect(m_runner, &FitRunner::Cancelled, this, &FitPage::OnCancelled);
    connect(m_files, &CurveFilesPanel::CurvesChanged, this, &FitPage::CurvesChanged);
    // Another curve chosen: the table and the methods are of that curve.
    connect(m_files, &CurveFilesPanel::ChosenCurveChanged, this, [this] {
        ShowResult();
        UpdateControls();
    });
    // Any change of a setting may make the shown result another setting's.
    connect(m_files, &CurveFilesPanel::RatesEdited, this, &FitPage::UpdateStaleness);
    connect(m_files, &CurveFilesPanel::Noticed, this, [this](const QString& sentence) {
        // The notice is kept so that ShowResult lists it before the fit's warnings; it is cleared
        // when the curves change or a fit starts.
        m_curveNotice = sentence;
        ShowResult();
    });
    connect(m_settings, &FitSettingsForm::Changed, this, &FitPage::UpdateStaleness);
    connect(m_result, &FitResultPanel::FitAsked, this, &FitPage::StartFit);
    connect(m_result, &FitResultPanel::CancelAsked, this, &FitPage::CancelFit);
    connect(m_result, &FitResultPanel::CarryOverAsked, this, &FitPage::CarryOver);
    // Undo is disabled before the request goes out, so it can be used once; CarryOver enables it
    // again.
    connect(m_result, &FitResultPanel::UndoAsked, this, [this] {
        m_result->EnableUndo(false);
        emit UndoCarryOverRequested();
    });
    connect(m_result, &FitResultPanel::ComparisonAsked, this, &FitPage::ShowComparison);
    connect(m_result, &FitResultPanel::SaveAsked, this, &FitPage::SaveResult);
    connect(m_result, &FitResultPanel::ChartAsked, this, &FitPage::ShowChart);
    connect(m_methods, &MethodsPanel::InitialRiseAsked, this, &FitPage::ShowInitialRise);
    connect(m_methods, &MethodsPanel::PeakShapeAsked, this, &FitPage::ShowPeakShape);
    connect(m_methods, &MethodsPanel::HeatingRateAsked, this, &FitPage::ShowHeatingRateMethod);
}

QList<QWidget*> FitPage::TabChain() const {
    // The tab order runs through the panels in this order: files, methods, settings, result.
    return m_files->TabChain() + m_methods->TabChain() + m_settings->TabChain() +
           m_result->TabChain();
}

void FitPage::UpdateControls() {
    const bool fitting = IsFitting();
    m_files->UpdateControls();
    m_methods->UpdateControls(m_files->Count());
    m_result->UpdateControls(fitting, m_files->Count() > 0, Result() != nullptr);
    // Every refresh of the controls also rechecks staleness, which emits InputsChanged.
    UpdateStaleness();
}

void FitPage::RewriteDefaultsWithSeparator(char previous, char current) {
    m_settings->RewriteDefaultsWithSeparator(previous, current);
}

void FitPage::UpdateStaleness() {
    // Inputs that cannot be read stay nullopt, and the session judges staleness against that.
    std::optional<FitInputs> current;
    try {
        current = ReadInputs();
    } catch (...) {
        // Settings that are no numbers are no settings of the result.
    }
    const bool stale = m_session.IsResultStale(current);
    m_result->ShowStale(stale);
    m_chartWindow->ShowStale(stale);
    emit InputsChanged();
}

bool FitPage::OpenFiles(const QStringList& paths) {
    return m_files->OpenFiles(paths);
}

bool FitPage::AddFiles(const QStringList& paths) {
    return m_files->AddFiles(paths);
}

void FitPage::CurvesChanged() {
    // A fit of other curves is no fit of these.
    m_session.DropResult();
    m_curveNotice.clear();
    // A calculation is compared with the curve its peak came from, and that is gone.
    m_carriedFrom.reset();
    m_result->EnableComparison(false);
    m_comparisonWindow->hide();
    // An empty status clears the status line.
    m_result->ShowStatus({});
    // ShowResult now finds no result, so it clears the table, the FOMs and the chart's fit.
    ShowResult();
    const std::vector<OpenedCurve>& curves = m_files->Curves();
    FitChart* chart = m_chartWindow->Chart();
    // One curve is drawn as a single fit's curve. Several curves, or none, go through SetCurves
    // with plain file names and no rates, since B may still be unset.
    if (curves.size() == 1) {
        chart->SetCurve(*curves.front().curve);
    } else {
        std::vector<const analysis::MeasuredCurve*> shown;
        for (const OpenedCurve& curve : curves)
            shown.push_back(curve.curve.get());
        chart->SetCurves(shown, CurveNames(m_files->Paths(), {}));
    }
    // The signal's unit comes from the first curve's header only; with no curves, the unit and the
    // label are empty.
    const std::string unit = curves.empty() ? std::string() : SignalUnitOf(curves.front().path);
    const QString signalLabel =
        curves.empty() ? QString() : QString::fromStdString(SignalAxisLabel(unit));
    m_result->PeakModel()->SetSignalUnit(QString::fromStdString(unit));
    chart->SetSignalLabel(signalLabel);
    m_methods->SetSignalLabel(signalLabel);
    // The method windows showed the former curves.
    m_methods->HideWindows();
    UpdateControls();
}

QStringList FitPage::CurveNames(const QStringList& paths, const std::vector<double>& rates) const {
    QStringList names;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString file = QFileInfo(paths[i]).fileName();
        const std::size_t index = static_cast<std::size_t>(i);
        // A name gets a rate only where rates has an entry, e.g. a.csv and b.csv with rates {2}
        // give "a.csv (2 K/min)" and "b.csv".
        names << (index < rates.size()
                      ? QStringLiteral("%1 (%2 K/min)")
                            .arg(file, Text(NumberToText(rates[index], LocaleDecimalSeparator())))
                      : file);
    }
    return names;
}

FitInputs FitPage::ReadInputs() const {
    FitInputs inputs;
    for (const OpenedCurve& curve : m_files->Curves()) {
        inputs.paths << curve.path;
        inputs.units.push_back(curve.unit);
        // Throws on a missing or non-numeric B, so ReadInputs fails as a whole if any row is
        // unset.
        inputs.heatingRates_K_per_min.push_back(HeatingRateOf(curve));
    }
    inputs.settings = m_settings->Read();
    // The single fit's rate is the first curve's, or 0 with no curves; the joint fit takes the
    // whole list.
    inputs.settings.heatingRate_K_per_min =
        inputs.heatingRates_K_per_min.empty() ? 0 : inputs.heatingRates_K_per_min.front();
    // S is parsed from the simulation's text; a non-number throws here as a bad B does.
    inputs.settings.area_mm2 = NumberOf(m_simulation().S);
    return inputs;
}

DielectricInputs FitPage::ReadDielectricInputs() const {
    DielectricInputs inputs;
    for (const OpenedCurve& opened : m_files->Curves()) {
        DielectricCurve curve{opened.curve, QFileInfo(opened.path).fileName(), {}, {}};
        // Unlike ReadInputs, a bad B is kept as a message on its own curve, so the other curves
        // still go into the dielectric inputs.
        try {
            curve.heatingRate_K_per_min = HeatingRateOf(opened);
        } catch (const Exception& error) {
            curve.rateProblem = Text(error.Message());
        }
        inputs.curves.push_back(std::move(curve));
    }
    // A negative row is clamped to the first curve.
    inputs.chosen = static_cast<std::size_t>(std::max(m_files->ChosenCurve(), 0));
    const QString area = m_simulation().S;
    try {
        inputs.area_mm2 = NumberOf(area);
    } catch (const Exception&) {
        inputs.areaProblem =
            QStringLiteral("S キャパシタ断面積「%1」は数ではありません (シミュレーションの欄)")
                .arg(area);
    }
    if (const analysis::FitResult* result = Result()) {
        std::optional<int> row = m_result->ChosenPeak();
        // With no peak chosen, a lone peak counts as chosen; with several peaks, none is.
        if (!row && result->peaks.size() == 1)
            row = 0;
        // A row past this result's peaks gives no peak.
        if (row && static_cast<std::size_t>(*row) < result->peaks.size())
            inputs.chosenPeak = result->peaks[static_cast<std::size_t>(*row)];
    }
    return inputs;
}

void FitPage::StartFit() {
    // With nothing to fit, or a fit already running, nothing happens.
    if (m_files->Count() == 0 || IsFitting())
        return;
    FitInputs inputs;
    try {
        inputs = ReadInputs();
        // Before the fit's thread, as the command line does: a range the wrong
        // way round, or a rate of no curve, is said at once.
        for (double rate : inputs.heatingRates_K_per_min) {
            analysis::FitSettings atRate = inputs.settings;
            atRate.heatingRate_K_per_min = rate;
            analysis::CheckFitSettings(atRate);
        }
    } catch (const analysis::FitError& error) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1")
                         .arg(Text(FitErrorJapanese(error, LocaleDecimalSeparator()))));
        return;
    }
    // The session gets the inputs before the job starts; OnFinished ends this with FinishFit, and
    // OnFailed and OnCancelled end it with AbandonFit.
    m_session.BeginFit(inputs);
    // The user has gone on: what the page last said of the curves is past.
    m_curveNotice.clear();
    // The job holds its own copies: the page may change its curves meanwhile.
    const std::vector<OpenedCurve>& opened = m_files->Curves();
    FitRunner::Job job;
    // One curve goes to the single fit through a shared pointer to its data; several are copied by
    // value into the job, together with their rates, for the joint fit.
    if (opened.size() == 1) {
        // The functions are captured by shared pointer, so the job keeps them alive on its own.
        job = [functions = m_functions, curve = opened.front().curve,
               settings = inputs.settings](const std::atomic<bool>* cancel) -> FitOutcome {
            return functions->fit(*curve, settings, cancel);
        };
    } else {
        std::vector<analysis::MeasuredCurve> curves;
        for (const OpenedCurve& curve : opened)
            curves.push_back(*curve.curve);
        job = [functions = m_functions, curves = std::move(curves),
               rates = inputs.heatingRates_K_per_min,
               settings = inputs.settings](const std::atomic<bool>* cancel) -> FitOutcome {
            return functions->fitTogether(curves, rates, settings, cancel);
        };
    }
    m_runner->Start(std::move(job));
    m_result->ShowStatus(QStringLiteral("フィット中…"));
    UpdateControls();
}

void FitPage::CancelFit() {
    if (!IsFitting())
        return;
    // Cancel only asks; the status says so until Cancelled or Failed arrives.
    m_runner->Cancel();
    m_result->ShowStatus(QStringLiteral("中止しています…"));
}

void FitPage::OnFinished(const FitOutcome& outcome) {
    bool converged = false;
    // The outcome holds either a single fit's result or a joint fit's.
    if (const auto* single = std::get_if<analysis::FitResult>(&outcome)) {
        converged = single->converged;
        m_session.FinishFit(*single);
    } else {
        const auto& global = std::get<analysis::GlobalFitResult>(outcome);
        converged = global.converged;
        m_session.FinishGlobalFit(global);
    }
    // The result is shown before the status and the error box, so the table already holds the
    // unconverged values the box speaks of.
    ShowResult();
    m_result->ShowStatus(converged ? QStringLiteral("フィットが終わりました")
                                   : QStringLiteral("収束しませんでした"));
    UpdateControls();
    if (!converged)
        ShowErrorBox(QStringLiteral(
            "フィットが収束しませんでした。表の値は最後の反復のもので、確かではありません"));
}

void FitPage::OnFailed(const std::exception_ptr& error) {
    // The session drops the pending fit before the error is reported, so the page can be used
    // again while the box shows.
    m_session.AbandonFit();
    m_result->ShowStatus({});
    UpdateControls();
    try {
        // The error is rethrown to sort it by type: each kind has its own message, and the joint
        // fit's names the files in list order.
        std::rethrow_exception(error);
    } catch (const analysis::FitError& e) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1")
                         .arg(Text(FitErrorJapanese(e, LocaleDecimalSeparator()))));
    } catch (const analysis::GlobalFitError& e) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1")
                         .arg(Text(GlobalFitErrorJapanese(e, FileNames(m_files->Paths()),
                                                          LocaleDecimalSeparator()))));
    } catch (const analysis::FitCancelled&) {
        // A cancellation that arrives as a failure is shown as a cancellation.
        OnCancelled();
    } catch (...) {
        ShowUnforeseen(std::current_exception(), QStringLiteral("フィットできませんでした"));
    }
}

void FitPage::OnCancelled() {
    m_session.AbandonFit();
    m_result->ShowStatus(QStringLiteral("フィットを中止しました"));
    UpdateControls();
}

const analysis::FitResult* FitPage::Result() const {
    // The session is asked for the chosen curve's result; null means there is nothing to show.
    return m_session.Result(static_cast<std::size_t>(m_files->ChosenCurve()));
}

void FitPage::ShowResult() {
    const analysis::FitResult* result = Result();
    const FitInputs* inputs = m_session.ResultInputs();
    const analysis::GlobalFitResult* global = GlobalResult();
    FitChart* chart = m_chartWindow->Chart();
    const QStringList notices =
        m_curveNotice.isEmpty() ? QStringList() : QStringList{m_curveNotice};
    // Without a result or its inputs, everything of a fit is cleared, but the curve notice still
    // shows.
    if (result == nullptr || inputs == nullptr) {
        m_result->Clear();
        m_result->ShowWarnings(notices);
        m_files->Model()->SetFoms({});
        chart->ClearResult();
        m_chartWindow->ShowTableNote({});
        m_chartWindow->ShowWarnings({});
        m_chartWindow->ShowFigures({});
        return;
    }
    m_result->ShowResult(*result, *inputs, global);
    // The chart's table columns are fitted to the new texts.
    m_chartWindow->FitColumns();
    m_chartWindow->ShowFigures(FitFiguresText(*result, LocaleDecimalSeparator()));
    // A joint fit gives one FOM per curve in list order, and the chart names each curve with its
    // rate.
    if (global != nullptr) {
        std::vector<double> foms;
        for (const analysis::GlobalCurveResult& curve : global->curves)
            foms.push_back(curve.fom_percent);
        m_files->Model()->SetFoms(foms);
        const QStringList names = CurveNames(inputs->paths, inputs->heatingRates_K_per_min);
        chart->SetGlobalResult(*global, names);
        // The note names the chosen curve; names.value gives an empty name if the chosen row is
        // past the list.
        m_chartWindow->ShowTableNote(
            QStringLiteral("E、V、b は全曲線で共通、N、Tm、Im は %1 のもの（一覧で選んだ曲線）")
                .arg(names.value(m_files->ChosenCurve())));
    } else {
        // A single fit has one FOM, so only the first row gets one.
        m_files->Model()->SetFoms({result->fom_percent});
        chart->SetResult(*result);
        m_chartWindow->ShowTableNote({});
    }
    // A warning of a fit over several curves says which of them it concerns.
    std::vector<std::string> curveNames;
    // Source paths are cut to file names; a single fit passes no names.
    if (global != nullptr)
        for (const analysis::GlobalCurveResult& curve : global->curves)
            curveNames.push_back(
                QFileInfo(QString::fromStdString(curve.source)).fileName().toStdString());
    QStringList warnings;
    for (const analysis::FitWarning& warning : result->warnings)
        warnings << Text(FitWarningJapanese(warning, curveNames, LocaleDecimalSeparator()));
    if (global != nullptr)
        for (const analysis::RateInconsistency& inconsistency : global->rateInconsistencies)
            warnings << Text(
                RateInconsistencyJapanese(inconsistency, *global, LocaleDecimalSeparator()));
    // The page's panel shows the curve notice before the warnings; the chart window shows only the
    // fit's warnings.
    m_result->ShowWarnings(notices + warnings);
    m_chartWindow->ShowWarnings(warnings);
}

void FitPage::CarryOver() {
    const analysis::FitResult* result = Result();
    if (result == nullptr)
        return;
    std::optional<int> row = m_result->ChosenPeak();
    if (!row && result->peaks.size() == 1)
        row = 0;
    if (!row) {
        ShowErrorBox(QStringLiteral("反映するピークを表で選んでください"));
        return;
    }
    CarryOverValues values;
    // The session checks the peak and fills values; a refusal leaves nothing to carry over.
    const std::optional<CarryOverRefusal> refusal = m_session.CarryOver(
        static_cast<std::size_t>(m_files->ChosenCurve()), *row, NumberOf(m_simulation().S), values);
    // Only first-order peaks can be carried over.
    if (refusal == CarryOverRefusal::NotFirstOrder) {
        ShowErrorBox(QStringLiteral("シミュレーションに反映できるのは一次のピークだけです"));
        return;
    }
    // N depends on S, so carrying over at an S other than the fit's is refused, and the message
    // gives the fit's S.
    if (refusal == CarryOverRefusal::OtherArea) {
        const QString area = Text(NumberToText(m_session.ResultInputs()->settings.area_mm2));
        ShowErrorBox(QStringLiteral("N は S = %1 mm2 で求めた値です。S の欄を %1 に戻してから"
                                    "反映してください")
                         .arg(area));
        return;
    }
    // Any other refusal ends without a message.
    if (refusal)
        return;
    const analysis::PeakResult& peak = result->peaks[static_cast<std::size_t>(*row)];
    // Each value is rounded at its own error's last digit before it is sent.
    values.E_eV = RoundedToError(values.E_eV, peak.E_eV_stderr);
    values.V_per_s = RoundedToError(values.V_per_s, peak.V_per_s_stderr);
    values.N_per_cm2 = RoundedToError(values.N_per_cm2, peak.N_per_cm2_stderr);
    emit CarryOverRequested(values);
    // Undo becomes available; comparison waits until the new calculation arrives through
    // ShowCalculatedCurve.
    m_result->EnableUndo(true);
    const OpenedCurve& carried =
        m_files->Curves()[static_cast<std::size_t>(m_files->ChosenCurve())];
    // The earlier calculation is of another peak; this one's comes with 「計算開始」.
    m_carriedFrom = CarriedCurve{carried.curve, carried.path};
    m_result->EnableComparison(false);
}

void FitPage::ShowCalculatedCurve(const std::vector<TscPoint>& points, const QString& settings) {
    // A calculated curve with no carried-over peak has nothing to be compared with.
    if (!m_carriedFrom)
        return;
    // The signal label is read from the carried curve's own file.
    const QString signalLabel =
        QString::fromStdString(SignalAxisLabel(SignalUnitOf(m_carriedFrom->path)));
    m_comparisonWindow->ShowCurves(*m_carriedFrom->curve, QFileInfo(m_carriedFrom->path).fileName(),
                                   signalLabel, points, settings);
    // Marks the comparison as ready, so ShowComparison opens the window.
    m_carriedFrom->calculated = true;
    m_result->EnableComparison(true);
}

void FitPage::ShowComparison() {
    if (m_carriedFrom && m_carriedFrom->calculated)
        m_comparisonWindow->ShowAndRaise();
}

void FitPage::SaveResult() {
    const analysis::FitResult* result = Result();
    if (result == nullptr)
        return;
    // The path comes from the result's inputs, not the open curves; value() gives an empty string
    // past their end.
    const FitInputs& inputs = *m_session.ResultInputs();
    m_saving->Save(*result, GlobalResult(), inputs.settings, *m_result->PeakModel(),
                   inputs.paths.value(m_files->ChosenCurve()));
}

void FitPage::ShowChart() {
    m_chartWindow->ShowAndRaise();
}

std::optional<double> FitPage::ChosenPeakTm() const {
    const analysis::FitResult* result = Result();
    const std::optional<int> row = m_result->ChosenPeak();
    if (result == nullptr || !row)
        return std::nullopt;
    const std::size_t peak = static_cast<std::size_t>(*row);
    // A chosen row past this result's peaks gives no Tm.
    return peak < result->peaks.size() ? std::optional(result->peaks[peak].Tm_K) : std::nullopt;
}

void FitPage::ShowInitialRise() {
    if (m_files->Count() == 0)
        return;
    // The chosen curve goes to the method, together with the chosen peak's Tm when there is one.
    m_methods->ShowInitialRise(m_files->ChosenCurveData(), ChosenPeakTm());
}

void FitPage::ShowPeakShape() {
    if (m_files->Count() == 0)
        return;
    m_methods->ShowPeakShape(m_files->ChosenCurveData(), ChosenPeakTm());
}

void FitPage::ShowHeatingRateMethod() {
    // The heating-rate method needs at least two curves.
    if (m_files->Count() < 2)
        return;
    // The rates as they stand now; a text that is no number goes to the error box.
    const FitInputs inputs = ReadInputs();
    const analysis::GlobalFitResult* global = GlobalResult();
    // The joint fit's figures for this method are passed only when the shown result is a joint fit
    // that computed them and the inputs are unchanged since; otherwise null is passed.
    const bool fromFit =
        global != nullptr && global->heatingRateMethod && !m_session.IsResultStale(inputs);
    std::vector<const analysis::MeasuredCurve*> curves;
    for (const OpenedCurve& curve : m_files->Curves())
        curves.push_back(curve.curve.get());
    m_methods->ShowHeatingRateMethod(curves, inputs.heatingRates_K_per_min, FileNames(inputs.paths),
                                     fromFit ? &*global->heatingRateMethod : nullptr);
}

}  // namespace tsc::app
