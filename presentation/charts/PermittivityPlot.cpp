/*
 * Shows ε' and ε'' as two lines over one x axis. On each call, SetPoints switches that axis
 * between logarithmic frequency and linear temperature, replacing its ticker and label. Clear
 * empties both lines without touching the axes.
 */
#include "presentation/charts/PermittivityPlot.h"

#include "presentation/charts/MethodPlotStyle.h"

namespace tsc {

PermittivityPlot::PermittivityPlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleMethodAxis(xAxis, QString());
    StyleMethodAxis(yAxis, QStringLiteral("ε', ε''"));

    m_real = addGraph();
    m_real->setName(QStringLiteral("ε'"));
    m_real->setPen(QPen(QColor(31, 119, 180), 2));
    m_imaginary = addGraph();
    m_imaginary->setName(QStringLiteral("ε''"));
    m_imaginary->setPen(QPen(QColor(214, 39, 40), 2));

    StyleMethodLegend(this);
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
}

void PermittivityPlot::SetPoints(const std::vector<analysis::PermittivityPoint>& points,
                                 bool againstFrequency) {
    QVector<double> x, real, imaginary;
    for (const analysis::PermittivityPoint& point : points) {
        x.append(againstFrequency ? point.f_Hz : point.T_K);
        real.append(point.epsReal);
        imaginary.append(point.epsImag);
    }
    if (againstFrequency) {
        xAxis->setLabel(QStringLiteral("f [Hz]"));
        xAxis->setScaleType(QCPAxis::stLogarithmic);
        xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new LogChartAxisTicker));
    } else {
        xAxis->setLabel(QStringLiteral("T [K]"));
        xAxis->setScaleType(QCPAxis::stLinear);
        xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartAxisTicker));
    }
    // The true flag tells the graph that the x values are already sorted, so the points must come
    // in order of rising x.
    m_real->setData(x, real, true);
    m_imaginary->setData(x, imaginary, true);
    rescaleAxes();
    // ε' and ε'' start from 0 and from ε∞: both belong on one axis from 0.
    const QCPRange y = yAxis->range();
    // Example: a range from 2 to 10 becomes 0 to 11, since 10 plus a tenth of 10 is 11; a lower
    // bound already below zero is kept.
    yAxis->setRange(std::min(0.0, y.lower), y.upper + 0.1 * (y.upper - std::min(0.0, y.lower)));
    replot();
}

void PermittivityPlot::Clear() {
    m_real->data()->clear();
    m_imaginary->data()->clear();
    replot();
}

}  // namespace tsc
