// The chart inside the main window: every run's points reach it through
// AddPoint, it is painted once per run, and the CSV save writes its series in
// the order it draws them.

#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ModalAnswerer.h"
#include "app/simulation/TForm1.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscRun.h"
#include "presentation/charts/ResultChart.h"
#include "presentation/charts/ResultChartSeries.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/numbers/NumberToText.h"

using tsc::TscPoint;
using tsc::app::TForm1;

namespace {

struct Run {
    QString E = "0.8", To = "200", T = "400";
};

void Fill(TForm1& form, const Run& run) {
    form.Edit2->setText(run.E);
    form.Edit7->setText(run.To);
    form.Edit8->setText(run.T);
}

// One run's points computed straight by the core, away from the window.
std::vector<TscPoint> ReferencePoints(const Run& run) {
    struct Collector : tsc::TscRunObserver {
        std::vector<TscPoint> points;
        void OnPoint(const TscPoint& p) override { points.push_back(p); }
        void OnExpOverflow() override {}
    } collector;
    const QString texts[] = {"1", run.E, "1e8", "2", "100", "1e13", run.To, run.T};
    tsc::TscCalculationState state;
    tsc::RunTscCalculation([&](int i) { return texts[i].toStdString(); }, state, collector);
    return collector.points;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class ChartInWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

    void Calculate(const Run& run) {
        Fill(*m_form, run);
        m_form->Button1Click();
    }

private Q_SLOTS:
    void init() {
        tsc::SetLocaleDecimalSeparator('.');
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    void seriesIsTheChartsFirstSeries() {
        QVERIFY(qobject_cast<tsc::ResultChart*>(m_form->Chart1));
        QCOMPARE(m_form->Chart1->objectName(), QStringLiteral("Chart1"));
        QCOMPARE(m_form->Series1, m_form->Chart1->Series(0));
        QCOMPARE(m_form->Series1->objectName(), QStringLiteral("Series1"));
    }

    // The whole run appears at once, after the handler has returned.
    void aRunIsPaintedOnceAfterItEnds() {
        m_form->e->setCurrentWidget(m_form->TabSheet2);
        QTest::qWait(20);
        QSignalSpy paints(m_form->Chart1, &QCustomPlot::afterReplot);
        Calculate({});
        QCOMPARE(paints.count(), 0);
        QVERIFY(m_form->Chart1->IsRepaintPending());
        QTest::qWait(20);
        QCOMPARE(paints.count(), 1);

        const std::vector<TscPoint> expected = ReferencePoints({});
        const tsc::ResultSeries& points = m_form->Series1->Points();
        QCOMPARE(points.Count(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(points.X(i), expected[i].T);
            QCOMPARE(points.Y(i), expected[i].I);
        }
        QCOMPARE(m_form->Chart1->xAxis->range(), QCPRange(200, 400));
    }

    // The exponential's report box lets the chart paint the points so far; the
    // overflowed currents (+inf from 319 K on) are kept but not drawn.
    void anOverflowBoxShowsThePointsSoFar() {
        m_form->e->setCurrentWidget(m_form->TabSheet2);
        QTest::qWait(20);
        QSignalSpy paints(m_form->Chart1, &QCustomPlot::afterReplot);
        int paintsAtFirstBox = -1;
        int drawnAtFirstBox = -1;
        ModalAnswerer answerer;
        answerer.Then([&](QWidget* box) {
            paintsAtFirstBox = static_cast<int>(paints.count());
            drawnAtFirstBox = m_form->Series1->Curve()->dataCount();
            ModalAnswerer::Click(QMessageBox::Ok)(box);
        });
        m_form->Edit3->setText(QStringLiteral("1e13"));
        m_form->Edit4->setText(QStringLiteral("-2"));
        Calculate({});
        QTest::qWait(20);

        QCOMPARE(answerer.count(), 82);
        QVERIFY(paintsAtFirstBox >= 1);
        QCOMPARE(drawnAtFirstBox, 119);  // 200 K to 318 K
        QCOMPARE(m_form->Series1->Points().Count(), std::size_t{201});
        QVERIFY(std::isinf(m_form->Series1->Points().Y(200)));
        QCOMPARE(m_form->Series1->Curve()->dataCount(), 119);
        QCOMPARE(m_form->Chart1->xAxis->range(), QCPRange(200, 318));
    }

    // The fault mended: this run's currents pass 1e250 A before they overflow,
    // and the axis used to keep its old range while the curve left the plot.
    void hugeCurrentsOfARunAreOnTheChart() {
        m_form->e->setCurrentWidget(m_form->TabSheet2);
        ModalAnswerer answerer;  // OK to every overflow report
        m_form->Edit3->setText(QStringLiteral("1e13"));
        m_form->Edit4->setText(QStringLiteral("-2"));
        Calculate({});
        QTest::qWait(20);

        const tsc::ResultSeries& points = m_form->Series1->Points();
        double largest = 0;
        for (std::size_t i = 0; i < points.Count(); ++i) {
            if (std::isfinite(points.Y(i)))
                largest = std::max(largest, points.Y(i));
        }
        QVERIFY(largest > 1e250);
        const int exponent = m_form->Chart1->CurrentExponent();
        QCOMPARE(m_form->Chart1->yAxis->range().upper, tsc::ShownValue(largest, exponent));
        const QString top = QString::fromStdString(
            tsc::NumberToText(m_form->Chart1->yAxis->tickVector().last(), '.', exponent));
        QCOMPARE(m_form->Chart1->yAxis->tickVectorLabels().last(), top);
        QVERIFY2(top.contains(QStringLiteral("E3")) || top.contains(QStringLiteral("E2")),
                 qPrintable(top));
    }

    // Runs half a kelvin apart, a run below and the first run again: the file
    // holds the points exactly in the chart's order.
    void csvWritesTheSeriesInItsOrder() {
        const Run first{"0.8", "200", "202"};
        const Run halfAbove{"0.75", "200.5", "202"};
        const Run below{"0.8", "100", "101"};
        const std::vector<TscPoint> a = ReferencePoints(first);
        const std::vector<TscPoint> b = ReferencePoints(halfAbove);
        const std::vector<TscPoint> c = ReferencePoints(below);
        for (const Run& run : {first, halfAbove, below, first})
            Calculate(run);

        const std::vector<TscPoint> order = {c[0], c[1], a[0], a[0], b[0],
                                             a[1], a[1], b[1], a[2], a[2]};
        std::string expected = std::string(tsc::kCsvHeader) + "\n";
        for (const TscPoint& p : order)
            expected += tsc::FormatCsvRow(p) + "\n";

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("series.csv"));
        ModalAnswerer answerer;
        answerer.Then(ModalAnswerer::Save(path));
        m_form->Button2Click();
        QCOMPARE(ReadFile(path), QByteArray::fromStdString(expected));
    }
};

QTEST_MAIN(ChartInWindowTest)
#include "ChartInWindowTest.moc"
