/*
 * Places three buttons that ask the page for a classical method, and owns one plot, settings bar
 * and window for each method. The page answers an ask by calling ShowInitialRise, ShowPeakShape or
 * ShowHeatingRateMethod; each stores copies of the curves, refills the settings bar and runs the
 * method once, showing the window only when the run succeeds. Later edits in a settings bar rerun
 * the method on the stored curves through the same Run functions, which then report failures
 * inside the window instead of in the error box. RunMethod turns the method's expected failures
 * into one sentence for either place.
 */
#include "app/methods/MethodsPanel.h"

#include <QPushButton>
#include <algorithm>

#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/CurvePart.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"
#include "app/application/ErrorBox.h"
#include "app/common/FormScale.h"
#include "app/common/NamedWidgets.h"
#include "app/methods/MethodSettingsBar.h"
#include "app/methods/MethodWindow.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/HeatingRatePlot.h"
#include "presentation/charts/InitialRisePlot.h"
#include "presentation/charts/PeakShapePlot.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/reports/MethodResultText.h"

namespace tsc::app {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs one classical method; what it cannot find goes to the error box after
// `failed`, or with the window's settings into `window`, with the curves
// named by `files`. False when it failed.
template <typename Method>
bool RunMethod(const QString& failed, const std::vector<std::string>& files, MethodWindow* window,
               Method method) {
    // MethodError and EConvertError become a sentence shown after `failed`; any other exception
    // goes to ShowUnforeseen, and the window is left untouched.
    QString sentence;
    try {
        method();
        return true;
    } catch (const analysis::MethodError& error) {
        sentence = Text(MethodErrorJapanese(error, files, LocaleDecimalSeparator()));
    } catch (const EConvertError& error) {
        sentence = QString::fromUtf8(error.what());
    } catch (...) {
        ShowUnforeseen(std::current_exception(), failed);
        return false;
    }
    // A null window means the run came from an ask, so the error box is used; a window means its
    // settings were edited.
    if (window != nullptr)
        window->ShowFailure(QStringLiteral("%1: %2").arg(failed, sentence));
    else
        ShowErrorBox(QStringLiteral("%1: %2").arg(failed, sentence));
    return false;
}

template <typename Warning>
QStringList WarningsJapanese(const std::vector<Warning>& warnings) {
    // One translated sentence per warning, in the warnings' order; the WarningJapanese overload is
    // chosen by the Warning type.
    QStringList sentences;
    for (const Warning& warning : warnings)
        sentences << Text(WarningJapanese(warning, LocaleDecimalSeparator()));
    return sentences;
}

}  // namespace

MethodsPanel::MethodsPanel(const DesignLayout& layout, QWidget* parent) : QWidget(parent) {
    m_initialRiseButton = CreateButton(this, "InitialRiseButton", "初期上昇法");
    m_peakShapeButton = CreateButton(this, "PeakShapeButton", "ピーク形状法");
    m_heatingRateButton = CreateButton(this, "HeatingRateButton", "昇温速度法");
    layout.Place(m_initialRiseButton, 380, 38, 85, 22);
    layout.Place(m_peakShapeButton, 380, 63, 85, 22);
    layout.Place(m_heatingRateButton, 380, 88, 85, 22);

    // The windows belong to the page, as the chart's does.
    m_initialRisePlot = Create<InitialRisePlot>(parent, "InitialRisePlot");
    m_initialRiseWindow = new MethodWindow(parent, "InitialRiseWindow",
                                           QStringLiteral("初期上昇法"), m_initialRisePlot);
    m_peakShapePlot = Create<PeakShapePlot>(parent, "PeakShapePlot");
    m_peakShapeWindow = new MethodWindow(parent, "PeakShapeWindow", QStringLiteral("ピーク形状法"),
                                         m_peakShapePlot);
    m_heatingRatePlot = Create<HeatingRatePlot>(parent, "HeatingRatePlot");
    m_heatingRateWindow = new MethodWindow(parent, "HeatingRateWindow",
                                           QStringLiteral("昇温速度法"), m_heatingRatePlot);

    // The initial rise shows peak, cut and range; the peak shape shows peak and range; the
    // heating-rate method shows only the maxima choice.
    m_initialRiseSettings = new MethodSettingsBar(
        MethodSettingsBar::PeakPart | MethodSettingsBar::CutPart | MethodSettingsBar::RangePart,
        m_initialRiseWindow);
    m_initialRiseWindow->SetSettings(m_initialRiseSettings);
    m_peakShapeSettings = new MethodSettingsBar(
        MethodSettingsBar::PeakPart | MethodSettingsBar::RangePart, m_peakShapeWindow);
    m_peakShapeWindow->SetSettings(m_peakShapeSettings);
    m_heatingRateSettings =
        new MethodSettingsBar(MethodSettingsBar::MaximaPart, m_heatingRateWindow);
    m_heatingRateWindow->SetSettings(m_heatingRateSettings);
    // Settings changes pass inWindow true, so a failure empties that window's plot and is written
    // there rather than raising the error box.
    connect(m_initialRiseSettings, &MethodSettingsBar::Changed, this, [this] {
        RunInitialRise(QStringLiteral("初期上昇法で E を求められませんでした"), true);
    });
    connect(m_peakShapeSettings, &MethodSettingsBar::Changed, this, [this] {
        RunPeakShape(QStringLiteral("ピーク形状法で E を求められませんでした"), true);
    });
    connect(m_heatingRateSettings, &MethodSettingsBar::Changed, this, [this] {
        RunHeatingRateMethod(QStringLiteral("昇温速度法で E を求められませんでした"), true);
    });

    // The pointer to a member signal lets one lambda serve all three buttons, each click emitting
    // its ask through CallEventHandler.
    const auto ask = [this](QPushButton* button, void (MethodsPanel::*signal)()) {
        connect(button, &QPushButton::clicked, this,
                [this, signal] { CallEventHandler([this, signal] { emit(this->*signal)(); }); });
    };
    ask(m_initialRiseButton, &MethodsPanel::InitialRiseAsked);
    ask(m_peakShapeButton, &MethodsPanel::PeakShapeAsked);
    ask(m_heatingRateButton, &MethodsPanel::HeatingRateAsked);
}

