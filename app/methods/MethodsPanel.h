#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/reading/MeasuredCurve.h"

class QPushButton;

namespace tsc {
class HeatingRatePlot;
class InitialRisePlot;
class PeakShapePlot;
}  // namespace tsc

namespace tsc::app {

class DesignLayout;
class MethodSettingsBar;
class MethodWindow;

// The classical methods beside the list of curves: 「初期上昇法」 and
// 「ピーク形状法」 read one curve, 「昇温速度法」 all of them; each shows its
// result in a window of its own, with its settings (the peak, the initial
// rise's upper cut, the temperatures read, the heating-rate method's maxima),
// and works again on the same curves when they change. The page says which
// curves and peak a method is asked for; each ask starts from the whole
// curve. A curve the method cannot take gives the error box; settings it
// cannot work with are said in the window.
class MethodsPanel : public QWidget {
    Q_OBJECT

public:
    MethodsPanel(const DesignLayout& layout, QWidget* parent);

    // The method on `curve`, at the peak whose maximum is near `peakTm` (none:
    // the highest maximum).
    void ShowInitialRise(const analysis::MeasuredCurve& curve, std::optional<double> peakTm);
    void ShowPeakShape(const analysis::MeasuredCurve& curve, std::optional<double> peakTm);
    // The line through the curves' maxima at their rates: `fromFit`, the
    // maxima of the curves' own fits, when a current fit has them; else each
    // curve's highest measured maximum. `files` names the curves.
    void ShowHeatingRateMethod(const std::vector<const analysis::MeasuredCurve*>& curves,
                               const std::vector<double>& rates_K_per_min,
                               const std::vector<std::string>& files,
                               const analysis::HeatingRateResult* fromFit);

    void SetSignalLabel(const QString& label);
    // The windows show results of curves that are no longer open.
    void HideWindows();
    void UpdateControls(int curveCount);
    QList<QWidget*> TabChain() const;

signals:
    void InitialRiseAsked();
    void PeakShapeAsked();
    void HeatingRateAsked();

private:
    // The methods on what they were last asked for, with the windows' settings.
    // False when there is no result; `failed` says why.
    bool RunInitialRise(const QString& failed, bool inWindow);
    bool RunPeakShape(const QString& failed, bool inWindow);
    bool RunHeatingRateMethod(const QString& failed, bool inWindow);

    // What each method was last asked for.
    analysis::MeasuredCurve m_initialRiseCurve;
    analysis::MeasuredCurve m_peakShapeCurve;
    std::vector<analysis::MeasuredCurve> m_heatingRateCurves;
    std::vector<double> m_rates_K_per_min;
    std::vector<std::string> m_files;
    std::optional<analysis::HeatingRateResult> m_fromFit;

    QPushButton* m_initialRiseButton;
    QPushButton* m_peakShapeButton;
    QPushButton* m_heatingRateButton;
    InitialRisePlot* m_initialRisePlot;
    MethodSettingsBar* m_initialRiseSettings;
    MethodWindow* m_initialRiseWindow;
    PeakShapePlot* m_peakShapePlot;
    MethodSettingsBar* m_peakShapeSettings;
    MethodWindow* m_peakShapeWindow;
    HeatingRatePlot* m_heatingRatePlot;
    MethodSettingsBar* m_heatingRateSettings;
    MethodWindow* m_heatingRateWindow;
};

}  // namespace tsc::app
