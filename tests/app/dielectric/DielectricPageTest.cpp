// The page 誘電緩和 on curves opened on the page フィット: the analyses' windows
// recover a simulated Debye relaxation, say what keeps them from a result in
// their own text, and compute again as their settings change.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "DebyeCurveFile.h"
#include "TestFiles.h"
#include "app/dielectric/BucciWindow.h"
#include "app/dielectric/DielectricPage.h"
#include "app/dielectric/PermittivityWindow.h"
#include "app/dielectric/PolarizationWindow.h"
#include "app/simulation/TForm1.h"
#include "presentation/charts/BucciChart.h"
#include "presentation/charts/PermittivityPlot.h"
#include "presentation/charts/ResidualPolarizationPlot.h"

using tsc::app::TForm1;

namespace {

// The number after `name = ` in a window's text, the "." form the test's
// locale writes; NaN when it is not there.
double ValueAfter(const QString& text, const QString& name) {
    const QRegularExpression pattern(QRegularExpression::escape(name) +
                                     QStringLiteral("\\s*=?\\s*\\(?(-?[0-9.]+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : NAN;
}

}  // namespace

class DielectricPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theDebyeRelaxationIsRecovered();
    void whatKeepsAnAnalysisFromItsResultIsSaidInItsWindow();
    void thePermittivityPeaksWhereOmegaTauIsOne();
    void thePageSaysWhichCurvesAreOpen();

private:
    template <typename Window>
    Window* Open(const char* button) {
        QPushButton* push = m_form->findChild<QPushButton*>(QString::fromLatin1(button));
        if (push == nullptr || !push->isEnabled())
            return nullptr;
        QTest::mouseClick(push, Qt::LeftButton);
        return m_form->findChild<Window*>();
    }

    QTemporaryDir m_dir;
    TForm1* m_form = nullptr;
    DebyeCurve m_debye;
};

void DielectricPageTest::init() {
    m_form = new TForm1;
    m_form->Edit1->setText(QStringLiteral("10"));
    m_form->e->setCurrentWidget(m_form->TabSheet5);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "debye.csv", m_debye.File())));
}

void DielectricPageTest::cleanup() {
    delete m_form;
    m_form = nullptr;
}

void DielectricPageTest::theDebyeRelaxationIsRecovered() {
    auto* bucci = Open<tsc::app::BucciWindow>("BucciButton");
    QVERIFY(bucci != nullptr);
    QVERIFY(bucci->isVisible());
    const QString text = bucci->ResultText();
    QVERIFY2(std::fabs(ValueAfter(text, "E") / m_debye.E_eV - 1) < 0.02, qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("「debye.csv」")), qPrintable(text));
    QVERIFY(bucci->Chart()->LineGraph()->dataCount() == 2);
    QVERIFY(bucci->Chart()->RangeGraph()->dataCount() >= 8);
    // A range typed narrows the line to it.
    bucci->findChild<QLineEdit*>(QStringLiteral("BucciFromEdit"))->setText(QStringLiteral("260"));
    bucci->findChild<QLineEdit*>(QStringLiteral("BucciToEdit"))->setText(QStringLiteral("275"));
    QVERIFY2(bucci->ResultText().contains(QStringLiteral("260.0 K – 275.0 K")),
             qPrintable(bucci->ResultText()));
    QVERIFY(std::fabs(ValueAfter(bucci->ResultText(), "E") / m_debye.E_eV - 1) < 0.02);

    auto* polarization = Open<tsc::app::PolarizationWindow>("PolarizationButton");
    QVERIFY(polarization != nullptr);
    // P(T) at the first point is the whole polarization P0 = Q/S.
    const auto residual = polarization->Plot()->ResidualGraph()->data();
    QVERIFY(residual->size() > 100);
    QVERIFY2(std::fabs(residual->at(0)->value / m_debye.P0_C_per_m2 - 1) < 0.005,
             qPrintable(polarization->ResultText()));
    QVERIFY(polarization->ResultText().contains(QStringLiteral("D の両方を入れると")));
    // Δε = P0·D/(ε0·U): 1e-4 C/m² over 100 V across 0.1 mm is 11.29.
    polarization->findChild<QLineEdit*>(QStringLiteral("VoltageEdit"))
        ->setText(QStringLiteral("100"));
    polarization->findChild<QLineEdit*>(QStringLiteral("ThicknessEdit"))
        ->setText(QStringLiteral("0.1"));
    const double strength = ValueAfter(polarization->ResultText(), "P0·D/(ε0·U)");
    QVERIFY2(std::fabs(strength / 11.294 - 1) < 0.005, qPrintable(polarization->ResultText()));
    QCOMPARE(polarization->WarningsText(), QString());
}

