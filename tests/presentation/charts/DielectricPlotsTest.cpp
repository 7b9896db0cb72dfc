// The dielectric analyses' plots: the Bucci line is drawn where the fitted
// relaxation puts it, and the permittivity's axis follows its scan.

#include <QtTest>
#include <cmath>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DebyePermittivity.h"
#include "core/PhysicalConstants.h"
#include "presentation/charts/BucciChart.h"
#include "presentation/charts/PermittivityPlot.h"

namespace {

// The points of a Debye relaxation E = 0.8 eV, τ0 = 1e-12 s from 250 to 300 K,
// the line fitted over 260 to 290 K.
tsc::analysis::BucciResult DebyeLine() {
    tsc::analysis::BucciResult result;
    result.E_eV = 0.8;
    result.lnTau0 = std::log(1e-12);
    result.T_from_K = 260;
    result.T_to_K = 290;
    for (int T = 250; T <= 300; ++T)
        result.points.push_back({double(T), 1e-12 * std::exp(0.8 / (tsc::kBoltzmann_eV * T))});
    return result;
}

}  // namespace

class DielectricPlotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBucciLineLiesOnItsPoints();
    void thePermittivityAxisFollowsTheScan();
};

void DielectricPlotsTest::theBucciLineLiesOnItsPoints() {
    tsc::BucciChart chart;
    chart.SetResult(DebyeLine());
    QCOMPARE(chart.PointsGraph()->dataCount(), 51);
    QCOMPARE(chart.RangeGraph()->dataCount(), 31);
    QCOMPARE(chart.LineGraph()->dataCount(), 2);
    // Each end of the line on ln τ(T) at its 1000/T, to rounding.
    for (int i = 0; i < 2; ++i) {
        const auto point = chart.LineGraph()->data()->at(i);
        const double T = 1000 / point->key;
        const double lnTau = std::log(1e-12) + 0.8 / (tsc::kBoltzmann_eV * T);
        QVERIFY2(std::fabs(point->value - lnTau) < 1e-9, qPrintable(QString::number(point->value)));
    }
    // The range fitted is on view, whatever the tail does.
    QVERIFY(chart.xAxis->range().contains(1000.0 / 260) &&
            chart.xAxis->range().contains(1000.0 / 290));
    chart.Clear();
    QCOMPARE(chart.PointsGraph()->dataCount(), 0);
    QCOMPARE(chart.LineGraph()->dataCount(), 0);
}

void DielectricPlotsTest::thePermittivityAxisFollowsTheScan() {
    const tsc::analysis::DebyeRelaxation relaxation{0.8, 1e-12, 1, 2, 0};
    tsc::PermittivityPlot plot;
    plot.SetPoints(tsc::analysis::PermittivityAgainstFrequency(relaxation, 330, 1e-4, 1e6, 50),
                   true);
    QCOMPARE(plot.xAxis->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(plot.RealGraph()->dataCount(), 50);
    QVERIFY(plot.yAxis->range().lower <= 0 && plot.yAxis->range().upper >= 3);
    plot.SetPoints(tsc::analysis::PermittivityAgainstTemperature(relaxation, 1, 150, 400, 20),
                   false);
    QCOMPARE(plot.xAxis->scaleType(), QCPAxis::stLinear);
    QCOMPARE(plot.ImaginaryGraph()->data()->at(0)->key, 150.0);
}

QTEST_MAIN(DielectricPlotsTest)
#include "DielectricPlotsTest.moc"
