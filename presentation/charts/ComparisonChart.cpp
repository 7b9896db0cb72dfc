/*
 * Shows a measured curve and a calculated curve on one ZoomableChart. The constructor builds the
 * two graphs and keeps two y tickers. It moves the legend into a side column and hooks
 * ApplyAutomaticRanges to beforeReplot, so each replot recomputes the ranges while
 * HasAutomaticRanges holds. SetCurves loads both curves and calls UndoZoom. ApplyScale only swaps
 * the y scale type and ticker; the ranges follow at the next replot.
 */
#include "presentation/charts/ComparisonChart.h"

#include <limits>

#include "presentation/charts/ChartAxisTicker.h"
#include "presentation/charts/ChartFont.h"
#include "presentation/charts/ChartValueRange.h"

namespace tsc {

namespace {

QVector<double> ToVector(const std::vector<double>& values) {
    return QVector<double>(values.begin(), values.end());
}

}  // namespace

ComparisonChart::ComparisonChart(QWidget* parent)
    : ZoomableChart(parent),
      m_linearTicker(new ChartAxisTicker),
      m_logTicker(new LogChartAxisTicker) {
    setBackground(Qt::white);
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartAxisTicker));
    yAxis->setTicker(m_linearTicker);
    xAxis->setLabel(QStringLiteral("温度 [K]"));
    yAxis->setLabel(QStringLiteral("信号"));

    m_measured = addGraph();
    m_measured->setLineStyle(QCPGraph::lsNone);
    m_measured->setScatterStyle(MeasuredMarkers(Qt::black));
    m_calculated = addGraph();
    m_calculated->setPen(QPen(QColor(214, 39, 40), 2));

    // Beside the plot, as the fit's chart has it: never over the data.
    legend->setVisible(true);
    legend->setFont(GothicFont(11));
    legend->setBrush(Qt::white);
    // The legend leaves the plot's inset and goes into row 0 of a new side column. An empty
    // element with stretch 1 in row 1 pushes it to the top. The column's 0.001 stretch keeps it as
    // narrow as the legend allows.
    axisRect()->insetLayout()->take(legend);
    auto* side = new QCPLayoutGrid;
    plotLayout()->addElement(0, 1, side);
    side->addElement(0, 0, legend);
    side->addElement(1, 0, new QCPLayoutElement(this));
    side->setRowStretchFactor(0, 0.001);
    side->setRowStretchFactor(1, 1);
    plotLayout()->setColumnStretchFactor(1, 0.001);

    connect(this, &QCustomPlot::beforeReplot, this, &ComparisonChart::ApplyAutomaticRanges);
}

void ComparisonChart::SetCurves(const std::vector<double>& measuredT,
                                const std::vector<double>& measured, const QString& measuredName,
                                const std::vector<double>& calculatedT,
                                const std::vector<double>& calculated,
                                const QString& calculatedName) {
    m_measured->setName(measuredName);
    // The third argument declares the keys already sorted, so QCustomPlot does not sort them. The
    // measured temperatures are taken to be in order.
    m_measured->setData(ToVector(measuredT), ToVector(measured), true);
    m_calculated->setName(calculatedName);
    // A calculation's points come in the order of its temperatures.
    m_calculated->setData(ToVector(calculatedT), ToVector(calculated), true);
    UndoZoom();
}

void ComparisonChart::SetSignalLabel(const QString& label) {
    yAxis->setLabel(label);
    replot();
}

void ComparisonChart::ApplyAutomaticRanges() {
    if (!HasAutomaticRanges())
        return;
    Extent temperatures;
    IncludeTemperatures(temperatures, m_measured);
    IncludeTemperatures(temperatures, m_calculated);
    Extent values;
    IncludeValues(values, m_measured, Scale());
    // On a logarithmic axis, calculated values below the lowest measured one are not counted. With
    // a measured minimum of 1e-12, a calculated tail at 1e-16 does not stretch the axis. On a
    // linear axis there is no floor.
    const double floor = Scale() == CurrentScale::Logarithmic && !values.IsEmpty()
                             ? values.Min()
                             : -std::numeric_limits<double>::infinity();
    IncludeValues(values, m_calculated, Scale(), floor);
    const QCPRange x = WithMargin(temperatures);
    const QCPRange y = WithMargin(values, Scale());
    // An empty extent yields (0, 0), which validRange rejects, so the axis keeps its current
    // range.
    if (QCPRange::validRange(x))
        xAxis->setRange(x);
    if (QCPRange::validRange(y))
        yAxis->setRange(y);
}

void ComparisonChart::ApplyScale(CurrentScale scale) {
    const bool logarithmic = scale == CurrentScale::Logarithmic;
    // The ranges are not touched here; the beforeReplot handler sets them for the new scale.
    yAxis->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    yAxis->setTicker(logarithmic ? m_logTicker : m_linearTicker);
}

QString ComparisonChart::DocumentTitle() const {
    return QStringLiteral("測定と計算の比較");
}

}  // namespace tsc
