/*
 * Puts a symmetric peak and a PeakShapeResult on a shown PeakShapePlot. It then checks, in pixels,
 * that every visible text item sits above the axis rect, lies whole inside the widget and overlaps
 * no other, and that exactly three such items exist.
 */
#include <QtTest>
#include <cmath>

#include "presentation/charts/PeakShapePlot.h"

namespace {

// Gaussian of height 1e-11 centred on 350 K, sampled each kelvin from 250 to 450; at 370 K it has
// fallen to exp(-400/300), about 0.26 of the top.
tsc::analysis::MeasuredCurve Peak() {
    tsc::analysis::MeasuredCurve curve;
    for (int t = 250; t <= 450; ++t) {
        curve.T.push_back(t);
        curve.I.push_back(1e-11 * std::exp(-(t - 350.0) * (t - 350.0) / 300.0));
    }
    return curve;
}

}  // namespace

class PeakShapePlotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The names T1, Tm and T2 once sat across the top of the plot's frame;
    // they stand above it now, each whole inside the widget, none on another.
    void theMarksNamesStandAboveThePlotsFrame() {
        tsc::PeakShapePlot plot;
        plot.resize(640, 420);
        plot.show();
        // Pixel positions are only meaningful once the widget is laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        tsc::analysis::PeakShapeResult result;
        result.Tm_K = 350;
        result.Im = 1e-11;
        result.T1_K = 329.6;
        result.T2_K = 370.4;
        plot.SetResult(Peak(), result);

        QList<QRectF> names;
        for (int i = 0; i < plot.itemCount(); ++i) {
            const auto* text = qobject_cast<QCPItemText*>(plot.item(i));
            if (text == nullptr || !text->visible())
                continue;
            const QRectF box(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
            QVERIFY2(box.bottom() <= plot.axisRect()->rect().top(), qPrintable(text->text()));
            QVERIFY2(QRectF(plot.rect()).contains(box), qPrintable(text->text()));
            for (const QRectF& other : names)
                QVERIFY2(!box.intersects(other), qPrintable(text->text()));
            names << box;
        }
        QCOMPARE(names.size(), 3);
    }
};

QTEST_MAIN(PeakShapePlotTest)
#include "PeakShapePlotTest.moc"