QList<QWidget*> MethodsPanel::TabChain() const {
    return {m_initialRiseButton, m_peakShapeButton, m_heatingRateButton};
}

void MethodsPanel::UpdateControls(int curveCount) {
    m_initialRiseButton->setEnabled(curveCount > 0);
    m_peakShapeButton->setEnabled(curveCount > 0);
    // The heating-rate method needs at least two curves, the other two methods one.
    m_heatingRateButton->setEnabled(curveCount >= 2);
}

void MethodsPanel::SetSignalLabel(const QString& label) {
    m_peakShapePlot->SetSignalLabel(label);
}

void MethodsPanel::HideWindows() {
    m_initialRiseWindow->hide();
    m_peakShapeWindow->hide();
    m_heatingRateWindow->hide();
}

void MethodsPanel::ShowInitialRise(const analysis::MeasuredCurve& curve,
                                   std::optional<double> peakTm) {
    const QString failed = QStringLiteral("初期上昇法で E を求められませんでした");
    std::vector<double> maxima;
    // The maxima are found on the whole curve first; if that throws, the error box shows why and
    // the stored curve and window stay as they were.
    if (!RunMethod(failed, {}, nullptr,
                   [&] { maxima = analysis::HighestMaximaTm(curve, std::nullopt); }))
        return;
    // Stored only after the maxima are found, so later reruns from the settings bar use this
    // curve.
    m_initialRiseCurve = curve;
    m_initialRiseSettings->OfferPeaks(maxima, peakTm);
    // The first run reports into the error box, and the window is raised only when it gave a
    // result.
    if (RunInitialRise(failed, false))
        m_initialRiseWindow->ShowAndRaise();
}

bool MethodsPanel::RunInitialRise(const QString& failed, bool inWindow) {
    analysis::InitialRiseSettings settings;
    analysis::MeasuredCurve part;
    analysis::InitialRiseResult result;
    // Read is inside the lambda as well, so a bad field ends as a failure sentence like the
    // method's own errors.
    if (!RunMethod(failed, {}, inWindow ? m_initialRiseWindow : nullptr, [&] {
            const MethodChoices choices = m_initialRiseSettings->Read();
            settings.peakTm_K = choices.peakTm_K;
            settings.upTo = choices.upTo;
            // The cut asked for is among those the result compares, in its place.
            if (std::find(settings.cuts.begin(), settings.cuts.end(), settings.upTo) ==
                settings.cuts.end()) {
                // For example, cuts {0.1, 0.2} with upTo 0.15 become {0.1, 0.15, 0.2}.
                settings.cuts.push_back(settings.upTo);
                std::sort(settings.cuts.begin(), settings.cuts.end());
            }
            // The range is cut from the stored whole curve on each run, so widening it again
            // brings the points back.
            part = analysis::PointsBetween(m_initialRiseCurve, choices.from_K, choices.to_K);
            result = analysis::InitialRise(part, settings);
        }))
        return false;
    // Reached only on success; the text takes the chosen cut, settings.upTo, beside the result.
    m_initialRisePlot->SetResult(part, result);
    m_initialRiseWindow->ShowResult(
        Text(InitialRiseTextJapanese(result, settings.upTo, LocaleDecimalSeparator())),
        WarningsJapanese(result.warnings));
    return true;
}

