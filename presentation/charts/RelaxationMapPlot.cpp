/*
 * Draws one straight segment per thermal window, each from its two end points turned into (1000/T,
 * ln τ), and a circle at the compensation point when there is one. Window graphs are removed and
 * created anew on each SetResult, while the compensation graph lives as long as the plot and is
 * only refilled. The legend sits in a row above the plot, held to the left by an empty element
 * beside it, and names the compensation point only while that graph has a point.
 */
#include "presentation/charts/RelaxationMapPlot.h"

#include <cmath>

#include "presentation/charts/MethodPlotStyle.h"
#include "presentation/charts/PeakColours.h"

namespace tsc {

namespace {

// The legend's names in a row before it starts the next.
constexpr int kLegendNamesPerRow = 4;

}  // namespace

RelaxationMapPlot::RelaxationMapPlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleMethodAxis(xAxis, QStringLiteral("1000/T [1/K]"));
    StyleMethodAxis(yAxis, QStringLiteral("ln τ [τ in s]"));

    legend->setFont(GothicFont(11));
    // The lines fan out from the compensation point over the whole plot: no
    // corner stays free for every result, so the legend is a row above it.
    auto* top = new QCPLayoutGrid;
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, top);
    // A tiny stretch factor keeps the legend's row at its smallest height and leaves the rest to
    // the plot; the same holds for the legend's column below.
    plotLayout()->setRowStretchFactor(0, 0.001);
    top->addElement(0, 0, legend);
    top->addElement(0, 1, new QCPLayoutElement(this));
    top->setColumnStretchFactor(0, 0.001);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(kLegendNamesPerRow);
    legend->setBorderPen(Qt::NoPen);
    legend->setVisible(true);

    m_compensation = addGraph();
    m_compensation->setName(QStringLiteral("補償点 (Tc, τc)"));
    m_compensation->setLineStyle(QCPGraph::lsNone);
    m_compensation->setScatterStyle(QCPScatterStyle(
        QCPScatterStyle::ssCircle, QPen(QColor(214, 39, 40), 2.5), Qt::NoBrush, 13));
}

void RelaxationMapPlot::SetResult(const analysis::ThermalWindowResult& result,
                                  const QStringList& names) {
    for (QCPGraph* line : m_lines)
        removeGraph(line);
    m_lines.clear();
    for (const analysis::RelaxationMapLine& mapLine : result.map) {
        QCPGraph* line = addGraph();
        // Colour and fallback name follow the window index, not the line's position. Example:
        // window index 2 with no name in the list is called 窓 3.
        line->setPen(QPen(PeakColour(mapLine.window), 1.5));
        line->setName(names.value(static_cast<qsizetype>(mapLine.window),
                                  QStringLiteral("窓 %1").arg(mapLine.window + 1)));
        // An end with an unknown ln τ or a temperature that is not positive is left out, so a line
        // may have one point or none.
        for (std::size_t end = 0; end < 2; ++end)
            if (std::isfinite(mapLine.lnTau[end]) && mapLine.T_K[end] > 0)
                line->addData(1000 / mapLine.T_K[end], mapLine.lnTau[end]);
        m_lines.append(line);
    }
    m_compensation->data()->clear();
    if (result.compensation && std::isfinite(result.compensation->Tc_K) &&
        result.compensation->Tc_K > 0)
        m_compensation->addData(1000 / result.compensation->Tc_K, result.compensation->lnTauc);
    // The entry is removed and added back only when there is a point, so the legend names the
    // compensation point just while one is shown.
    m_compensation->removeFromLegend();
    if (!m_compensation->data()->isEmpty())
        m_compensation->addToLegend();
    rescaleAxes();
    xAxis->scaleRange(1.08);
    yAxis->scaleRange(1.1);
    replot();
}

void RelaxationMapPlot::Clear() {
    for (QCPGraph* line : m_lines)
        removeGraph(line);
    m_lines.clear();
    m_compensation->data()->clear();
    replot();
}

}  // namespace tsc
