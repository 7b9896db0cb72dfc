#include "presentation/charts/ResultChartSeries.h"

#include <qcustomplot.h>

#include "presentation/charts/ResultChart.h"

namespace tsc {

ResultChartSeries::ResultChartSeries(ResultChart* chart, QCPCurve* curve)
    : QObject(chart), m_chart(chart), m_curve(curve) {}

std::size_t ResultChartSeries::Add(double x, double y, const QString& label, std::uint32_t colour) {
    const std::size_t index = m_points.Add(x, y, label.toStdString(), colour);
    if (index + 1 != m_points.Count())
        m_curveOutOfOrder = true;
    m_chart->MarkForRepaint();
    return index;
}

void ResultChartSeries::UpdateCurve(CurrentScale scale, int exponent) {
    // The polyline is drawn in the order of its own key, so a point inserted
    // among earlier ones would shift the keys of all behind it: that case builds
    // the polyline afresh, once per paint rather than once per point.
    std::size_t from = m_pointsInCurve;
    if (m_curveOutOfOrder || scale != m_curveScale || exponent != m_curveExponent) {
        m_curve->data()->clear();
        m_nextCurveIndex = 0;
        from = 0;
    }
    QVector<QCPCurveData> added;
    added.reserve(static_cast<qsizetype>(m_points.Count() - from));
    for (std::size_t i = from; i < m_points.Count(); ++i) {
        const double x = m_points.X(i);
        const double y = m_points.Y(i);
        if (IsDrawable(x, y, scale))
            added.append(QCPCurveData(m_nextCurveIndex++, x, ShownValue(y, exponent)));
    }
    m_curve->data()->add(added, true);
    m_pointsInCurve = m_points.Count();
    m_curveOutOfOrder = false;
    m_curveScale = scale;
    m_curveExponent = exponent;
}

}  // namespace tsc
