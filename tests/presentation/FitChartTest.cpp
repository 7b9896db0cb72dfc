/*
 * Drives a shown FitChart through Qt Test, with a fresh 720×540 window for each slot. The slots
 * feed it the Gaussian curve from Curve and a synthetic fit from ResultOf, then check the graphs,
 * legend entries, axis scales and ranges that follow. SetResult adds a total, residuals and one
 * graph per component on top of the measured curve. A new SetCurve or ClearResult takes the fit
 * away again. The scale switch goes through the right-click menu with real mouse events, so each
 * slot needs an exposed window.
 */
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "presentation/FitChart.h"

using tsc::FitChart;

namespace {

// One Gaussian peak of height 1e-11 at 330 K over 250..400 K in 1 K steps, so 151 points. At 250 K
// the exponent is -(80²)/200 = -32, so the ends fall near 1.3e-25.
tsc::analysis::MeasuredCurve Curve() {
    tsc::analysis::MeasuredCurve curve;
    for (int t = 250; t <= 400; ++t) {
        curve.T.push_back(t);
        curve.I.push_back(1e-11 * std::exp(-(t - 330.0) * (t - 330.0) / 200.0));
    }
    return curve;
}

// Gives a fit that agrees with the curve by construction: the fitted value is 98 % and the
// residual 2 % of each measured value, so the largest residual is 2e-13 at 330 K. Each of the
// `peaks` components is a copy of the fitted curve.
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

}  // namespace

class FitChartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window must be exposed so that the axis rects have pixel sizes for ZoomTo and for the
    // mouse events of ChooseFromMenu.
    void init() {
        m_chart = std::make_unique<FitChart>();
        m_chart->resize(720, 540);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
    }
    // Destroys the chart after each slot, so no range, scale or graph carries over to the next.
    void cleanup() { m_chart.reset(); }

    void aNewResultReplacesTheComponentsAndANewCurveTheResult() {
        const auto curve = Curve();
        m_chart->SetCurve(curve);
        m_chart->SetResult(ResultOf(curve, 3));
        // The second result replaces the first; had the three components stayed, there would be 3
        // + 3 graphs.
        m_chart->SetResult(ResultOf(curve, 2));
        QCOMPARE(m_chart->ComponentGraphs().size(), 2);
        // Three fixed graphs whatever the result, plus one per component.
        QCOMPARE(m_chart->graphCount(), 3 + 2);
        QVERIFY(m_chart->ComponentGraphs()[0]->pen().color() !=
                m_chart->ComponentGraphs()[1]->pen().color());
        // Measured, total and the peaks are in the legend; the residuals are not.
        QCOMPARE(m_chart->legend->itemCount(), 4);

        // Setting the curve again drops the result: the component graphs go, the total graph stays
        // but empty, and the measured graph keeps its 151 points.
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
        // range must pass over them and still reach down to the smallest positive point, about
        // 6e-25 at 252 K.
        auto curve = Curve();
        curve.I[0] = 0;
        curve.I[1] = -1e-13;
        m_chart->SetCurve(curve);
        m_chart->SetResult(ResultOf(curve, 1));
        QCOMPARE(m_chart->Scale(), tsc::CurrentScale::Linear);
        // Chosen through the right-click menu as a user would, so the menu entry and Scale() are
        // checked together.
        ChooseFromMenu(QStringLiteral("対数目盛"));
        QCOMPARE(m_chart->Scale(), tsc::CurrentScale::Logarithmic);
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
        m_chart->replot();
        const QCPRange y = m_chart->yAxis->range();
        QVERIFY2(y.lower > 0 && y.lower < curve.I[2] && y.upper > 1e-11,
                 qPrintable(QStringLiteral("%1 %2").arg(y.lower).arg(y.upper)));
        QCOMPARE(m_chart->ResidualRect()->axis(QCPAxis::atLeft)->scaleType(), QCPAxis::stLinear);

        // The same entry again turns the axis back to linear, whose range now takes in the -1e-13
        // point.
        ChooseFromMenu(QStringLiteral("対数目盛"));
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLinear);
        m_chart->replot();
        QVERIFY(m_chart->yAxis->range().lower < -1e-13);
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
        // The residual strip has its own axes, apart from xAxis and yAxis; both are checked
        // against the main plot below.
        QCPAxis* stripX = m_chart->ResidualRect()->axis(QCPAxis::atBottom);
        QCPAxis* stripY = m_chart->ResidualRect()->axis(QCPAxis::atLeft);
        // The automatic temperature range reaches past both ends of the data.
        QVERIFY(m_chart->xAxis->range().lower < 250 && m_chart->xAxis->range().upper > 400);
        QCOMPARE(stripX->range(), m_chart->xAxis->range());
        // The residuals sit symmetric about zero and inside the strip.
        QCOMPARE(stripY->range().lower, -stripY->range().upper);
        // 0.02e-11 is the largest residual, 2 % of the peak at 330 K, so the strip must reach
        // beyond it.
        QVERIFY(stripY->range().upper > 0.02e-11);

        const QRect plot = m_chart->axisRect()->rect();
        // A drag box from the plot's centre to its bottom-right corner selects the right half of
        // the temperatures, so the lower end moves above 300 K.
        m_chart->ZoomTo(QRect(plot.center(), plot.bottomRight()));
        QVERIFY(!m_chart->HasAutomaticRanges());
        QVERIFY(m_chart->xAxis->range().lower > 300);
        QCOMPARE(stripX->range(), m_chart->xAxis->range());

        // Undoing the zoom brings back the full automatic range, and the strip follows it back as
        // well.
        m_chart->UndoZoom();
        QVERIFY(m_chart->xAxis->range().lower < 250);
        QCOMPARE(stripX->range(), m_chart->xAxis->range());
    }

private:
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
        // menu runs its own event loop inside the release, so that this 100 ms shot fires while
        // the menu is up. Tying it to the chart drops it if the chart is destroyed first.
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
