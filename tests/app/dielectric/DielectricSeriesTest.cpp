// The page 誘電緩和 on a series of curves opened on the page フィット: thermal
// windows that obey the compensation law give back its point, and partial
// heating plots E and Tm against the stop temperatures typed for the curves.

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "DebyeCurveFile.h"
#include "TestFiles.h"
#include "app/dielectric/CurveValueTable.h"
#include "app/dielectric/DielectricPage.h"
#include "app/dielectric/PartialHeatingWindow.h"
#include "app/dielectric/ThermalWindowsWindow.h"
#include "app/simulation/TForm1.h"
#include "presentation/charts/PartialHeatingPlot.h"
#include "presentation/charts/RelaxationMapPlot.h"

using tsc::app::TForm1;

namespace {

// Windows whose lines ln τ = ln τ0 + E/kT meet at Tc = 400 K, τc = 0.01 s.
constexpr double kTc = 400, kTauc = 1e-2;
constexpr double kEnergies[] = {0.7, 0.8, 0.9, 1.0};

double ValueAfter(const QString& text, const QString& name) {
    const QRegularExpression pattern(QRegularExpression::escape(name) +
                                     QStringLiteral("\\s*=?\\s*\\(?(-?[0-9.]+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : NAN;
}

}  // namespace

class DielectricSeriesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void compensatingWindowsGiveBackTheirPoint();
    void partialHeatingPlotsEnergyAgainstTheStops();

private:
    // The four windows, each with Gaussian noise of `noise` times its maximum.
    void OpenSeries(double noise);

    QTemporaryDir m_dir;
    TForm1* m_form = nullptr;
};

void DielectricSeriesTest::init() {
    m_form = new TForm1;
    m_form->e->setCurrentWidget(m_form->TabSheet5);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    OpenSeries(0.01);
}

void DielectricSeriesTest::OpenSeries(double noise) {
    QStringList paths;
    for (const double E : kEnergies) {
        DebyeCurve window;
        window.E_eV = E;
        window.tau0_s = kTauc * std::exp(-E / (tsc::kBoltzmann_eV * kTc));
        window.from_K = 150;
        window.to_K = 400;
        window.noise = noise;
        paths << WriteFile(m_dir, QStringLiteral("w%1.csv").arg(E), window.File());
    }
    QVERIFY(m_form->TabSheet4->OpenFiles(paths));
}

void DielectricSeriesTest::cleanup() {
    delete m_form;
    m_form = nullptr;
}

void DielectricSeriesTest::compensatingWindowsGiveBackTheirPoint() {
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("ThermalWindowsButton")),
                      Qt::LeftButton);
    auto* window = m_form->findChild<tsc::app::ThermalWindowsWindow*>();
    QVERIFY(window->isVisible());
    const QString text = window->ResultText();
    // Four windows of 1 % noise fix Tc to about 3 K: within two of those.
    QVERIFY2(std::fabs(ValueAfter(text, "補償温度 Tc") - kTc) < 6, qPrintable(text));
    const double tauc = ValueAfter(text, "補償時間 τc");
    QVERIFY2(tauc > kTauc / 3 && tauc < kTauc * 3, qPrintable(text));
    QCOMPARE(window->Map()->LineGraphs().size(), 4);
    QCOMPARE(window->Map()->CompensationGraph()->dataCount(), 1);
    tsc::app::CurveValueTable* table = window->Table();
    QCOMPARE(table->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const double E = table->item(row, 3)->text().section(QLatin1Char(' '), 0, 0).toDouble();
        QVERIFY2(std::fabs(E / kEnergies[row] - 1) < 0.02, qPrintable(table->item(row, 3)->text()));
    }
    // A Tp above the peak it polarized is said, and the fits stand.
    QVERIFY2(window->WarningsText().isEmpty(), qPrintable(window->WarningsText()));
    table->SetValueText(0, QStringLiteral("330"));
    QVERIFY2(window->WarningsText().contains(QStringLiteral("分極温度 (330 K)")),
             qPrintable(window->WarningsText()));
    table->SetValueText(0, QStringLiteral("x"));
    QVERIFY2(window->ResultText().contains(QStringLiteral("の Tp「x」は数ではありません")),
             qPrintable(window->ResultText()));
}

void DielectricSeriesTest::partialHeatingPlotsEnergyAgainstTheStops() {
    // Without noise each initial rise pins its E, far tighter than their spread.
    OpenSeries(0);
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("PartialHeatingButton")),
                      Qt::LeftButton);
    auto* window = m_form->findChild<tsc::app::PartialHeatingWindow*>();
    QVERIFY2(window->ResultText().contains(QStringLiteral("停止温度 Tstop を表に入れてください")),
             qPrintable(window->ResultText()));
    for (int row = 0; row < 4; ++row)
        window->Table()->SetValueText(row, QString::number(200 + 10 * row));
    QCOMPARE(window->Plot()->EnergyGraph()->dataCount(), 4);
    QCOMPARE(window->Plot()->EnergyErrors()->dataCount(), 4);
    QCOMPARE(window->Plot()->MaximumGraph()->dataCount(), 4);
    // These curves' E rise from 0.7 to 1.0 eV: far beyond their errors.
    QVERIFY2(window->ResultText().contains(
                 QStringLiteral("E は停止温度とともに誤差を超えて上がっています")),
             qPrintable(window->ResultText()));
}

QTEST_MAIN(DielectricSeriesTest)
#include "DielectricSeriesTest.moc"
