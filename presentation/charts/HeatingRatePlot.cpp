#include "presentation/charts/HeatingRatePlot.h"

#include <algorithm>
#include <cmath>

#include "presentation/charts/ChartFont.h"
#include "presentation/charts/PeakColours.h"

namespace tsc {

namespace {

// The line reaches this share of its points' spread beyond the outer ones, so
// that its course is seen past the markers.
constexpr double kLineReach = 0.1;
// The legend's names in a row before it starts the next: what fits in a narrow window.
constexpr int kLegendNamesPerRow = 6;

}  // namespace

HeatingRatePlot::HeatingRatePlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    xAxis->setLabel(QStringLiteral("1/kTm [1/eV]"));
    yAxis->setLabel(QStringLiteral("ln(Tm²/β)"));

    legend->setFont(GothicFont(11));
    // Each peak's points stand in a steep column of their own, the higher peaks'
    // further up and to the left, so that no corner of the plot stays empty for
    // every result: the legend is a row above it instead.
    // An empty element beside it keeps the names together at the left.
    auto* top = new QCPLayoutGrid;
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, top);
    plotLayout()->setRowStretchFactor(0, 0.001);
    top->addElement(0, 0, legend);
    top->addElement(0, 1, new QCPLayoutElement(this));
    top->setColumnStretchFactor(0, 0.001);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(kLegendNamesPerRow);
    legend->setBorderPen(Qt::NoPen);
}

void HeatingRatePlot::SetResult(const analysis::HeatingRateResult& result) {
    clearGraphs();
    m_points.clear();
    m_lines.clear();

    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const analysis::HeatingRatePeak& peak = result.peaks[k];
        const QColor colour = PeakColour(k);

        QCPGraph* points = addGraph();
        points->setName(QStringLiteral("ピーク %1").arg(k + 1));
        points->setLineStyle(QCPGraph::lsNone);
        points->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(colour, 1.5), colour, 7));
        points->setData(QVector<double>(peak.x_per_eV.begin(), peak.x_per_eV.end()),
                        QVector<double>(peak.y.begin(), peak.y.end()));
        m_points.append(points);

        QCPGraph* line = addGraph();
        line->setPen(QPen(colour, 1.5));
        line->removeFromLegend();
        const auto [low, high] = std::minmax_element(peak.x_per_eV.begin(), peak.x_per_eV.end());
        if (low != peak.x_per_eV.end() && std::isfinite(peak.line.slope) &&
            std::isfinite(peak.line.intercept)) {
            const double reach = kLineReach * (*high - *low);
            for (const double x : {*low - reach, *high + reach})
                line->addData(x, peak.line.intercept + peak.line.slope * x);
        }
        m_lines.append(line);
    }
    legend->setVisible(result.peaks.size() > 1);

    rescaleAxes();
    xAxis->scaleRange(1.08);
    yAxis->scaleRange(1.1);
    replot();
}

}  // namespace tsc