void MethodsPanel::ShowPeakShape(const analysis::MeasuredCurve& curve,
                                 std::optional<double> peakTm) {
    const QString failed = QStringLiteral("ピーク形状法で E を求められませんでした");
    std::vector<double> maxima;
    // As for the initial rise, the whole curve's maxima fill the peak box, and nothing is stored
    // when that fails.
    if (!RunMethod(failed, {}, nullptr,
                   [&] { maxima = analysis::HighestMaximaTm(curve, std::nullopt); }))
        return;
    m_peakShapeCurve = curve;
    m_peakShapeSettings->OfferPeaks(maxima, peakTm);
    if (RunPeakShape(failed, false))
        m_peakShapeWindow->ShowAndRaise();
}

bool MethodsPanel::RunPeakShape(const QString& failed, bool inWindow) {
    analysis::MeasuredCurve part;
    analysis::PeakShapeResult result;
    if (!RunMethod(failed, {}, inWindow ? m_peakShapeWindow : nullptr, [&] {
            const MethodChoices choices = m_peakShapeSettings->Read();
            part = analysis::PointsBetween(m_peakShapeCurve, choices.from_K, choices.to_K);
            // An empty peakTm_K, from index 0 of the peak box, is passed on unchanged.
            result = analysis::PeakShape(part, choices.peakTm_K);
        }))
        return false;
    m_peakShapePlot->SetResult(part, result);
    m_peakShapeWindow->ShowResult(Text(PeakShapeTextJapanese(result, LocaleDecimalSeparator())),
                                  WarningsJapanese(result.warnings));
    return true;
}

void MethodsPanel::ShowHeatingRateMethod(const std::vector<const analysis::MeasuredCurve*>& curves,
                                         const std::vector<double>& rates_K_per_min,
                                         const std::vector<std::string>& files,
                                         const analysis::HeatingRateResult* fromFit) {
    // The curves are copied, so reruns from the settings bar do not depend on the pointers the
    // caller passed.
    m_heatingRateCurves.clear();
    for (const analysis::MeasuredCurve* curve : curves)
        m_heatingRateCurves.push_back(*curve);
    m_rates_K_per_min = rates_K_per_min;
    m_files = files;
    m_fromFit = fromFit != nullptr ? std::optional(*fromFit) : std::nullopt;
    // Resets the source and count, so each ask starts from the fits' maxima when there are any,
    // else one measured maximum per curve.
    m_heatingRateSettings->OfferMaxima(fromFit != nullptr);
    if (RunHeatingRateMethod(QStringLiteral("昇温速度法で E を求められませんでした"), false))
        m_heatingRateWindow->ShowAndRaise();
}

bool MethodsPanel::RunHeatingRateMethod(const QString& failed, bool inWindow) {
    analysis::HeatingRateResult result;
    bool fromFit = false;
    // Declared outside the lambda because the source line below needs the peak count after the
    // run.
    MethodChoices choices;
    if (!RunMethod(failed, m_files, inWindow ? m_heatingRateWindow : nullptr, [&] {
            choices = m_heatingRateSettings->Read();
            // The fits' maxima are used only when they are both chosen and stored.
            fromFit = choices.maximaFromFit && m_fromFit;
            if (fromFit) {
                result = *m_fromFit;
                return;
            }
            std::vector<analysis::HeatingRateCurve> maxima;
            // m_rates_K_per_min is indexed by curve, so it must have at least as many entries as
            // there are stored curves.
            for (std::size_t c = 0; c < m_heatingRateCurves.size(); ++c)
                maxima.push_back(
                    {m_rates_K_per_min[c],
                     analysis::HighestMaximaTm(m_heatingRateCurves[c], choices.peakCount)});
            result = analysis::HeatingRateAnalysis(maxima);
        }))
        return false;
    m_heatingRatePlot->SetResult(result);
    // For example, a count of 3 gives 極大: 各曲線の高いほうから 3 個の極大（測定値）から, placed on the line above the
    // result.
    const QString source =
        fromFit ? QStringLiteral("極大: 各曲線の単独フィットから")
        : choices.peakCount == 1
            ? QStringLiteral("極大: 各曲線の最も高い極大（測定値）から")
            : QStringLiteral("極大: 各曲線の高いほうから %1 個の極大（測定値）から")
                  .arg(choices.peakCount);
    m_heatingRateWindow->ShowResult(
        source + QLatin1Char('\n') +
            Text(HeatingRateTextJapanese(result, LocaleDecimalSeparator())),
        WarningsJapanese(result.warnings));
    return true;
}

}  // namespace tsc::app
