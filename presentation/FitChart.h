#pragma once

#include <QList>

#include "ZoomableChart.h"
#include "analysis/FitTypes.h"
#include "analysis/MeasuredCurve.h"

namespace tsc {

// The fit beside the measurement: the measured points as markers, the fitted
// total as a solid line, each peak's component dashed in its own colour, with a
// legend; below, a strip with the residuals (measured − fitted) that shares the
// temperature axis with the plot above.
//
// The ranges are automatic (all measured and fitted values, with a small
// margin, and the residuals symmetric about zero) until the user zooms or
// scrolls the upper plot (ZoomableChart); the strip follows its temperatures.
// "対数目盛" makes the upper plot's signal axis logarithmic (the values that
// are not positive are then left out of its range); the residuals stay linear.
// The legend names the fit only while there is one.
class FitChart : public ZoomableChart {
    Q_OBJECT

public:
    explicit FitChart(QWidget* parent = nullptr);

    // A newly opened curve: its points alone, automatic ranges again.
    void SetCurve(const analysis::MeasuredCurve& curve);
    // The fit of the shown curve; replaces an earlier one.
    void SetResult(const analysis::FitResult& result);
    void ClearResult();
    // The signal axis's label, e.g. "電流 [A]" (SignalAxisLabel); "信号" until set.
    void SetSignalLabel(const QString& label);

    QCPGraph* MeasuredGraph() const { return m_measured; }
    QCPGraph* TotalGraph() const { return m_total; }
    const QList<QCPGraph*>& ComponentGraphs() const { return m_components; }
    QCPGraph* ResidualGraph() const { return m_residual; }
    QCPAxisRect* ResidualRect() const { return m_residualRect; }

protected:
    QString DocumentTitle() const override;
    void ApplyScale(CurrentScale scale) override;

private:
    void ApplyAutomaticRanges();

    QCPGraph* m_measured;
    QCPGraph* m_total;
    QList<QCPGraph*> m_components;
    QCPAxisRect* m_residualRect;
    QCPGraph* m_residual;
    QSharedPointer<QCPAxisTicker> m_linearTicker;
    QSharedPointer<QCPAxisTickerLog> m_logTicker;
};

}  // namespace tsc
