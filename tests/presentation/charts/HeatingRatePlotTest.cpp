/*
 * Checks HeatingRatePlot against the result of HeatingRateAnalysis. SetResult builds, for each
 * peak, a scatter graph of its points and a two-point graph of its fitted line. Each line shares
 * its points' pen colour, the peaks are named in the legend and the axes are labelled. A second
 * SetResult must clear the earlier graphs, and with a single peak the legend is expected to be
 * hidden.
 */
#include <QtTest>
#include <memory>

#include "analysis/methods/HeatingRateMethod.h"
#include "presentation/charts/HeatingRatePlot.h"

using tsc::HeatingRatePlot;
using tsc::analysis::HeatingRateAnalysis;
using tsc::analysis::HeatingRateResult;

namespace {

// Two peaks whose maxima rise with the rate, the higher one's line steeper.
HeatingRateResult TwoPeaks() {
    // Rates 1, 2 and 5 each give two peak maxima, so the result holds two peaks of three points
    // each.
    return HeatingRateAnalysis({{1, {350.2, 420.0}}, {2, {356.1, 426.3}}, {5, {364.8, 435.9}}});
}

// Gathers the names of plottable entries in legend order; any other kind of legend item fails the
// cast and is skipped.
QStringList LegendNames(const QCustomPlot& plot) {
    QStringList names;
    for (int i = 0; i < plot.legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot.legend->item(i)))
            names << item->plottable()->name();
    return names;
}

}  // namespace

class HeatingRatePlotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new, sized plot, and cleanup destroys it, so no graphs carry over between
    // tests.
    void init() {
        m_plot = std::make_unique<HeatingRatePlot>();
        m_plot->resize(600, 450);
    }
    void cleanup() { m_plot.reset(); }

    void eachPeakHasItsPointsAndItsLine() {
        const HeatingRateResult result = TwoPeaks();
        m_plot->SetResult(result);
        QCOMPARE(m_plot->PointGraphs().size(), 2);
        QCOMPARE(m_plot->LineGraphs().size(), 2);
        QCOMPARE(m_plot->graphCount(), 4);
        for (int k = 0; k < 2; ++k) {
            const auto& peak = result.peaks[static_cast<std::size_t>(k)];
            // Each curve's point, bit for bit: x = 1/kTm falls as the rate rises,
            // so the graph holds them in reverse.
            QCPGraph* points = m_plot->PointGraphs()[k];
            QCOMPARE(points->dataCount(), 3);
            for (int c = 0; c < 3; ++c) {
                // Rate 1 has the lowest maxima and so the largest x, which lands it at index 2.
                const auto at = points->data()->at(2 - c);
                QVERIFY(at->key == peak.x_per_eV[static_cast<std::size_t>(c)]);
                QVERIFY(at->value == peak.y[static_cast<std::size_t>(c)]);
            }
            // The line is the fitted one and reaches past the outer points.
            QCPGraph* line = m_plot->LineGraphs()[k];
            QCOMPARE(line->dataCount(), 2);
            for (int end = 0; end < 2; ++end) {
                const auto at = line->data()->at(end);
                // Both ends must lie on intercept + slope·x to within 1e-9, allowing only for
                // rounding.
                QVERIFY(qAbs(at->value - (peak.line.intercept + peak.line.slope * at->key)) < 1e-9);
            }
            // x_per_eV runs from largest to smallest, so back() is the leftmost point and front()
            // the rightmost.
            QVERIFY(line->data()->at(0)->key < peak.x_per_eV.back());
            QVERIFY(line->data()->at(1)->key > peak.x_per_eV.front());
            QCOMPARE(line->pen().color(), points->scatterStyle().pen().color());
        }
        QVERIFY(m_plot->PointGraphs()[0]->scatterStyle().pen().color() !=
                m_plot->PointGraphs()[1]->scatterStyle().pen().color());
        QVERIFY(m_plot->legend->visible());
        QCOMPARE(LegendNames(*m_plot), QStringList({"ピーク 1", "ピーク 2"}));
        QCOMPARE(m_plot->xAxis->label(), QStringLiteral("1/kTm [1/eV]"));
        QCOMPARE(m_plot->yAxis->label(), QStringLiteral("ln(Tm²/β)"));
    }

    // A new result replaces the old one's graphs rather than adding to them.
    void aNewResultReplacesTheOld() {
        m_plot->SetResult(TwoPeaks());
        // Two rates with one peak each give one pair of graphs whose point graph holds two points,
        // and a legend with one peak is hidden.
        m_plot->SetResult(HeatingRateAnalysis({{2, {400}}, {5, {410}}}));
        QCOMPARE(m_plot->PointGraphs().size(), 1);
        QCOMPARE(m_plot->LineGraphs().size(), 1);
        QCOMPARE(m_plot->graphCount(), 2);
        QCOMPARE(m_plot->PointGraphs()[0]->dataCount(), 2);
        QVERIFY(!m_plot->legend->visible());
    }

private:
    std::unique_ptr<HeatingRatePlot> m_plot;
};

QTEST_MAIN(HeatingRatePlotTest)
#include "HeatingRatePlotTest.moc"
