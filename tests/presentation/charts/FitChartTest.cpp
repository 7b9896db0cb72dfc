/*
 * Drives a shown FitChart through Qt Test in two modes. One mode is a single measured curve with
 * its own fit (SetCurve, SetResult, ClearResult). The other is several curves of one sample with a
 * global fit (SetCurves, SetGlobalResult). Each slot gets a fresh exposed 720×540 window and
 * builds its inputs with the helpers in the anonymous namespace. It then checks the graph lists,
 * legend entries, colours, axis scales and ranges that result, including that moving from one mode
 * to the other leaves nothing of the first behind. Graph data are read back through Keys and
 * Values. Menu choices and zooms act on pixel positions.
 */
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "presentation/charts/CurveColour.h"
#include "presentation/charts/FitChart.h"

using tsc::FitChart;

namespace {

// One Gaussian peak of height 1e-11 at 330 K over 250..400 K in 1 K steps, 151 points. At 250 K
// the exponent is -(80²)/200 = -32, so the ends fall near 1.3e-25.
tsc::analysis::MeasuredCurve Curve() {
    tsc::analysis::MeasuredCurve curve;
    for (int t = 250; t <= 400; ++t) {
        curve.T.push_back(t);
        curve.I.push_back(1e-11 * std::exp(-(t - 330.0) * (t - 330.0) / 200.0));
    }
    return curve;
}

// A fit that agrees with the curve by construction: fitted is 98 % and the residual 2 % of each
// measured value, so the largest residual is 2e-13. Each of the `peaks` components is a copy of
// the fitted curve.
tsc::analysis::FitResult ResultOf(const tsc::analysis::MeasuredCurve& curve, int peaks) {
    tsc::analysis::FitResult result;
    result.T = curve.T;
    result.measured = curve.I;
    for (double i : curve.I) {
        result.fitted.push_back(0.98 * i);
        result.residual.push_back(0.02 * i);
    }
    result.peaks.resize(static_cast<std::size_t>(peaks));
    result.components.assign(static_cast<std::size_t>(peaks), result.fitted);
    return result;
}

// Three curves of one sample, each with its own temperatures and height, so
// that each axis's range is set by a different curve.
std::vector<tsc::analysis::MeasuredCurve> ThreeCurves() {
    // Extremes: temperatures run from 300 (first curve) to 360 (third), and values from 1 to 9,
    // the 9 being the second curve's.
    std::vector<tsc::analysis::MeasuredCurve> curves(3);
    curves[0].T = {300, 310, 320};
    curves[0].I = {1, 3, 2};
    curves[1].T = {320, 330, 340, 350};
    curves[1].I = {2, 9, 4, 1};
    curves[2].T = {340, 360};
    curves[2].I = {5, 6};
    return curves;
}

// Addresses into `curves`, which must outlive every use of the returned pointers.
std::vector<const tsc::analysis::MeasuredCurve*> Pointers(
    const std::vector<tsc::analysis::MeasuredCurve>& curves) {
    std::vector<const tsc::analysis::MeasuredCurve*> pointers;
    for (const auto& curve : curves)
        pointers.push_back(&curve);
    return pointers;
}

// One legend name per curve of ThreeCurves, in the same order, so the slots can compare
// LegendNames() with this list directly.
const QStringList kNames = {"a.csv (1 K/min)", "b.csv (2 K/min)", "c.csv (5 K/min)"};

// A fit over ThreeCurves: the second curve's fitted maximum (12) lies above
// every measured point and the third curve's residual (−5) is the largest.
tsc::analysis::GlobalFitResult GlobalResultOf(
    const std::vector<tsc::analysis::MeasuredCurve>& curves) {
    // Every curve gets fitted = measured + 0.5 and a residual of -0.5 throughout, with two
    // components equal to its fit.
    tsc::analysis::GlobalFitResult result;
    result.peaks.resize(2);
    for (const auto& measured : curves) {
        tsc::analysis::GlobalCurveResult curve;
        curve.T = measured.T;
        curve.measured = measured.I;
        for (double i : measured.I) {
            curve.fitted.push_back(i + 0.5);
            curve.residual.push_back(-0.5);
        }
        curve.components.assign(2, curve.fitted);
        result.curves.push_back(curve);
    }
    // These overrides set the extremes. The fitted 12 lies above the measured maximum of 9.
    // Against the uniform -0.5, the -3 and -5 make the third curve's first residual the largest in
    // size, so the symmetric strip must reach past ±5.
    result.curves[1].fitted[1] = 12;
    result.curves[1].residual[1] = -3;
    result.curves[2].residual[0] = -5;
    return result;
}

// Reads the stored points in container order, which is by key; comparing with a curve's T works
// because each T here rises.
QVector<double> Keys(const QCPGraph* graph) {
    QVector<double> keys;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        keys << it->key;
    return keys;
}

QVector<double> Values(const QCPGraph* graph) {
    QVector<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values << it->value;
    return values;
}

// Converts to QVector so that QCOMPARE can set it against the results of Keys and Values.
QVector<double> ToVector(const std::vector<double>& values) {
    return QVector<double>(values.begin(), values.end());
}

}  // namespace

class FitChartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Exposure gives the axis rects pixel sizes, which ZoomTo and the mouse events of
    // ChooseFromMenu need.
    void init() {
        m_chart = std::make_unique<FitChart>();
        m_chart->resize(720, 540);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
    }
    // Destroys the chart after each slot, so no range, scale or graph carries over.
    void cleanup() { m_chart.reset(); }

    void aNewResultReplacesTheComponentsAndANewCurveTheResult() {
        const auto curve = Curve();
        m_chart->SetCurve(curve);
        m_chart->SetResult(ResultOf(curve, 3));
        // The second result replaces the first; had the three components stayed, there would be 3
        // + 3 graphs.
        m_chart->SetResult(ResultOf(curve, 2));
        QCOMPARE(m_chart->ComponentGraphs().size(), 2);
        // Three fixed graphs, plus one per component.
        QCOMPARE(m_chart->graphCount(), 3 + 2);
        QVERIFY(m_chart->ComponentGraphs()[0]->pen().color() !=
                m_chart->ComponentGraphs()[1]->pen().color());
        // Measured, total and the peaks are in the legend; the residuals are not.
        QCOMPARE(m_chart->legend->itemCount(), 4);

        // Setting the curve again drops the result: the components go, the total stays but empty,
        // and the measured graph keeps its 151 points.
        m_chart->SetCurve(curve);
        QCOMPARE(m_chart->graphCount(), 3);
        QCOMPARE(m_chart->TotalGraph()->dataCount(), 0);
        QCOMPARE(m_chart->MeasuredGraph()->dataCount(), 151);
    }

    // The fault mended: before any fit the legend named a fit that was not drawn.
    void theLegendNamesTheFitOnlyWhileThereIsOne() {
        const auto curve = Curve();
        m_chart->SetCurve(curve);
        QCOMPARE(LegendNames(), QStringList{"測定値"});
        m_chart->SetResult(ResultOf(curve, 2));
        QCOMPARE(LegendNames(), QStringList({"測定値", "フィット (合計)", "ピーク1", "ピーク2"}));
        // ClearResult keeps the curve and takes the fit's entries out of the legend again.
        m_chart->ClearResult();
        QCOMPARE(LegendNames(), QStringList{"測定値"});
    }

    // The menu's 対数目盛, as on the result chart: the signal axis turns
    // logarithmic over the positive values; the residual strip stays linear.
    void theMenuMakesTheSignalAxisLogarithmic() {
        // A zero and a negative value at the cool end, which a logarithmic axis cannot place. The
        // range must pass over them yet reach the smallest positive point, about 6e-25 at 252 K.
        auto curve = Curve();
        curve.I[0] = 0;
        curve.I[1] = -1e-13;
        m_chart->SetCurve(curve);
        m_chart->SetResult(ResultOf(curve, 1));
        QCOMPARE(m_chart->Scale(), tsc::CurrentScale::Linear);
        ChooseFromMenu(QStringLiteral("対数目盛"));
        QCOMPARE(m_chart->Scale(), tsc::CurrentScale::Logarithmic);
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
        m_chart->replot();
        const QCPRange y = m_chart->yAxis->range();
        QVERIFY2(y.lower > 0 && y.lower < curve.I[2] && y.upper > 1e-11,
                 qPrintable(QStringLiteral("%1 %2").arg(y.lower).arg(y.upper)));
        QCOMPARE(m_chart->ResidualRect()->axis(QCPAxis::atLeft)->scaleType(), QCPAxis::stLinear);

        // The same entry again turns the axis back to linear, and its range now takes in the
        // -1e-13 point.
        ChooseFromMenu(QStringLiteral("対数目盛"));
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLinear);
        m_chart->replot();
        QVERIFY(m_chart->yAxis->range().lower < -1e-13);
    }

    // A 6-peak fit's negligible components ran to 1e-30 and took the log
    // axis with them, squashing the curve into the bottom of the plot; the
    // fit's own tail below the data does not set it either.
    void theLogAxisFollowsTheMeasurementAndTheFitNotTheComponents() {
        // Lifting each point by 1e-14 makes all of them positive. The smallest measured value is
        // then just above 1e-14, at the ends.
        auto curve = Curve();
        for (double& i : curve.I)
            i += 1e-14;
        auto result = ResultOf(curve, 6);
        // Components 1 to 5 drop to about 1e-30 and below; component 0 stays equal to the fit.
        for (std::size_t p = 1; p < result.components.size(); ++p)
            for (double& i : result.components[p])
                i *= 1e-19;
        // A fit without the background runs on far below the measured tail.
        result.fitted.back() = 1e-50;
        m_chart->SetCurve(curve);
        m_chart->SetResult(result);
        ChooseFromMenu(QStringLiteral("対数目盛"));
        m_chart->replot();
        const QCPRange y = m_chart->yAxis->range();
        // The bounds allow about a factor of two below the measured floor of 1e-14 and above the
        // 1e-11 peak. A range sized by the scaled components or by the 1e-50 point would fall far
        // below 5e-15.
        QVERIFY2(y.lower > 5e-15 && y.upper < 2e-11,
                 qPrintable(QStringLiteral("%1 %2").arg(y.lower).arg(y.upper)));
    }

    // The legend stands beside the plot: with 13 peaks it once hid the
    // curve's rise and ran into the residual strip.
    void theLegendNeverCoversThePlot_data() {
        // With the measured and total entries, these give 4, 11 and 15 legend entries.
        QTest::addColumn<int>("peaks");
        QTest::newRow("2 peaks") << 2;
        QTest::newRow("9 peaks") << 9;
        QTest::newRow("13 peaks") << 13;
    }
    void theLegendNeverCoversThePlot() {
        QFETCH(int, peaks);
        const auto curve = Curve();
        m_chart->SetCurve(curve);
        m_chart->SetResult(ResultOf(curve, peaks));
        m_chart->replot();
        QCOMPARE(LegendNames().size(), peaks + 2);
        const QRect legend = m_chart->legend->outerRect();
        // The legend's box must overlap neither the signal plot nor the strip, and must lie wholly
        // inside the widget.
        QVERIFY(!legend.intersects(m_chart->axisRect()->outerRect()));
        QVERIFY(!legend.intersects(m_chart->ResidualRect()->outerRect()));
        QVERIFY(m_chart->rect().contains(legend));
        // Every entry lies inside the legend's own box.
        for (int i = 0; i < m_chart->legend->itemCount(); ++i)
            if (const QCPAbstractLegendItem* entry = m_chart->legend->item(i))
                QVERIFY2(legend.contains(entry->outerRect()), qPrintable(QString::number(i)));
    }

    void theSignalAxisSaysWhatTheFileMeasured() {
        QCOMPARE(m_chart->yAxis->label(), QStringLiteral("信号"));
        m_chart->SetSignalLabel(QStringLiteral("信号 [counts]"));
        QCOMPARE(m_chart->yAxis->label(), QStringLiteral("信号 [counts]"));
    }

    void theStripFollowsTheZoomedTemperatures() {
        const auto curve = Curve();
        m_chart->SetCurve(curve);
        m_chart->SetResult(ResultOf(curve, 1));
        // The residual strip has its own axes, apart from xAxis and yAxis.
        QCPAxis* stripX = m_chart->ResidualRect()->axis(QCPAxis::atBottom);
        QCPAxis* stripY = m_chart->ResidualRect()->axis(QCPAxis::atLeft);
        QVERIFY(m_chart->xAxis->range().lower < 250 && m_chart->xAxis->range().upper > 400);
        QCOMPARE(stripX->range(), m_chart->xAxis->range());
        // The residuals sit symmetric about zero and inside the strip.
        QCOMPARE(stripY->range().lower, -stripY->range().upper);
        // 0.02e-11 is the largest residual, 2 % of the 330 K peak.
        QVERIFY(stripY->range().upper > 0.02e-11);

        const QRect plot = m_chart->axisRect()->rect();
        // The box from the centre to the bottom-right corner selects the right half of the
        // temperatures, so the lower end passes 300 K.
        m_chart->ZoomTo(QRect(plot.center(), plot.bottomRight()));
        QVERIFY(!m_chart->HasAutomaticRanges());
        QVERIFY(m_chart->xAxis->range().lower > 300);
        QCOMPARE(stripX->range(), m_chart->xAxis->range());

        // Undoing the zoom restores the automatic range, and the strip follows it back.
        m_chart->UndoZoom();
        QVERIFY(m_chart->xAxis->range().lower < 250);
        QCOMPARE(stripX->range(), m_chart->xAxis->range());
    }

    void severalCurvesShowTheirPointsEachInItsOwnColour() {
        const auto curves = ThreeCurves();
        // Each of the three curves becomes its own graph, and MeasuredGraph stays empty.
        m_chart->SetCurves(Pointers(curves), kNames);
        QCOMPARE(m_chart->CurveGraphs().size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            const QCPGraph* graph = m_chart->CurveGraphs()[i];
            QCOMPARE(Keys(graph), ToVector(curves[i].T));
            QCOMPARE(Values(graph), ToVector(curves[i].I));
            // Markers only, with no line joining the points.
            QCOMPARE(graph->lineStyle(), QCPGraph::lsNone);
            QCOMPARE(graph->scatterStyle().pen().color(), tsc::CurveColour(i));
        }
        // The file names take the place of the single measured entry in the legend.
        QCOMPARE(LegendNames(), kNames);
        QCOMPARE(m_chart->MeasuredGraph()->dataCount(), 0);

        // The ranges take in the first curve's start, the third's end and the
        // second's maximum.
        m_chart->replot();
        const QCPRange x = m_chart->xAxis->range();
        const QCPRange y = m_chart->yAxis->range();
        // Strict bounds: the automatic ranges reach past 300 and 360 K and past the values 1 and
        // 9.
        QVERIFY2(x.lower < 300 && x.upper > 360, qPrintable(RangeText(x)));
        QVERIFY2(y.lower < 1 && y.upper > 9, qPrintable(RangeText(y)));
    }

    // The page hands over its list of curves however long it is; one curve is
    // the single-curve view users know.
    void oneCurveAmongSeveralLooksAsASingleCurve() {
        const auto curves = ThreeCurves();
        m_chart->SetCurves(Pointers(curves), kNames);
        // A list of one curve: the curve graphs go, and the chart is back to its three fixed
        // graphs with that curve in MeasuredGraph.
        m_chart->SetCurves({&curves[1]}, {kNames[1]});
        QVERIFY(m_chart->CurveGraphs().isEmpty());
        QCOMPARE(m_chart->graphCount(), 3);
        QCOMPARE(Values(m_chart->MeasuredGraph()), ToVector(curves[1].I));
        QCOMPARE(LegendNames(), QStringList{"測定値"});
    }

    void aGlobalFitDrawsEachCurvesLineAndResidualsInItsColour() {
        const auto curves = ThreeCurves();
        const auto result = GlobalResultOf(curves);
        m_chart->SetCurves(Pointers(curves), kNames);
        m_chart->SetGlobalResult(result, kNames);
        QCOMPARE(m_chart->FitGraphs().size(), 3);
        QCOMPARE(m_chart->ResidualGraphs().size(), 3);
        // The global result's components are not drawn as component graphs.
        QVERIFY(m_chart->ComponentGraphs().isEmpty());
        for (qsizetype i = 0; i < 3; ++i) {
            const QColor colour = m_chart->CurveGraphs()[i]->scatterStyle().pen().color();
            const QCPGraph* fit = m_chart->FitGraphs()[i];
            const QCPGraph* residual = m_chart->ResidualGraphs()[i];
            // Each curve's fit line and residuals take the colour of its markers.
            QCOMPARE(fit->pen().color(), colour);
            QCOMPARE(Keys(fit), ToVector(curves[i].T));
            QCOMPARE(Values(fit), ToVector(result.curves[i].fitted));
            QCOMPARE(residual->pen().color(), colour);
            // Residuals are drawn in the strip, against its left axis.
            QCOMPARE(residual->valueAxis(), m_chart->ResidualRect()->axis(QCPAxis::atLeft));
            QCOMPARE(Values(residual), ToVector(result.curves[i].residual));
        }
        // Fit lines and residuals add no legend entries; only the three names show.
        QCOMPARE(LegendNames(), kNames);

        m_chart->replot();
        // 12 is the overridden fitted value, above every measured point, so the range follows the
        // fit lines too.
        QVERIFY2(m_chart->yAxis->range().upper > 12,
                 qPrintable(RangeText(m_chart->yAxis->range())));
        const QCPRange strip = m_chart->ResidualRect()->axis(QCPAxis::atLeft)->range();
        QCOMPARE(strip.lower, -strip.upper);
        // -5 is the largest residual in size, so the symmetric strip reaches past ±5.
        QVERIFY2(strip.upper > 5, qPrintable(RangeText(strip)));

        // Logarithmic, over the positive values of all curves; zoom as before.
        m_chart->SetScale(tsc::CurrentScale::Logarithmic);
        m_chart->replot();
        const QCPRange log = m_chart->yAxis->range();
        // Every value here is positive. The smallest measured value is 1 and the largest fitted
        // value is 12.
        QVERIFY2(log.lower > 0 && log.lower < 1 && log.upper > 12, qPrintable(RangeText(log)));
        const QRect plot = m_chart->axisRect()->rect();
        m_chart->ZoomTo(QRect(plot.center(), plot.bottomRight()));
        // The range centre lies near 330 K, so the right-half zoom moves the lower end past 320.
        QVERIFY(m_chart->xAxis->range().lower > 320);
        QCOMPARE(m_chart->ResidualRect()->axis(QCPAxis::atBottom)->range(),
                 m_chart->xAxis->range());
    }

    void clearingTheGlobalFitLeavesTheCurves() {
        const auto curves = ThreeCurves();
        m_chart->SetCurves(Pointers(curves), kNames);
        m_chart->SetGlobalResult(GlobalResultOf(curves), kNames);
        // ClearResult drops the fit lines and residuals, but the three curve graphs stay.
        m_chart->ClearResult();
        QVERIFY(m_chart->FitGraphs().isEmpty());
        QVERIFY(m_chart->ResidualGraphs().isEmpty());
        // Three fixed graphs plus the three curve graphs.
        QCOMPARE(m_chart->graphCount(), 3 + 3);
        QCOMPARE(m_chart->CurveGraphs().size(), 3);
        QCOMPARE(LegendNames(), kNames);
        m_chart->replot();
        // With no residuals left, the strip's range is -1..1.
        QCOMPARE(m_chart->ResidualRect()->axis(QCPAxis::atLeft)->range(), QCPRange(-1, 1));
    }

    // Without the curves on show (here a single one), the result's own points
    // are the markers.
    void aGlobalFitOverOtherCurvesShowsItsOwnPoints() {
        const auto curves = ThreeCurves();
        // A single curve, then a global result over three other curves.
        m_chart->SetCurve(Curve());
        m_chart->SetGlobalResult(GlobalResultOf(curves), kNames);
        // The result's own measured values become three curve graphs, and the single curve's
        // markers are emptied.
        QCOMPARE(m_chart->MeasuredGraph()->dataCount(), 0);
        QCOMPARE(m_chart->CurveGraphs().size(), 3);
        QCOMPARE(Values(m_chart->CurveGraphs()[2]), ToVector(curves[2].I));
        QCOMPARE(LegendNames(), kNames);
        m_chart->replot();
        // The ranges now follow the result's curves, 300 to 360 K.
        QVERIFY(m_chart->xAxis->range().lower < 300 && m_chart->xAxis->range().upper > 360);
    }

    void aSingleCurveAfterAGlobalFitHasTheSingleFitsLook() {
        const auto curves = ThreeCurves();
        m_chart->SetCurves(Pointers(curves), kNames);
        m_chart->SetGlobalResult(GlobalResultOf(curves), kNames);
        const auto curve = Curve();
        m_chart->SetCurve(curve);
        // Back to one curve with a single fit after a global fit.
        m_chart->SetResult(ResultOf(curve, 1));
        QVERIFY(m_chart->CurveGraphs().isEmpty());
        QVERIFY(m_chart->FitGraphs().isEmpty());
        QVERIFY(m_chart->ResidualGraphs().isEmpty());
        // Three fixed graphs and one component; no curve, fit or residual graph remains.
        QCOMPARE(m_chart->graphCount(), 3 + 1);
        QCOMPARE(m_chart->MeasuredGraph()->scatterStyle().pen().color(), QColor(Qt::black));
        // The same red that CurveColour(0) gives.
        QCOMPARE(m_chart->TotalGraph()->pen().color(), QColor(214, 39, 40));
        QCOMPARE(m_chart->ResidualGraph()->dataCount(), 151);
        QCOMPARE(LegendNames(), QStringList({"測定値", "フィット (合計)", "ピーク1"}));
        // Nothing of the three curves is left in the ranges.
        m_chart->replot();
        QVERIFY(m_chart->xAxis->range().upper > 400);
        // The three curves reached 12, and the single curve peaks at 1e-11. An upper end below
        // 1e-10 shows the three curves no longer count in the ranges.
        QVERIFY(m_chart->yAxis->range().upper < 1e-10);
    }

