#pragma once

#include <QString>
#include <vector>

#include "presentation/charts/ZoomableChart.h"

namespace tsc {

class LogChartAxisTicker;

// A measured curve and a calculated one on one chart, to see whether the
// calculation gives the measurement back: the measured points as black
// markers, the calculated curve as a red line, both against the temperature
// on the same signal axis, the legend beside the plot.
//
// The ranges are automatic (both curves, with a small margin) until the user
// zooms or scrolls (ZoomableChart); "対数目盛" makes the signal axis
// logarithmic, its range then taken from the measured points and the
// calculation down to the lowest measured value, so that the calculation's
// tails decades below the measurement do not squash it.
class ComparisonChart : public ZoomableChart {
    Q_OBJECT

public:
    explicit ComparisonChart(QWidget* parent = nullptr);

    // Both curves at once, each named in the legend; automatic ranges again.
    void SetCurves(const std::vector<double>& measuredT, const std::vector<double>& measured,
                   const QString& measuredName, const std::vector<double>& calculatedT,
                   const std::vector<double>& calculated, const QString& calculatedName);
    // The signal axis's label, e.g. "電流 [A]" (SignalAxisLabel); "信号" until set.
    void SetSignalLabel(const QString& label);

    QCPGraph* MeasuredGraph() const { return m_measured; }
    QCPGraph* CalculatedGraph() const { return m_calculated; }

protected:
    QString DocumentTitle() const override;
    void ApplyScale(CurrentScale scale) override;

private:
    void ApplyAutomaticRanges();

    QCPGraph* m_measured;
    QCPGraph* m_calculated;
    QSharedPointer<QCPAxisTicker> m_linearTicker;
    QSharedPointer<QCPAxisTicker> m_logTicker;
};

}  // namespace tsc
