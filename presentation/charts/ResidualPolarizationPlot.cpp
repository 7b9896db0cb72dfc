/*
 * Overlays the measured current, as grey markers on the right axis, and the residual polarization,
 * as a blue line on the left axis, both against the result's single temperature vector. SetResult
 * shares those temperatures between the two graphs, and Clear empties both graphs without touching
 * the axes.
 */
#include "presentation/charts/ResidualPolarizationPlot.h"

#include "presentation/charts/MethodPlotStyle.h"

namespace tsc {

ResidualPolarizationPlot::ResidualPolarizationPlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleMethodAxis(xAxis, QStringLiteral("T [K]"));
    StyleMethodAxis(yAxis, QStringLiteral("残留分極 P(T) [C/m2]"));
    StyleMethodAxis(yAxis2, QStringLiteral("電流 I [A]"));
    yAxis2->setVisible(true);

    // Bound to yAxis2 so that the current and the polarization, which have different units, each
    // get a scale of their own.
    m_current = addGraph(xAxis, yAxis2);
    m_current->setName(QStringLiteral("電流 I (右の軸)"));
    m_current->setLineStyle(QCPGraph::lsNone);
    m_current->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(120, 120, 120), 1), Qt::NoBrush, 4));

    m_residual = addGraph();
    m_residual->setName(QStringLiteral("残留分極 P(T)"));
    m_residual->setPen(QPen(QColor(31, 119, 180), 2));

    StyleMethodLegend(this);
    // P(T) falls from the top left; the current is a peak in the middle: the
    // top right is where neither stands.
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
}

void ResidualPolarizationPlot::SetResult(const analysis::PolarizationResult& result) {
    const QVector<double> T(result.T_K.begin(), result.T_K.end());
    m_current->setData(T, QVector<double>(result.I_A.begin(), result.I_A.end()));
    m_residual->setData(
        T, QVector<double>(result.residual_C_per_m2.begin(), result.residual_C_per_m2.end()));
    // This fits each y axis to its own graph; each is then widened by a tenth about its centre,
    // while the temperature axis stays tight.
    rescaleAxes();
    yAxis->scaleRange(1.1);
    yAxis2->scaleRange(1.1);
    replot();
}

void ResidualPolarizationPlot::Clear() {
    m_current->data()->clear();
    m_residual->data()->clear();
    replot();
}

}  // namespace tsc
