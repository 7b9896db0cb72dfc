#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

#include "core/LocaleDecimalSeparator.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/charts/ResultChart.h"
#include "presentation/charts/ResultChartSeries.h"

using tsc::ResultChart;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A current curve of the size a default run gives (about 1e-20 to 1e-11 A).
double Current(double t) {
    return 1e-11 * std::exp(-(t - 330) * (t - 330) / 800.0);
}

void AddRun(ResultChart& chart, double from, double to, double scale = 1) {
    for (double t = from; t <= to; t += 1)
        chart.Series(0)->Add(t, scale * Current(t));
}

// One field of every point of the drawn polyline, in its order.
QVector<double> Curve(const ResultChart& chart, double QCPCurveData::*field) {
    QVector<double> values;
    const auto data = chart.Series(0)->Curve()->data();
    for (auto it = data->constBegin(); it != data->constEnd(); ++it)
        values.append((*it).*field);
    return values;
}

QVector<double> CurveKeys(const ResultChart& chart) {
    return Curve(chart, &QCPCurveData::key);
}

// Opens the chart's menu with a right click and hands it to `use` once shown.
void WithMenu(ResultChart& chart, const std::function<void(QMenu*)>& use) {
    bool shown = false;
    QTimer::singleShot(100, &chart, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            use(menu);
        }
    });
    const QPoint at = chart.axisRect()->rect().center();
    QTest::mousePress(&chart, Qt::RightButton, {}, at);
    QTest::mouseRelease(&chart, Qt::RightButton, {}, at);
    QVERIFY(shown);
}