private:
    // Seventeen significant digits in 'g' form tell any two doubles apart, so a failed bound
    // prints its exact ends.
    static QString RangeText(const QCPRange& range) {
        return QStringLiteral("%1 .. %2").arg(range.lower, 0, 'g', 17).arg(range.upper, 0, 'g', 17);
    }

    // Collects the names of the plottable entries in legend order; legend items of other kinds are
    // skipped.
    QStringList LegendNames() const {
        QStringList names;
        for (int i = 0; i < m_chart->legend->itemCount(); ++i)
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(m_chart->legend->item(i)))
                names << item->plottable()->name();
        return names;
    }

    // Opens the menu with a right click and chooses `entry` once it is shown.
    void ChooseFromMenu(const QString& entry) {
        bool chosen = false;
        // The timer is armed before the click. The check after the release can pass only if the
        // menu runs its own event loop inside the release, so this 100 ms shot fires while the
        // menu is up.
        QTimer::singleShot(100, m_chart.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // No popup is open at that moment, so chosen stays false and the check below fails.
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) {
                    chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(action).center());
                    return;
                }
            }
            // No entry has that text: the menu is closed so the release can return, and the check
            // below fails.
            menu->close();
        });
        const QPoint at = m_chart->axisRect()->rect().center();
        QTest::mousePress(m_chart.get(), Qt::RightButton, {}, at);
        QTest::mouseRelease(m_chart.get(), Qt::RightButton, {}, at);
        // On failure, QVERIFY returns from this helper only; the calling slot goes on with the
        // failure already recorded.
        QVERIFY(chosen);
    }

    std::unique_ptr<FitChart> m_chart;
};

QTEST_MAIN(FitChartTest)
#include "FitChartTest.moc"
