/*
 * Two stacked axis rects share one Tstop axis: the top shows E against Tstop with error bars, and
 * the bottom, added as the layout's second row, shows Tm against Tstop. A margin group keeps the
 * two rects' left and right edges aligned, and range changes on the top x axis are forwarded to
 * the bottom one, so only the top axis needs setting. SetResult filters each curve separately for
 * the two plots, then sizes the top y axis so that whole error bars show. Clear empties all three
 * data sets and leaves the axes as they are.
 */
#include "presentation/charts/PartialHeatingPlot.h"

#include <cmath>

#include "presentation/charts/MethodPlotStyle.h"

namespace tsc {

PartialHeatingPlot::PartialHeatingPlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleMethodAxis(xAxis, QStringLiteral("Tstop [K]"));
    StyleMethodAxis(yAxis, QStringLiteral("E [eV]"));

    m_maximumRect = new QCPAxisRect(this);
    plotLayout()->addElement(1, 0, m_maximumRect);
    QCPAxis* bottomX = m_maximumRect->axis(QCPAxis::atBottom);
    QCPAxis* bottomY = m_maximumRect->axis(QCPAxis::atLeft);
    StyleMethodAxis(bottomX, QStringLiteral("Tstop [K]"));
    StyleMethodAxis(bottomY, QStringLiteral("Tm [K]"));
    // Both plots read against one Tstop, their left edges aligned.
    auto* margins = new QCPMarginGroup(this);
    axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    m_maximumRect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    // This works in one direction only: a range set on the bottom x axis is not copied back to the
    // top one.
    connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), bottomX,
            qOverload<const QCPRange&>(&QCPAxis::setRange));

    const QColor blue(31, 119, 180), green(44, 160, 44);
    m_energy = addGraph();
    m_energy->setLineStyle(QCPGraph::lsLine);
    m_energy->setPen(QPen(blue, 1, Qt::DotLine));
    m_energy->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(blue, 1.5), blue, 7));
    m_errors = new QCPErrorBars(xAxis, yAxis);
    m_errors->setDataPlottable(m_energy);
    m_errors->setPen(QPen(blue, 1.2));

    m_maximum = addGraph(bottomX, bottomY);
    m_maximum->setPen(QPen(green, 1, Qt::DotLine));
    m_maximum->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(green, 1.5), green, 7));
}

void PartialHeatingPlot::SetResult(const analysis::PartialHeatingResult& result) {
    QVector<double> stops, energies, errors, maximumStops, maxima;
    for (const analysis::PartialHeatingCurve& curve : result.curves) {
        // A curve with a known Tm but an unknown E still gets a point below, so the two lists may
        // differ in length.
        if (std::isfinite(curve.rise.Tm_K)) {
            maximumStops.append(curve.Tstop_K);
            maxima.append(curve.rise.Tm_K);
        }
        if (!std::isfinite(curve.rise.E_eV))
            continue;
        stops.append(curve.Tstop_K);
        energies.append(curve.rise.E_eV);
        // An unknown standard error becomes a bar of zero length, so every energy has one error at
        // the same index.
        errors.append(std::isfinite(curve.rise.E_eV_stderr) ? curve.rise.E_eV_stderr : 0);
    }
    m_energy->setData(stops, energies);
    m_errors->setData(errors);
    m_maximum->setData(maximumStops, maxima);

    rescaleAxes();
    // The error bars belong on view too.
    double low = INFINITY, high = -INFINITY;
    // Example: energies 0.8 ± 0.05 and 1.0 ± 0.1 give low 0.75 and high 1.1, a margin of 0.035,
    // and a range from 0.715 to 1.135.
    for (int i = 0; i < energies.size(); ++i) {
        low = std::min(low, energies[i] - errors[i]);
        high = std::max(high, energies[i] + errors[i]);
    }
    if (std::isfinite(low) && std::isfinite(high)) {
        // The 0.01 floor keeps the range open when all points coincide and have no error.
        const double margin = std::max(0.1 * (high - low), 0.01);
        yAxis->setRange(low - margin, high + margin);
    }
    // This also reaches the bottom x axis through the connection; the bottom y axis is widened on
    // its own.
    xAxis->scaleRange(1.15);
    m_maximumRect->axis(QCPAxis::atLeft)->scaleRange(1.2);
    replot();
}

void PartialHeatingPlot::Clear() {
    m_energy->data()->clear();
    m_errors->data()->clear();
    m_maximum->data()->clear();
    replot();
}

}  // namespace tsc