QAction* MenuAction(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void ToggleLogScale(ResultChart& chart) {
    WithMenu(chart, [](QMenu* menu) {
        QAction* action = MenuAction(menu, QStringLiteral("対数目盛"));
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
}

}  // namespace

class ResultChartTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ResultChart> m_chart;

    void PaintNow() { QTest::qWait(20); }

private Q_SLOTS:
    void init() {
        tsc::SetLocaleDecimalSeparator('.');
        m_chart = std::make_unique<ResultChart>();
        m_chart->resize(441, 417);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
        PaintNow();
    }

    void cleanup() { m_chart.reset(); }

    void showsTheTextsOfTheChart() {
        auto* title = qobject_cast<QCPTextElement*>(m_chart->plotLayout()->element(0, 0));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("TChart"));
        QCOMPARE(title->textColor(), QColor(Qt::blue));
        QCOMPARE(m_chart->xAxis->label(), QStringLiteral("温度 [K]"));
        QCOMPARE(m_chart->yAxis->label(), QString::fromUtf8("熱刺激放出電流 [A]\u3000"));
        QCOMPARE(m_chart->yAxis->tickLabelFont().pixelSize(), 12);
        QCOMPARE(m_chart->SeriesCount(), 1);
        QCOMPARE(m_chart->plottableCount(), 1);
        QCOMPARE(m_chart->Series(0)->objectName(), QStringLiteral("Series1"));
        QCOMPARE(m_chart->Series(0)->Curve()->pen().color(), QColor(Qt::red));
        QVERIFY(!m_chart->legend->visible());
    }

    // However many points a run adds, the chart is painted once, after the run.
    void aRunIsPaintedOnceAfterItReturns() {
        QSignalSpy paints(m_chart.get(), &QCustomPlot::afterReplot);
        AddRun(*m_chart, 200, 400);
        QVERIFY(m_chart->IsRepaintPending());
        QCOMPARE(paints.count(), 0);
        QVERIFY(CurveKeys(*m_chart).isEmpty());

        PaintNow();
        QCOMPARE(paints.count(), 1);
        QVERIFY(!m_chart->IsRepaintPending());
        QCOMPARE(CurveKeys(*m_chart).size(), 201);
        QCOMPARE(m_chart->xAxis->range().lower, 200.0);
        QCOMPARE(m_chart->xAxis->range().upper, 400.0);
        QCOMPARE(m_chart->yAxis->range().lower, Current(200));
        QCOMPARE(m_chart->yAxis->range().upper, Current(330));

        PaintNow();
        QCOMPARE(paints.count(), 1);
    }

    // A second run among the first redraws the line in the series' order.
    void theLineFollowsTheSeriesOrder() {
        AddRun(*m_chart, 200, 205);
        PaintNow();
        AddRun(*m_chart, 200.5, 203.5, 2);  // inserted among the first run
        AddRun(*m_chart, 100, 101);         // in front
        AddRun(*m_chart, 300, 301);         // appended
        PaintNow();
        const tsc::ResultSeries& points = m_chart->Series(0)->Points();
        QVector<double> expected;
        for (std::size_t i = 0; i < points.Count(); ++i)
            expected.append(points.X(i));
        QCOMPARE(CurveKeys(*m_chart), expected);
        QCOMPARE(expected.front(), 100.0);
        QCOMPARE(expected[3], 200.5);
    }

    void emptyAndZeroRangesAreCentred() {
        QCOMPARE(m_chart->xAxis->range(), QCPRange(-1, 1));
        QCOMPARE(m_chart->yAxis->range(), QCPRange(-1, 1));
        m_chart->Series(0)->Add(300, 2e-20);
        PaintNow();
        QCOMPARE(m_chart->xAxis->range(), QCPRange(270, 330));
        QCOMPARE(m_chart->yAxis->range(), QCPRange(1.8e-20, 2.2e-20));
    }

    // Overflowed currents are kept but neither drawn nor counted in the ranges;
    // the line joins the finite points around them.
    void infiniteCurrentsAreLeftOut() {
        m_chart->Series(0)->Add(200, 1e-20);
        m_chart->Series(0)->Add(201, kInf);
        m_chart->Series(0)->Add(202, 3e-20);
        m_chart->Series(0)->Add(203, kInf);
        PaintNow();
        QCOMPARE(m_chart->Series(0)->Points().Count(), std::size_t{4});
        QCOMPARE(CurveKeys(*m_chart), (QVector<double>{200, 202}));
        QCOMPARE(m_chart->xAxis->range(), QCPRange(200, 202));
        QCOMPARE(m_chart->yAxis->range(), QCPRange(1e-20, 3e-20));
        // Painting a chart of nothing but infinities neither fails nor stalls.
        for (double t = 300; t < 1300; t += 1)
            m_chart->Series(0)->Add(t, kInf);
        PaintNow();
        QCOMPARE(CurveKeys(*m_chart).size(), 2);
    }

    // The fault mended: small currents get the listing's number form, not "0".
    void smallCurrentsAreLabelledReadably() {
        AddRun(*m_chart, 200, 400);
        PaintNow();
        const QVector<double> ticks = m_chart->yAxis->tickVector();
        const QVector<QString> labels = m_chart->yAxis->tickVectorLabels();
        QVERIFY(ticks.size() >= 3);
        QCOMPARE(labels.size(), ticks.size());
        for (int i = 0; i < ticks.size(); ++i) {
            if (ticks[i] != 0)
                QVERIFY2(labels[i].contains(QLatin1Char('E')), qPrintable(labels[i]));
        }
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        const QVector<QString> temperatures = m_chart->xAxis->tickVectorLabels();
        QVERIFY(temperatures.contains(QStringLiteral("300")));
    }

    void zoomHoldsTheRangesUntilUndone() {
        AddRun(*m_chart, 200, 400);
        PaintNow();
        const QRect plot = m_chart->axisRect()->rect();
        // Left drag towards the bottom right: zoom into the rectangle.
        const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
        const QPoint to = plot.center();
        QTest::mousePress(m_chart.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(m_chart.get(), to);
        QTest::mouseRelease(m_chart.get(), Qt::LeftButton, {}, to);
        QVERIFY(!m_chart->HasAutomaticRanges());
        const QCPRange zoomedX = m_chart->xAxis->range();
        const QCPRange zoomedY = m_chart->yAxis->range();
        QVERIFY(zoomedX.lower > 200 && zoomedX.upper < 400);

        for (double t = 500; t <= 600; t += 1)
            m_chart->Series(0)->Add(t, 1e-9);
        PaintNow();
        QCOMPARE(m_chart->xAxis->range(), zoomedX);
        QCOMPARE(m_chart->yAxis->range(), zoomedY);

        // Left drag towards the top left: automatic ranges over all points again.
        QTest::mousePress(m_chart.get(), Qt::LeftButton, {}, to);
        QTest::mouseMove(m_chart.get(), from);
        QTest::mouseRelease(m_chart.get(), Qt::LeftButton, {}, from);
        PaintNow();
        QVERIFY(m_chart->HasAutomaticRanges());
        QCOMPARE(m_chart->xAxis->range(), QCPRange(200, 600));
        QCOMPARE(m_chart->yAxis->range().upper, 1e-9);
    }

    void rightDragScrollsAndFixesTheRanges() {
        AddRun(*m_chart, 200, 400);
        PaintNow();
        const QPoint start = m_chart->axisRect()->rect().center();
        QTest::mousePress(m_chart.get(), Qt::RightButton, {}, start);
        QTest::mouseMove(m_chart.get(), start + QPoint(40, 0));
        QTest::mouseRelease(m_chart.get(), Qt::RightButton, {}, start + QPoint(40, 0));
        PaintNow();
        QVERIFY(!m_chart->HasAutomaticRanges());
        const QCPRange x = m_chart->xAxis->range();
        QVERIFY(x.lower < 200);  // content moved right: smaller temperatures come into view
        QVERIFY(qFuzzyCompare(x.size(), 200.0));
        AddRun(*m_chart, 401, 450);
        PaintNow();
        QCOMPARE(m_chart->xAxis->range(), x);
    }

    void rightClickOffersToSaveThePictureAndALogScale() {
        QStringList offered;
        bool logCheckable = false;
        bool logChecked = true;
        WithMenu(*m_chart, [&](QMenu* menu) {
            for (const QAction* action : menu->actions())
                offered << action->text();
            if (const QAction* log = MenuAction(menu, QStringLiteral("対数目盛"))) {
                logCheckable = log->isCheckable();
                logChecked = log->isChecked();
            }
            menu->close();
        });
        QCOMPARE(offered, (QStringList{QStringLiteral("画像を保存…"), QStringLiteral("対数目盛")}));
        QVERIFY(logCheckable);
        QVERIFY(!logChecked);
    }

    // The menu's save follows the program's save rule: a name without an
    // extension is saved as the chosen type, with its extension; the dialog
    // comes back with that type.
    void theMenusSaveTakesTheChosenTypeAndItsExtension() {
        AddRun(*m_chart, 200, 400);
        QTemporaryDir dir;
        QStringList filtersSeen;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            filtersSeen << dialog->selectedNameFilter();
            if (filtersSeen.size() == 1) {
                dialog->selectNameFilter(QStringLiteral("PDF 文書 (*.pdf)"));
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(dir.filePath(QStringLiteral("curve")));
                static_cast<QDialog*>(dialog)->accept();  // protected in QFileDialog
            } else {
                dialog->reject();
            }
        });
        answer.start(5);
        for (int save = 0; save < 2; ++save) {
            WithMenu(*m_chart, [](QMenu* menu) {
                QAction* action = MenuAction(menu, QStringLiteral("画像を保存…"));
                QVERIFY(action);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            });
        }
        QFile pdf(dir.filePath(QStringLiteral("curve.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QCOMPARE(filtersSeen, (QStringList{QStringLiteral("PNG 画像 (*.png)"),
                                           QStringLiteral("PDF 文書 (*.pdf)")}));
    }

    // Decades on the current axis, labelled in the listing's form; zero and
    // negative currents are left out of the line; later runs keep the scale.
    void logScaleFromTheMenuHoldsForLaterRuns() {
        AddRun(*m_chart, 200, 400);
        m_chart->Series(0)->Add(401, 0);
        m_chart->Series(0)->Add(402, -1e-12);
        PaintNow();
        QCOMPARE(CurveKeys(*m_chart).size(), 203);

        ToggleLogScale(*m_chart);
        PaintNow();
        QCOMPARE(m_chart->Scale(), tsc::CurrentScale::Logarithmic);
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
        QCOMPARE(CurveKeys(*m_chart).size(), 201);
        QCOMPARE(m_chart->xAxis->range(), QCPRange(200, 400));
        QCOMPARE(m_chart->yAxis->range(), QCPRange(Current(200), Current(330)));
        const QVector<QString> labels = m_chart->yAxis->tickVectorLabels();
        QVERIFY(labels.size() >= 3);
        for (const QString& label : labels)
            QVERIFY2(QRegularExpression(QStringLiteral("^1E-[12][0-9]$")).match(label).hasMatch(),
                     qPrintable(label));

        AddRun(*m_chart, 200, 400, 1e3);
        PaintNow();
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
        QCOMPARE(m_chart->yAxis->range().upper, 1e3 * Current(330));
        bool checked = false;
        WithMenu(*m_chart, [&](QMenu* menu) {
            checked = MenuAction(menu, QStringLiteral("対数目盛"))->isChecked();
            menu->close();
        });
        QVERIFY(checked);

        ToggleLogScale(*m_chart);
        PaintNow();
        QCOMPARE(m_chart->yAxis->scaleType(), QCPAxis::stLinear);
        QCOMPARE(CurveKeys(*m_chart).size(), 203 + 201);
        QCOMPARE(m_chart->yAxis->range().lower, -1e-12);
    }

    // Less than a decade holds no power of ten: evenly spaced ticks label it.
    void aLogAxisWithinADecadeIsLabelled() {
        for (double t = 200; t <= 260; t += 1)
            m_chart->Series(0)->Add(t, t * 1e-14);  // 2E-12 to 2.6E-12
        m_chart->SetScale(tsc::CurrentScale::Logarithmic);
        PaintNow();
        const QCPRange shown = m_chart->yAxis->range();
        QVector<QString> labels;
        const QVector<double> ticks = m_chart->yAxis->tickVector();
        for (int i = 0; i < ticks.size(); ++i) {
            if (shown.contains(ticks[i]))
                labels.append(m_chart->yAxis->tickVectorLabels()[i]);
        }
        QVERIFY2(labels.size() >= 2, qPrintable(labels.join(' ')));
        for (const QString& label : labels)
            QVERIFY2(
                label.startsWith(QStringLiteral("2")) && label.endsWith(QStringLiteral("E-12")),
                qPrintable(label));
    }

    // Scrolling a logarithmic axis moves it by decades: the ratio of its ends
    // holds. Switching the scale brings back the automatic ranges.
    void scrollingALogAxisKeepsItsDecades() {
        AddRun(*m_chart, 200, 400);
        m_chart->SetScale(tsc::CurrentScale::Logarithmic);
        PaintNow();
        const QCPRange before = m_chart->yAxis->range();
        m_chart->ScrollBy(QPoint(0, 40));  // content down: larger currents come into view
        PaintNow();
        const QCPRange after = m_chart->yAxis->range();
        QVERIFY(after.lower > before.lower);
        QVERIFY(qFuzzyCompare(after.upper / after.lower, before.upper / before.lower));
        QVERIFY(!m_chart->HasAutomaticRanges());
        m_chart->SetScale(tsc::CurrentScale::Linear);
        QVERIFY(m_chart->HasAutomaticRanges());
        QCOMPARE(m_chart->yAxis->range(), QCPRange(Current(200), Current(330)));
    }

    // The fault mended: beyond about 1e250 A the axis kept its old range and
    // the curve left the plot. Now the plot is shown I / 10^exponent and the
    // labels give the true currents.
    void hugeCurrentsAreDrawnWithTrueLabels() {
        AddRun(*m_chart, 200, 400);
        PaintNow();
        AddRun(*m_chart, 401, 450, 1e308);  // about 2e294 A at 401 K
        PaintNow();
        const double largest = 1e308 * Current(401);
        QCOMPARE(m_chart->CurrentExponent(), 294);
        const QCPRange shown = m_chart->yAxis->range();
        QCOMPARE(shown.upper, tsc::ShownValue(largest, 294));
        // On the plot to far below a pixel (its bottom moved up by 1e-300 of it).
        const double slack = shown.size() * 1e-9;
        for (const double value : Curve(*m_chart, &QCPCurveData::value)) {
            QVERIFY2(value >= shown.lower - slack && value <= shown.upper + slack,
                     qPrintable(QString::number(value)));
        }
        const QVector<double> ticks = m_chart->yAxis->tickVector();
        const QVector<QString> labels = m_chart->yAxis->tickVectorLabels();
        QVERIFY(ticks.size() >= 3);
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(labels[i], QString::fromStdString(tsc::NumberToText(ticks[i], '.', 294)));
        QVERIFY2(labels.contains(QStringLiteral("1E294")), qPrintable(labels.join(' ')));
        QCOMPARE(m_chart->Notice(), QString());
    }

    // More decades than a logarithmic axis can hold: the top ones are drawn,
    // and the chart says that the smallest currents are not.
    void tooManyDecadesAreSaidOnTheChart() {
        m_chart->Series(0)->Add(200, 1e-200);
        m_chart->Series(0)->Add(201, 1e200);
        PaintNow();
        QCOMPARE(m_chart->Notice(), QString());
        const int plotTop = m_chart->axisRect()->outerRect().top();
        m_chart->SetScale(tsc::CurrentScale::Logarithmic);
        PaintNow();
        QCOMPARE(m_chart->Notice(),
                 QStringLiteral("電流の範囲が広すぎるため、小さい電流は描いていません"));
        QVERIFY(m_chart->yAxis->range().upper == tsc::ShownValue(1e200, 200));
        // The note is read above the plot, where no curve can cross it, and
        // under the title.
        const QRect note = m_chart->NoticeRect();
        const QRect plot = m_chart->axisRect()->outerRect();
        QVERIFY(!note.isEmpty());
        QVERIFY2(note.bottom() < plot.top(),
                 qPrintable(QStringLiteral("%1 %2").arg(note.bottom()).arg(plot.top())));
        QVERIFY(note.top() > m_chart->plotLayout()->element(0, 0)->outerRect().bottom());
        QVERIFY(note.width() >=
                QFontMetrics(m_chart->yAxis->labelFont()).horizontalAdvance(m_chart->Notice()));
        m_chart->SetScale(tsc::CurrentScale::Linear);
        PaintNow();
        QCOMPARE(m_chart->Notice(), QString());
        // Without the note the plot takes its room back.
        QCOMPARE(m_chart->axisRect()->outerRect().top(), plotTop);
    }

    void savesPngAndPdf() {
        AddRun(*m_chart, 200, 400);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("curve.png"));
        const QString pdf = dir.filePath(QStringLiteral("curve.PDF"));
        QCOMPARE(m_chart->SaveImage(png, ResultChart::ImageFormat::Png), QString());
        QCOMPARE(m_chart->SaveImage(pdf, ResultChart::ImageFormat::Pdf), QString());
        QFile pngFile(png);
        QVERIFY(pngFile.open(QIODevice::ReadOnly));
        QCOMPARE(pngFile.read(4), QByteArray("\x89PNG"));
        QImage image(png);
        QCOMPARE(image.size(), QSize(441, 417));
        QFile pdfFile(pdf);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        QCOMPARE(pdfFile.read(5), QByteArray("%PDF-"));
    }

    void aFailedSaveSaysWhereAndWhy() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no such folder/curve.png"));
        const QString failure = m_chart->SaveImage(path, ResultChart::ImageFormat::Png);
        QVERIFY2(failure.contains(path), qPrintable(failure));
        QVERIFY2(failure.contains(QStringLiteral("保存先のフォルダがありません")),
                 qPrintable(failure));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(ResultChartTest)
#include "ResultChartTest.moc"
