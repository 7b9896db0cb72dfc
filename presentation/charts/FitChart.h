#pragma once

#include <QList>
#include <QStringList>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"
#include "analysis/reading/MeasuredCurve.h"
#include "presentation/charts/ZoomableChart.h"

namespace tsc {

// The fit beside the measurement: the measured points as markers, the fitted
// total as a solid line, each peak's component dashed in its own colour, with a
// legend; below, a strip with the residuals (measured − fitted) that shares the
// temperature axis with the plot above.
//
// The legend stands beside the plot, never over the data; past a handful of
// peaks it takes two compact columns.
//
// The ranges are automatic (the measured values and the fitted total, with a
// small margin, and the residuals symmetric about zero; the peaks' components,
// and on a logarithmic axis the fit's tails below the lowest measured value,
// may run out of them) until the user zooms or
// scrolls the upper plot (ZoomableChart); the strip follows its temperatures.
// "対数目盛" makes the upper plot's signal axis logarithmic (the values that
// are not positive are then left out of its range); the residuals stay linear.
// The legend names the fit only while there is one.
//
// Several curves of one sample (one per heating rate) are shown side by side,
// each in its own colour (CurveColour) for its markers, its fitted line and its
// residuals; the legend names each curve once, by its markers. The peaks'
// components are left out there: a few curves with a few peaks each would hide
// the measurement under dashed lines.
class FitChart : public ZoomableChart {
    Q_OBJECT

public:
    explicit FitChart(QWidget* parent = nullptr);

    // A newly opened curve: its points alone, automatic ranges again.
    void SetCurve(const analysis::MeasuredCurve& curve);
    // Several newly opened curves, `names` in the legend, automatic ranges
    // again. A single curve is shown as SetCurve shows it; its name is not used.
    void SetCurves(const std::vector<const analysis::MeasuredCurve*>& curves,
                   const QStringList& names);
    // The fit of the shown curve; replaces an earlier one.
    void SetResult(const analysis::FitResult& result);
    // The fit over the shown curves, in the same order; replaces an earlier
    // one. When as many curves are not shown, the result's own measured points
    // stand in for them, named by `names`.
    void SetGlobalResult(const analysis::GlobalFitResult& result, const QStringList& names);
    // Back to the curves alone.
    void ClearResult();
    // The signal axis's label, e.g. "電流 [A]" (SignalAxisLabel); "信号" until set.
    void SetSignalLabel(const QString& label);

    QCPGraph* MeasuredGraph() const { return m_measured; }
    QCPGraph* TotalGraph() const { return m_total; }
    const QList<QCPGraph*>& ComponentGraphs() const { return m_components; }
    QCPGraph* ResidualGraph() const { return m_residual; }
    QCPAxisRect* ResidualRect() const { return m_residualRect; }
    // While several curves are shown (empty otherwise), one graph each, in order.
    const QList<QCPGraph*>& CurveGraphs() const { return m_curves; }
    const QList<QCPGraph*>& FitGraphs() const { return m_fits; }
    const QList<QCPGraph*>& ResidualGraphs() const { return m_residuals; }

protected:
    QString DocumentTitle() const override;
    void ApplyScale(CurrentScale scale) override;

private:
    void ApplyAutomaticRanges();
    // One column for a handful of entries, two compact ones past it.
    void ArrangeLegend();
    // Empties the single curve's graph and takes it out of the legend.
    void HideSingleCurve();
    void AddCurve(const std::vector<double>& T, const std::vector<double>& values,
                  const QString& name);
    void RemoveGraphs(QList<QCPGraph*>& graphs);

    QCPGraph* m_measured;
    QCPGraph* m_total;
    QList<QCPGraph*> m_components;
    QCPAxisRect* m_residualRect;
    QCPGraph* m_residual;
    QList<QCPGraph*> m_curves;
    QList<QCPGraph*> m_fits;
    QList<QCPGraph*> m_residuals;
    QSharedPointer<QCPAxisTicker> m_linearTicker;
    QSharedPointer<QCPAxisTickerLog> m_logTicker;
};

}  // namespace tsc
