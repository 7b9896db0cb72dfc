/*
 * Draws a fit of one curve, or a global fit over several curves, in two stacked axis rects that
 * share the temperature axis. The graphs m_measured, m_total and m_residual live as long as the
 * chart. Graphs for each curve and each result go into m_curves, m_components, m_fits and
 * m_residuals, and RemoveGraphs deletes them before new ones are built. Two beforeReplot handlers
 * run before each replot. One recomputes the residual range always, and the upper ranges while
 * they are automatic. The other lays out the legend by its entry count. Each setter calls
 * ClearResult first, so a new result never sits on top of an old one.
 */
#include "presentation/charts/FitChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "presentation/axes/ChartAxisRange.h"
#include "presentation/charts/ChartFont.h"
#include "presentation/charts/ChartValueRange.h"
#include "presentation/charts/CurveColour.h"
#include "presentation/charts/PeakColours.h"

namespace tsc {

namespace {

// Share of the plot's height that the residual strip takes.
constexpr double kResidualStretch = 0.28;
// Up to this many entries (a handful of peaks with the measurement and the
// total) the legend is one column; past it, two compact columns, so that 13
// peaks still fit beside the plot above the residual strip.
constexpr int kLegendRowsInOneColumn = 7;
// Used in ArrangeLegend: the entry count divided by this, rounded up, gives the number of rows per
// column.
constexpr int kLegendColumns = 2;

QVector<double> ToVector(const std::vector<double>& values) {
    return QVector<double>(values.begin(), values.end());
}

}  // namespace

FitChart::FitChart(QWidget* parent)
    : ZoomableChart(parent), m_linearTicker(yAxis->ticker()), m_logTicker(new QCPAxisTickerLog) {
    setBackground(Qt::white);
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    yAxis->setLabel(QStringLiteral("信号"));
    // With the "gbc" format, QCustomPlot picks fixed or exponent notation per label, writing
    // powers beautified with a multiplication cross.
    yAxis->setNumberFormat(QStringLiteral("gbc"));
    // The plot's temperatures are read off the strip's axis below it.
    xAxis->setTickLabels(false);

    m_measured = addGraph();
    m_measured->setName(QStringLiteral("測定値"));
    m_measured->setLineStyle(QCPGraph::lsNone);
    m_measured->setScatterStyle(MeasuredMarkers(Qt::black));

    m_total = addGraph();
    m_total->setName(QStringLiteral("フィット (合計)"));
    m_total->setPen(QPen(QColor(214, 39, 40), 2));
    m_total->removeFromLegend();

    // The strip sits in row 0's place below the main rect. Their heights share out 0.72 to 0.28.
    m_residualRect = new QCPAxisRect(this);
    plotLayout()->addElement(1, 0, m_residualRect);
    plotLayout()->setRowStretchFactor(0, 1 - kResidualStretch);
    plotLayout()->setRowStretchFactor(1, kResidualStretch);
    // The margin group gives both rects the same left and right margins. Their x axes then span
    // the same pixels, so a temperature on the strip lines up with the plot above it.
    auto* margins = new QCPMarginGroup(this);
    axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    m_residualRect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    QCPAxis* residualX = m_residualRect->axis(QCPAxis::atBottom);
    QCPAxis* residualY = m_residualRect->axis(QCPAxis::atLeft);
    StyleAxis(residualX);
    StyleAxis(residualY);
    residualX->setLabel(QStringLiteral("温度 [K]"));
    residualY->setLabel(QStringLiteral("残差"));
    residualY->setNumberFormat(QStringLiteral("gbc"));
    residualY->ticker()->setTickCount(3);
    m_residual = addGraph(residualX, residualY);
    m_residual->setLineStyle(QCPGraph::lsImpulse);
    m_residual->setPen(QPen(QColor(80, 80, 80), 1));
    m_residual->removeFromLegend();
    // The link runs one way only: the upper axis drives the strip's temperatures, and the strip's
    // axis range feeds nothing back.
    connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), residualX,
            qOverload<const QCPRange&>(&QCPAxis::setRange));

    // The legend stands beside the plot, at its top, never over the data:
    // inside it a dozen peaks' names hid the curve's rise.
    legend->setVisible(true);
    legend->setFont(GothicFont(11));
    legend->setBrush(Qt::white);
    axisRect()->insetLayout()->take(legend);
    auto* side = new QCPLayoutGrid;
    plotLayout()->addElement(0, 1, side);
    side->addElement(0, 0, legend);
    side->addElement(1, 0, new QCPLayoutElement(this));
    side->setRowStretchFactor(0, 0.001);
    side->setRowStretchFactor(1, 1);
    plotLayout()->setColumnStretchFactor(1, 0.001);

    // Qt calls the handlers in the order they were connected, so the ranges are set before the
    // legend is laid out on each replot.
    connect(this, &QCustomPlot::beforeReplot, this, &FitChart::ApplyAutomaticRanges);
    connect(this, &QCustomPlot::beforeReplot, this, &FitChart::ArrangeLegend);
}

