#include "app/methods/MethodsPanel.h"

#include <QPushButton>

#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"
#include "app/application/ErrorBox.h"
#include "app/common/FormScale.h"
#include "app/common/NamedWidgets.h"
#include "app/methods/MethodWindow.h"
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
// `failed`, with the curves named by `files`. False when it failed.
template <typename Method>
bool RunMethod(const QString& failed, const std::vector<std::string>& files, Method method) {
    try {
        method();
        return true;
    } catch (const analysis::MethodError& error) {
        ShowErrorBox(QStringLiteral("%1: %2").arg(failed, Text(MethodErrorJapanese(error, files))));
    } catch (...) {
        ShowUnforeseen(std::current_exception(), failed);
    }
    return false;
}

template <typename Warning>
QStringList WarningsJapanese(const std::vector<Warning>& warnings) {
    QStringList sentences;
    for (const Warning& warning : warnings)
        sentences << Text(WarningJapanese(warning));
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
    analysis::InitialRiseSettings settings;
    settings.peakTm_K = peakTm;
    analysis::InitialRiseResult result;
    if (!RunMethod(QStringLiteral("初期上昇法で E を求められませんでした"), {},
                   [&] { result = analysis::InitialRise(curve, settings); }))
        return;
    m_initialRisePlot->SetResult(curve, result);
    m_initialRiseWindow->ShowResult(
        Text(InitialRiseTextJapanese(result, settings.upTo, LocaleDecimalSeparator())),
        WarningsJapanese(result.warnings));
}

void MethodsPanel::ShowPeakShape(const analysis::MeasuredCurve& curve,
                                 std::optional<double> peakTm) {
    analysis::PeakShapeResult result;
    if (!RunMethod(QStringLiteral("ピーク形状法で E を求められませんでした"), {},
                   [&] { result = analysis::PeakShape(curve, peakTm); }))
        return;
    m_peakShapePlot->SetResult(curve, result);
    m_peakShapeWindow->ShowResult(Text(PeakShapeTextJapanese(result, LocaleDecimalSeparator())),
                                  WarningsJapanese(result.warnings));
}

void MethodsPanel::ShowHeatingRateMethod(const std::vector<const analysis::MeasuredCurve*>& curves,
                                         const std::vector<double>& rates_K_per_min,
                                         const std::vector<std::string>& files,
                                         const analysis::HeatingRateResult* fromFit) {
    analysis::HeatingRateResult result;
    const bool found =
        RunMethod(QStringLiteral("昇温速度法で E を求められませんでした"), files, [&] {
            if (fromFit != nullptr) {
                result = *fromFit;
                return;
            }
            std::vector<analysis::HeatingRateCurve> maxima;
            for (std::size_t c = 0; c < curves.size(); ++c)
                maxima.push_back({rates_K_per_min[c], analysis::HighestMaximaTm(*curves[c], 1)});
            result = analysis::HeatingRateAnalysis(maxima);
        });
    if (!found)
        return;
    m_heatingRatePlot->SetResult(result);
    const QString source = fromFit != nullptr
                               ? QStringLiteral("極大: 各曲線の単独フィットから")
                               : QStringLiteral("極大: 各曲線の最も高い極大（測定値）から");
    m_heatingRateWindow->ShowResult(
        source + QLatin1Char('\n') +
            Text(HeatingRateTextJapanese(result, LocaleDecimalSeparator())),
        WarningsJapanese(result.warnings));
}

}  // namespace tsc::app
