// The page 誘電緩和 under LANG=de_DE.UTF-8, whose decimal separator is ",":
// every figure of the analyses' windows, their warnings and their plots' tick
// labels must show its digits with one ",", never a ".".

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

#include "CommaLocale.h"
#include "DebyeCurveFile.h"
#include "TestFiles.h"
#include "app/dielectric/BucciWindow.h"
#include "app/dielectric/DielectricPage.h"
#include "app/dielectric/PermittivityWindow.h"
#include "app/dielectric/PolarizationWindow.h"
#include "app/simulation/TForm1.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/BucciChart.h"

using tsc::app::TForm1;

namespace {

// Set in main before the application exists; the test slot reads it to learn whether the locale
// could be built.
tsc::test::CommaLocale* g_locale = nullptr;

// A digit, a "." and a digit: a number written with the wrong separator.
bool HasDotNumber(const QString& text) {
    // A digit, ",", a digit: a figure written with this locale's separator.
    return text.contains(QRegularExpression(QStringLiteral("[0-9]\\.[0-9]")));
}

bool HasCommaNumber(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[0-9],[0-9]")));
}

}  // namespace

class DielectricCommaLocaleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFigureHasOneSeparator();
};

void DielectricCommaLocaleTest::everyFigureHasOneSeparator() {
    // Without the compiled de_DE locale the rest would not test the comma at all.
    QVERIFY2(g_locale->Compiled(),
             "localedef failed; the package 'locales' provides it (scripts/install-deps.sh)");
    // Confirms the C library now uses "," before any window is opened.
    QCOMPARE(tsc::LocaleDecimalSeparator(), ',');

    QTemporaryDir dir;
    TForm1 form;
    form.e->setCurrentWidget(form.TabSheet5);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A curve cut at 300 K, before its current returns: the warnings have figures too.
    DebyeCurve debye;
    debye.to_K = 285;
    // The curve is opened through the fit page, TabSheet4; the analyses' windows read it from
    // there.
    QVERIFY(form.TabSheet4->OpenFile(WriteFile(dir, "debye.csv", debye.File())));

    const auto open = [&form](const char* button) {
        QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    };
    open("PolarizationButton");
    auto* polarization = form.findChild<tsc::app::PolarizationWindow*>();
    polarization->findChild<QLineEdit*>(QStringLiteral("VoltageEdit"))
        ->setText(QStringLiteral("100"));
    polarization->findChild<QLineEdit*>(QStringLiteral("ThicknessEdit"))
        ->setText(QStringLiteral("0,1"));
    open("BucciButton");
    auto* bucci = form.findChild<tsc::app::BucciWindow*>();
    open("PermittivityButton");
    auto* permittivity = form.findChild<tsc::app::PermittivityWindow*>();
    // The default energy must already be shown as "0,8".
    QCOMPARE(permittivity->findChild<QLineEdit*>(QStringLiteral("EnergyEdit"))->text(),
             QStringLiteral("0,8"));

    for (const tsc::app::DielectricWindow* window :
         {static_cast<tsc::app::DielectricWindow*>(polarization),
          static_cast<tsc::app::DielectricWindow*>(bucci),
          static_cast<tsc::app::DielectricWindow*>(permittivity)}) {
        // Result and warnings together, so a failure prints both.
        const QString text = window->ResultText() + "\n" + window->WarningsText();
        // The result must hold at least one comma figure, so an empty or figure-less text cannot
        // pass the dot check alone.
        QVERIFY2(HasCommaNumber(window->ResultText()), qPrintable(text));
        QVERIFY2(!HasDotNumber(text), qPrintable(text));
    }
    // The curve ends at 285 K, which the polarization warnings must write as "285,0 K".
    QVERIFY2(polarization->WarningsText().contains(QStringLiteral("285,0 K")),
             qPrintable(polarization->WarningsText()));
    QVERIFY2(polarization->ResultText().contains(QStringLiteral("Δε")),
             qPrintable(polarization->ResultText()));

    // The plot's ticks as drawn.
    bucci->Chart()->replot();
    QVector<double> ticks;
    QVector<QString> labels;
    // QLocale::c() writes ".", so labels without one show the axis formats its ticks by its own
    // rule rather than the locale passed here.
    bucci->Chart()->xAxis->ticker()->generate(bucci->Chart()->xAxis->range(), QLocale::c(), 'g', 3,
                                              ticks, nullptr, &labels);
    QVERIFY(!labels.isEmpty());
    for (const QString& label : labels)
        QVERIFY2(!label.contains(QLatin1Char('.')), qPrintable(label));
}

// main is written out so the comma locale is in place before QApplication is constructed.
int main(int argc, char** argv) {
    // Before the application: it takes the C library's locale from LANG.
    tsc::test::CommaLocale locale;
    g_locale = &locale;
    QApplication app(argc, argv);
    DielectricCommaLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DielectricCommaLocaleTest.moc"
