/*
 * Plots an initial-rise fit. The constructor creates three graphs (grey open markers for the
 * rising side, filled blue markers for the fitted range, a red line) and two hidden dashed
 * verticals. SetResult refills all of them from one measured curve and its result. It walks the
 * curve from its start until the first temperature above Tm, turns each point into (1/kT, ln I),
 * and draws the line of slope −E through the mean of the range's points. The verticals mark the
 * range's two ends and are hidden while an end is not finite.
 */
#include "presentation/charts/InitialRisePlot.h"

#include <cmath>

#include "core/PhysicalConstants.h"
#include "presentation/charts/ChartFont.h"

namespace tsc {

namespace {

// With kBoltzmann_eV in eV per kelvin, this is 1/kT in 1/eV; a T_K of 0 gives infinity, which
// PlaceVertical then hides.
double InverseKT(double T_K) {
    return 1 / (kBoltzmann_eV * T_K);
}

QCPItemStraightLine* RangeEnd(QCustomPlot* plot) {
    auto* line = new QCPItemStraightLine(plot);
    line->setPen(QPen(QColor(31, 119, 180), 1, Qt::DashLine));
    line->setVisible(false);
    return line;
}

// A straight-line item runs without end through its two points, so any two different y values give
// a full vertical at x; an infinite or NaN x hides it instead.
void PlaceVertical(QCPItemStraightLine* line, double x) {
    line->point1->setCoords(x, 0);
    line->point2->setCoords(x, 1);
    line->setVisible(std::isfinite(x));
}

}  // namespace

InitialRisePlot::InitialRisePlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    xAxis->setLabel(QStringLiteral("1/kT [1/eV]"));
    yAxis->setLabel(QStringLiteral("ln I"));

    m_risingSide = addGraph();
    m_risingSide->setName(QStringLiteral("測定値 (立ち上がり)"));
    m_risingSide->setLineStyle(QCPGraph::lsNone);
    m_risingSide->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(120, 120, 120), 1), Qt::NoBrush, 5));

    m_range = addGraph();
    m_range->setName(QStringLiteral("使った範囲"));
    m_range->setLineStyle(QCPGraph::lsNone);
    m_range->setScatterStyle(QCPScatterStyle(
        QCPScatterStyle::ssCircle, QPen(QColor(31, 119, 180), 1), QColor(31, 119, 180), 5));

    m_line = addGraph();
    m_line->setName(QStringLiteral("直線 (傾き −E)"));
    m_line->setPen(QPen(QColor(214, 39, 40), 2));

    m_rangeStart = RangeEnd(this);
    m_rangeEnd = RangeEnd(this);

    legend->setVisible(true);
    legend->setFont(GothicFont(11));
    legend->setBrush(QColor(255, 255, 255, 220));
    // ln I rises to the left, towards the peak: the bottom left is empty.
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignLeft);
}

void InitialRisePlot::SetResult(const analysis::MeasuredCurve& curve,
                                const analysis::InitialRiseResult& result) {
    QVector<double> sideX, sideY, rangeX, rangeY;
    // The loop stops at the first sample above Tm rather than skipping it, so a later sample below
    // Tm is never reached.
    for (std::size_t i = 0; i < curve.size() && curve.T[i] <= result.Tm_K; ++i) {
        // Written as !(I > 0) so that NaN currents are skipped along with zero and negative ones,
        // whose logarithm has no value.
        if (!(curve.I[i] > 0))
            continue;  // ln I has no value there
        const double x = InverseKT(curve.T[i]);
        const double y = std::log(curve.I[i]);
        sideX.append(x);
        sideY.append(y);
        if (curve.T[i] >= result.T_from_K && curve.T[i] <= result.T_to_K) {
            rangeX.append(x);
            rangeY.append(y);
        }
    }
    m_risingSide->setData(sideX, sideY);
    m_range->setData(rangeX, rangeY);

    // The method gives the slope only; the line is drawn through the mean of
    // the range's points, where it lies among them.
    m_line->data()->clear();
    if (std::isfinite(result.E_eV) && !rangeX.isEmpty()) {
        double meanX = 0, meanY = 0;
        for (int i = 0; i < rangeX.size(); ++i) {
            meanX += rangeX[i] / rangeX.size();
            meanY += rangeY[i] / rangeY.size();
        }
        // T_to is the hotter end and so gives the smaller 1/kT: it is the range's left end on the
        // plot.
        const double left = InverseKT(result.T_to_K);
        const double right = InverseKT(result.T_from_K);
        // A little beyond both ends, so that the line's course is seen.
        const double reach = 0.15 * (right - left);
        // Because the slope is −E, y = meanY − E·(x − meanX) passes through (meanX, meanY).
        for (const double x : {left - reach, right + reach})
            m_line->addData(x, meanY - result.E_eV * (x - meanX));
    }
    PlaceVertical(m_rangeStart, InverseKT(result.T_from_K));
    PlaceVertical(m_rangeEnd, InverseKT(result.T_to_K));

    rescaleAxes();
    xAxis->scaleRange(1.05);
    yAxis->scaleRange(1.08);
    replot();
}

}  // namespace tsc