void FitChart::SetCurve(const analysis::MeasuredCurve& curve) {
    ClearResult();
    RemoveGraphs(m_curves);
    // The graph may have been emptied and taken out of the legend by an earlier call showing
    // several curves.
    m_measured->addToLegend();
    m_measured->setData(ToVector(curve.T), ToVector(curve.I), true);
    UndoZoom();
}

void FitChart::SetCurves(const std::vector<const analysis::MeasuredCurve*>& curves,
                         const QStringList& names) {
    // A single curve goes through SetCurve, and its entry in `names` is ignored.
    if (curves.size() == 1) {
        SetCurve(*curves.front());
        return;
    }
    ClearResult();
    RemoveGraphs(m_curves);
    // The black single curve's graph is emptied and unlisted, so the legend shows only the
    // coloured curve graphs.
    HideSingleCurve();
    for (std::size_t i = 0; i < curves.size(); ++i)
        AddCurve(curves[i]->T, curves[i]->I, names.value(static_cast<qsizetype>(i)));
    UndoZoom();
}

void FitChart::HideSingleCurve() {
    m_measured->data()->clear();
    m_measured->removeFromLegend();
}

void FitChart::AddCurve(const std::vector<double>& T, const std::vector<double>& values,
                        const QString& name) {
    QCPGraph* graph = addGraph();
    graph->setName(name);
    graph->setLineStyle(QCPGraph::lsNone);
    // The colour index is the count of curves already added. Because both callers empty m_curves
    // first, curve i gets CurveColour(i), the same colour its fit and residual get in
    // SetGlobalResult.
    graph->setScatterStyle(MeasuredMarkers(CurveColour(static_cast<std::size_t>(m_curves.size()))));
    graph->setData(ToVector(T), ToVector(values), true);
    m_curves.append(graph);
}

// QCustomPlot::removeGraph deletes the graph. The list is cleared so that none of its pointers is
// used after the deletion.
void FitChart::RemoveGraphs(QList<QCPGraph*>& graphs) {
    for (QCPGraph* graph : graphs)
        removeGraph(graph);
    graphs.clear();
}

void FitChart::SetResult(const analysis::FitResult& result) {
    ClearResult();
    // The total, the residuals and every component share the result's temperatures as keys.
    const QVector<double> t = ToVector(result.T);
    m_total->addToLegend();
    m_total->setData(t, ToVector(result.fitted), true);
    m_residual->setData(t, ToVector(result.residual), true);
    for (std::size_t i = 0; i < result.components.size(); ++i) {
        QCPGraph* component = addGraph();
        // Component i gets PeakColour(i) and a 1-based name: the first one is "ピーク1".
        QPen pen(PeakColour(i), 1.5, Qt::DashLine);
        component->setPen(pen);
        component->setName(QStringLiteral("ピーク%1").arg(i + 1));
        component->setData(t, ToVector(result.components[i]), true);
        m_components.append(component);
    }
    replot();
}

void FitChart::SetGlobalResult(const analysis::GlobalFitResult& result, const QStringList& names) {
    ClearResult();
    // Only the counts are compared. With equal counts, the graphs shown are kept and only renamed.
    // Otherwise they are rebuilt from the result's own measured points.
    const bool curvesShown = static_cast<std::size_t>(m_curves.size()) == result.curves.size();
    if (!curvesShown) {
        RemoveGraphs(m_curves);
        HideSingleCurve();
        for (std::size_t i = 0; i < result.curves.size(); ++i)
            AddCurve(result.curves[i].T, result.curves[i].measured,
                     names.value(static_cast<qsizetype>(i)));
    }
    QCPAxis* residualX = m_residualRect->axis(QCPAxis::atBottom);
    QCPAxis* residualY = m_residualRect->axis(QCPAxis::atLeft);
    for (std::size_t i = 0; i < result.curves.size(); ++i) {
        const analysis::GlobalCurveResult& curve = result.curves[i];
        const QColor colour = CurveColour(i);
        const QVector<double> t = ToVector(curve.T);
        // A shown curve beyond the end of `names` keeps its old name.
        if (curvesShown && i < static_cast<std::size_t>(names.size()))
            m_curves[static_cast<qsizetype>(i)]->setName(names[static_cast<qsizetype>(i)]);

        QCPGraph* fit = addGraph();
        fit->setPen(QPen(colour, 2));
        fit->removeFromLegend();
        fit->setData(t, ToVector(curve.fitted), true);
        m_fits.append(fit);

        // Lines rather than the single fit's impulses: the impulses of several
        // curves at nearby temperatures would cover each other.
        QCPGraph* residual = addGraph(residualX, residualY);
        residual->setPen(QPen(colour, 1));
        residual->removeFromLegend();
        residual->setData(t, ToVector(curve.residual), true);
        m_residuals.append(residual);
    }
    // When the shown curves were kept, a plain replot keeps any zoom the user set. Rebuilt curves
    // start again from automatic ranges.
    if (curvesShown)
        replot();
    else
        UndoZoom();
}

