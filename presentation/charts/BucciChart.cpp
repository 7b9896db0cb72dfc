/*
 * Draws a Bucci analysis result. The constructor creates three graphs once: all points, the points
 * of the fitted range, and the fitted line. It also creates two hidden dashed vertical markers for
 * the range's ends. SetResult refills all five from one result and then picks axis ranges centred
 * on the fitted range. Clear empties the graphs and hides the markers. Temperatures become 1000/T
 * throughout, so the higher temperature bound lands on the left.
 */
#include "presentation/charts/BucciChart.h"

#include <cmath>

#include "core/PhysicalConstants.h"
#include "presentation/charts/MethodPlotStyle.h"

namespace tsc {

namespace {

// A temperature of 250 K gives 4. A zero temperature gives an infinite value, which the
// std::isfinite checks further on refuse to draw.
double Thousand(double T_K) {
    return 1000 / T_K;
}

// A dashed blue marker owned by the plot. It stays hidden until PlaceVertical gets a finite
// position for it.
QCPItemStraightLine* RangeEnd(QCustomPlot* plot) {
    auto* line = new QCPItemStraightLine(plot);
    line->setPen(QPen(QColor(31, 119, 180), 1, Qt::DashLine));
    line->setVisible(false);
    return line;
}

// A straight line item runs without end, so two points at the same x (at y 0 and 1) give a
// vertical rule across the whole axis rect. A non-finite x hides the rule instead.
void PlaceVertical(QCPItemStraightLine* line, double x) {
    line->point1->setCoords(x, 0);
    line->point2->setCoords(x, 1);
    line->setVisible(std::isfinite(x));
}

}  // namespace

BucciChart::BucciChart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleMethodAxis(xAxis, QStringLiteral("1000/T [1/K]"));
    StyleMethodAxis(yAxis, QStringLiteral("ln τ [τ in s]"));

    // Graphs are drawn in the order they are added, so the filled range markers cover the grey
    // ones and the red line lies on top of both.
    m_points = addGraph();
    m_points->setName(QStringLiteral("ln τ = ln(P/J)"));
    m_points->setLineStyle(QCPGraph::lsNone);
    m_points->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(120, 120, 120), 1), Qt::NoBrush, 5));

    m_range = addGraph();
    m_range->setName(QStringLiteral("フィットした範囲"));
    m_range->setLineStyle(QCPGraph::lsNone);
    m_range->setScatterStyle(QCPScatterStyle(
        QCPScatterStyle::ssCircle, QPen(QColor(31, 119, 180), 1), QColor(31, 119, 180), 5));

    m_line = addGraph();
    m_line->setName(QStringLiteral("直線 ln τ0 + E/kT"));
    m_line->setPen(QPen(QColor(214, 39, 40), 2));

    m_rangeStart = RangeEnd(this);
    m_rangeEnd = RangeEnd(this);

    StyleMethodLegend(this);
    // The line rises to the right: the top left stays clear.
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
}

void BucciChart::SetResult(const analysis::BucciResult& result) {
    QVector<double> x, y, rangeX, rangeY;
    // Every point goes into the grey graph. A point whose T lies between T_from_K and T_to_K, both
    // bounds included, also goes into the blue one.
    for (const analysis::BucciPoint& point : result.points) {
        const double X = Thousand(point.T_K);
        // std::log gives minus infinity for τ = 0 and NaN for a negative τ.
        const double Y = std::log(point.tau_s);
        x.append(X);
        y.append(Y);
        if (point.T_K >= result.T_from_K && point.T_K <= result.T_to_K) {
            rangeX.append(X);
            rangeY.append(Y);
        }
    }
    m_points->setData(x, y);
    m_range->setData(rangeX, rangeY);

    m_line->data()->clear();
    // When T_to_K is the higher temperature, its 1000/T is the smaller x. For example, 200 K to
    // 250 K gives left = 4 and right = 5.
    const double left = Thousand(result.T_to_K), right = Thousand(result.T_from_K);
    if (std::isfinite(result.E_eV) && std::isfinite(result.lnTau0) && std::isfinite(left) &&
        std::isfinite(right)) {
        // 1000/T times E/1000k is E/kT.
        const double slope = result.E_eV / (1000 * kBoltzmann_eV);
        // The line overshoots each end by 15 % of the range's width. For left 4 and right 5, it
        // runs from 3.85 to 5.15.
        const double reach = 0.15 * (right - left);
        for (const double X : {left - reach, right + reach})
            m_line->addData(X, result.lnTau0 + slope * X);
    }
    PlaceVertical(m_rangeStart, left);
    PlaceVertical(m_rangeEnd, right);

    // The whole plot would be ruled by the noisy tail, whose τ runs off
    // wildly: the axes take the range fitted and a margin of the points beside it.
    rescaleAxes();
    // For x from 4 to 5, the axis runs from 3.4 to 5.6. For fitted ln τ from 2.0 to 2.5, the
    // height is raised to 1, giving 1.2 to 3.3.
    if (!rangeX.isEmpty()) {
        const double width = right - left;
        xAxis->setRange(left - 0.6 * width, right + 0.6 * width);
        double low = rangeY.front(), high = rangeY.front();
        for (double v : rangeY) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // The floor of 1 keeps a flat or single-point range from collapsing the y axis to nothing.
        const double height = std::max(high - low, 1.0);
        yAxis->setRange(low - 0.8 * height, high + 0.8 * height);
    } else {
        // With no point in the range, the axes keep rescaleAxes's fit of all the data, widened by
        // 5 % and 8 % about their centres.
        xAxis->scaleRange(1.05);
        yAxis->scaleRange(1.08);
    }
    replot();
}

// The graphs and marker items stay in the plot for reuse by the next SetResult; only their data
// and visibility change.
void BucciChart::Clear() {
    m_points->data()->clear();
    m_range->data()->clear();
    m_line->data()->clear();
    m_rangeStart->setVisible(false);
    m_rangeEnd->setVisible(false);
    replot();
}

}  // namespace tsc