void DielectricPageTest::whatKeepsAnAnalysisFromItsResultIsSaidInItsWindow() {
    auto* polarization = Open<tsc::app::PolarizationWindow>("PolarizationButton");
    QVERIFY(polarization != nullptr);
    struct Case {
        QString S, U, D, said;
    };
    const Case cases[] = {
        {"x", "", "", "S キャパシタ断面積「x」は数ではありません"},
        {"10", "-1", "0.1", "分極電圧 Uは正の数に"},
        {"10", "1,5", "0.1", "分極電圧 U「1,5」は数ではありません"},
    };
    for (const Case& c : cases) {
        m_form->Edit1->setText(c.S);
        polarization->findChild<QLineEdit*>(QStringLiteral("VoltageEdit"))->setText(c.U);
        polarization->findChild<QLineEdit*>(QStringLiteral("ThicknessEdit"))->setText(c.D);
        QVERIFY2(polarization->ResultText().contains(c.said),
                 qPrintable(polarization->ResultText()));
        QVERIFY(polarization->Plot()->ResidualGraph()->dataCount() == 0);
    }
    // U alone: Q and P0 stand, and the line of Δε says what it still needs.
    m_form->Edit1->setText(QStringLiteral("10"));
    polarization->findChild<QLineEdit*>(QStringLiteral("VoltageEdit"))
        ->setText(QStringLiteral("100"));
    polarization->findChild<QLineEdit*>(QStringLiteral("ThicknessEdit"))->clear();
    QVERIFY2(polarization->ResultText().contains(QStringLiteral("D の両方を入れると求まります")),
             qPrintable(polarization->ResultText()));
    QVERIFY(polarization->Plot()->ResidualGraph()->dataCount() > 100);
    // Set right again, the window shows its result with no word of the problem.
    m_form->Edit1->setText(QStringLiteral("10"));
    polarization->findChild<QLineEdit*>(QStringLiteral("VoltageEdit"))->clear();
    polarization->findChild<QLineEdit*>(QStringLiteral("ThicknessEdit"))->clear();
    QVERIFY(polarization->ResultText().startsWith(QStringLiteral("曲線「debye.csv」")));

    // A curve with no B says so, and a range with too few points is refused.
    auto* bucci = Open<tsc::app::BucciWindow>("BucciButton");
    bucci->findChild<QLineEdit*>(QStringLiteral("BucciFromEdit"))->setText(QStringLiteral("200"));
    bucci->findChild<QLineEdit*>(QStringLiteral("BucciToEdit"))->setText(QStringLiteral("201"));
    QVERIFY2(bucci->ResultText().contains(QStringLiteral("直線には 3 点以上が必要です")),
             qPrintable(bucci->ResultText()));
    bucci->findChild<QLineEdit*>(QStringLiteral("BucciToEdit"))->setText(QStringLiteral("150"));
    QVERIFY2(bucci->ResultText().contains(QStringLiteral("下端は上端より低い")),
             qPrintable(bucci->ResultText()));
}

void DielectricPageTest::thePermittivityPeaksWhereOmegaTauIsOne() {
    auto* window = Open<tsc::app::PermittivityWindow>("PermittivityButton");
    QVERIFY(window != nullptr);
    // No fit yet: the button says what it needs and leaves E as typed.
    window->findChild<QPushButton*>(QStringLiteral("FromFitButton"))->click();
    QVERIFY(window->WarningsText().contains(QStringLiteral("フィットし")));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("EnergyEdit"))->text(),
             QStringLiteral("0.8"));

    // Against temperature at 1 Hz: ε'' peaks at T = E/(k·ln(1/ωτ0)), its
    // height Δε/2 = 0.5 for one relaxation.
    window->findChild<QComboBox*>(QStringLiteral("ScanBox"))->setCurrentIndex(1);
    const auto data = window->Plot()->ImaginaryGraph()->data();
    QCOMPARE(data->size(), 201);
    double highest = 0, at = 0;
    for (auto point = data->constBegin(); point != data->constEnd(); ++point)
        if (point->value > highest) {
            highest = point->value;
            at = point->key;
        }
    const double expected = 0.8 / (tsc::kBoltzmann_eV * std::log(1 / (2 * M_PI * 1e-12)));
    QVERIFY2(std::fabs(at - expected) < 1.5, qPrintable(window->ResultText()));
    QVERIFY(std::fabs(highest - 0.5) < 1e-3);
    QVERIFY2(std::fabs(ValueAfter(window->ResultText(), "ωτ = 1 となる温度") - expected) < 0.06,
             qPrintable(window->ResultText()));
}

void DielectricPageTest::thePageSaysWhichCurvesAreOpen() {
    const auto* label =
        m_form->TabSheet5->findChild<QLabel*>(QStringLiteral("DielectricCurvesLabel"));
    QVERIFY(label->text().contains(QStringLiteral("「debye.csv」")));
    QVERIFY(m_form->findChild<QPushButton*>(QStringLiteral("BucciButton"))->isEnabled());
}

QTEST_MAIN(DielectricPageTest)
#include "DielectricPageTest.moc"