// The measured curve and the curve graphs stay. Only the result's graphs go, and the total's
// legend entry with them.
void FitChart::ClearResult() {
    RemoveGraphs(m_components);
    RemoveGraphs(m_fits);
    RemoveGraphs(m_residuals);
    m_total->removeFromLegend();
    m_total->data()->clear();
    m_residual->data()->clear();
    replot();
}

void FitChart::ApplyAutomaticRanges() {
    QCPAxis* residualY = m_residualRect->axis(QCPAxis::atLeft);
    Extent residuals;
    // Covers every graph in the strip: the single fit's residuals and each curve's residuals from
    // a global fit.
    for (const QCPGraph* graph : m_residualRect->graphs())
        IncludeValues(residuals, graph);
    const double largest =
        residuals.IsEmpty() ? 0 : std::max(std::fabs(residuals.Min()), std::fabs(residuals.Max()));
    // This runs before the HasAutomaticRanges check, so the strip rescales even while the user has
    // zoomed. A largest residual of 0.3 gives ±0.312. An empty strip, or one of zeros only, gives
    // ±1.
    if (largest > 0 && std::isfinite(largest))
        residualY->setRange(-largest * (1 + kChartMarginShare), largest * (1 + kChartMarginShare));
    else
        residualY->setRange(-1, 1);

    if (!HasAutomaticRanges())
        return;
    Extent temperatures;
    IncludeTemperatures(temperatures, m_measured);
    for (const QCPGraph* curve : m_curves)
        IncludeTemperatures(temperatures, curve);
    // The measurement and the fit set the range, not the peaks' components:
    // on a logarithmic axis a negligible component reaches decades below the
    // curve and squashed it into the bottom of the plot.
    // On that axis the fit's own tails, where it runs on below the lowest
    // measured value, are left out as well.
    Extent values;
    IncludeValues(values, m_measured, Scale());
    for (const QCPGraph* curve : m_curves)
        IncludeValues(values, curve, Scale());
    // On a logarithmic axis, fitted values below the lowest measured value are left out, as in
    // ComparisonChart.
    const double floor = Scale() == CurrentScale::Logarithmic && !values.IsEmpty()
                             ? values.Min()
                             : -std::numeric_limits<double>::infinity();
    IncludeValues(values, m_total, Scale(), floor);
    for (const QCPGraph* fit : m_fits)
        IncludeValues(values, fit, Scale(), floor);
    const QCPRange x = WithMargin(temperatures);
    const QCPRange y = WithMargin(values, Scale());
    if (QCPRange::validRange(x))
        xAxis->setRange(x);
    if (QCPRange::validRange(y))
        yAxis->setRange(y);
}

void FitChart::ArrangeLegend() {
    // The legend's grid counts its empty cells as items too.
    int entries = 0;
    // Only non-null cells count as entries.
    for (int i = 0; i < legend->itemCount(); ++i)
        entries += legend->item(i) != nullptr ? 1 : 0;
    const bool compact = entries > kLegendRowsInOneColumn;
    // Wrap is the number of rows per column here. For 15 entries that is 8, giving two columns of
    // 8 and 7. For 7 entries or fewer, wrap 0 means no wrapping, so the legend is one column.
    legend->setWrap(compact ? (entries + kLegendColumns - 1) / kLegendColumns : 0);
    // The second argument rearranges the items already in the legend, not just those added later.
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
    legend->setIconSize(compact ? QSize(20, 10) : QSize(32, 18));
    legend->setRowSpacing(compact ? 0 : 3);
}

void FitChart::SetSignalLabel(const QString& label) {
    yAxis->setLabel(label);
    replot();
}

void FitChart::ApplyScale(CurrentScale scale) {
    if (scale == CurrentScale::Logarithmic) {
        // Both branches switch the scale type and ticker together, so the log ticker never labels
        // a linear axis and the default ticker never labels a logarithmic one.
        yAxis->setScaleType(QCPAxis::stLogarithmic);
        yAxis->setTicker(m_logTicker);
    } else {
        yAxis->setScaleType(QCPAxis::stLinear);
        yAxis->setTicker(m_linearTicker);
    }
}

QString FitChart::DocumentTitle() const {
    return QStringLiteral("フィット");
}

}  // namespace tsc
