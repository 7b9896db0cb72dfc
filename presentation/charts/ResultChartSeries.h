#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "presentation/listing/ResultSeries.h"

class QCPCurve;

namespace tsc {

class ResultChart;

// The chart's one series: the points (ResultSeries) and the polyline that shows
// them. Adding a point only marks the chart for repainting; the polyline takes
// the new points when the chart is next painted.
class ResultChartSeries : public QObject {
    Q_OBJECT

public:
    ResultChartSeries(ResultChart* chart, QCPCurve* curve);

    // Inserts by the series' order rule and returns the point's index. Never
    // fails; values are not checked.
    std::size_t Add(double x, double y, const QString& label = {},
                    std::uint32_t colour = kSeriesColour);

    const ResultSeries& Points() const { return m_points; }
    QCPCurve* Curve() const { return m_curve; }

    // Brings the polyline up to date with the points drawable on a current axis
    // of `scale`, their currents shown as I / 10^exponent (ShowCurrents): only
    // the new points when every add since the last paint was an append and the
    // axis is as before, otherwise all of them once.
    void UpdateCurve(CurrentScale scale, int exponent);

private:
    ResultChart* m_chart;
    QCPCurve* m_curve;
    ResultSeries m_points;
    std::size_t m_pointsInCurve = 0;  // points looked at by UpdateCurve so far
    double m_nextCurveIndex = 0;      // the polyline's own order key for its next point
    bool m_curveOutOfOrder = false;   // an insert happened since the last update
    CurrentScale m_curveScale = CurrentScale::Linear;
    int m_curveExponent = 0;
};

}  // namespace tsc
