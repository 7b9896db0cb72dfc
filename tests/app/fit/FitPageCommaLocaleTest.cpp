// The page フィット under LANG=de_DE.UTF-8, whose decimal separator is ",":
// Qt sets the C library's locale from it, and every figure of a fit must still
// show its digits once, with one ",".

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <clocale>
#include <cmath>

#include "CommaLocale.h"
#include "FitPageProbe.h"
#include "TestFiles.h"
#include "analysis/fitting/Fit.h"
#include "analysis/reading/MeasuredCurve.h"
#include "app/simulation/TForm1.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/views/FitPeakTableModel.h"

using tsc::analysis::FitResult;
using tsc::analysis::FitSettings;
using tsc::analysis::MeasuredCurve;
using tsc::app::TForm1;

namespace {

// Set in main to the CommaLocale that lives on main's stack for the whole run, so each test slot
// can ask it whether the de_DE locale was built; it is null until main sets it.
tsc::test::CommaLocale* g_locale = nullptr;

// One peak at 330 K with a 10 K standard deviation (the divisor 200 is 2·10²) and 1e-11 A high, on
// the 151 whole kelvins from 250 to 400. At 340 K the current is 1e-11·e^-0.5, about 6.07e-12 A.
QByteArray PeakFile() {
    // The header states B, so that the page asks for nothing.
    QByteArray text = "# Heating rate 2 K/min\nT_K,I_A\n";
    for (int t = 250; t <= 400; ++t)
        text += QByteArray::number(t) + "," +
                QByteArray::number(1e-11 * std::exp(-(t - 330.0) * (t - 330.0) / 200.0), 'g', 17) +
                "\n";
    return text;
}

// Two peaks, the lower one on the rising side of the higher, off the whole kelvin.
QByteArray TwoPeakFile() {
    // Has the same heading as PeakFile, so no heating rate is asked for here either.
    QByteArray text = "# Heating rate 2 K/min\nT_K,I_A\n";
    // There are 341 points, i = 0 to 340 in steps of 0.5 K, so t runs from 250 to 420.
    for (int i = 0; i <= 340; ++i) {
        // The maxima sit at 300.25 and 360.25 K, a quarter kelvin from every sample. Temperatures
        // the page derives from them therefore carry decimals, which must show the separator.
        const double t = 250 + 0.5 * i, a = t - 300.25, b = t - 360.25;
        text += QByteArray::number(t, 'g', 17) + "," +
                QByteArray::number(1e-11 * std::exp(-a * a / 200) + 2e-11 * std::exp(-b * b / 200),
                                   'g', 17) +
                "\n";
    }
    return text;
}

// A figure written with ".": a point between two digits.
bool HasDecimalPoint(const QString& text) {
    // The scan starts at the second character and stops before the last, because only inner
    // characters can have a digit on each side. Strings shorter than three characters give false.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u'.' && text[i - 1].isDigit() && text[i + 1].isDigit())
            return true;
    return false;
}

// Works like HasDecimalPoint, but for ','. A doubled comma such as "3,,34" does not count, because
// neither comma has digits on both sides.
bool HasDecimalComma(const QString& text) {
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u',' && text[i - 1].isDigit() && text[i + 1].isDigit())
            return true;
    return false;
}

// The fixed figures cover each kind of number the page writes. E 0.80123 ± 0.00123 is rounded at
// the error's last digit to "0,8012 ± 0,0012". V 1e8 ± 3.4e6 becomes "(1,000 ± 0,034)E8", since
// 3.4e6/1e8 = 0.034.
FitResult ResultFor(const MeasuredCurve& curve) {
    tsc::analysis::PeakResult peak;
    peak.b = 1;
    peak.E_eV = 0.80123;
    peak.E_eV_stderr = 0.00123;
    peak.V_per_s = 1e8;
    peak.V_per_s_stderr = 3.4e6;
    peak.N_per_cm2 = 1e13;
    peak.N_per_cm2_stderr = 2e11;
    peak.Tm_K = 331.237;
    peak.Im = 1.23456e-11;
    FitResult result;
    result.peaks = {peak};
    result.points = curve.size();
    // A FOM with an exponent: "3,,34E-5" while the C library wrote the digits.
    result.fom_percent = 3.34e-5;
    // Shown to six significant digits: "0,999877".
    result.r_squared = 0.99987654;
    result.converged = true;
    result.T = curve.T;
    result.measured = curve.I;
    // The measured current serves as the fitted curve and as the one component, with a zero
    // residual, so the chart gets data as long as the curve.
    result.fitted = curve.I;
    result.residual.assign(curve.size(), 0.0);
    result.components = {curve.I};
    return result;
}

}  // namespace

class FitPageCommaLocaleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFigureHasOneSeparator();
    void theMethodSettingsAreReadWithTheSeparator();
    void theWarningsWriteTheSeparator();
};

// Without these three checks, the comparisons below could pass on "." output. The locale must
// exist, the C library must use ',', and the program's own separator must agree with it.
void FitPageCommaLocaleTest::everyFigureHasOneSeparator() {
    QVERIFY2(g_locale->Compiled(),
             "localedef failed; the package 'locales' provides it (scripts/install-deps.sh)");
    QVERIFY2(*std::localeconv()->decimal_point == ',', "Qt did not set the de_DE locale");
    QCOMPARE(tsc::LocaleDecimalSeparator(), ',');

    QTemporaryDir dir;
    TForm1 form;
    tsc::app::FitFunctions functions;
    // Ignores the settings and the cancel flag, and returns the fixed result at once.
    functions.fit = [](const MeasuredCurve& curve, const FitSettings&, const std::atomic<bool>*) {
        return ResultFor(curve);
    };
    // Installed before the file opens, so the fit button reaches this fitter and not the analysis
    // library.
    tsc::app::FitPageProbe::UseFunctions(*form.TabSheet4, functions);
    form.e->setCurrentWidget(form.TabSheet4);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.TabSheet4->OpenFile(WriteFile(dir, "peak.csv", PeakFile())));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("FitButton")), Qt::LeftButton);
    // Waits, processing events, until the page reports that no fit is running, because the figures
    // are shown only after the fit ends.
    QTRY_VERIFY(!form.TabSheet4->IsFitting());

    // The FOM 3.34e-5 must read "3,34E-5", with no doubled comma. S reads 1 mm2 because the area
    // field was left alone.
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("FiguresLabel"))->text(),
             QStringLiteral("FOM 3,34E-5 %　R² 0,999877　収束 はい　(S = 1 mm2)"));
    using Model = tsc::FitPeakTableModel;
    const QAbstractItemModel* peaks =
        form.findChild<QTableView*>(QStringLiteral("PeakTable"))->model();
    const auto cell = [peaks](int column) {
        return peaks->data(peaks->index(0, column)).toString();
    };
    QCOMPARE(cell(Model::ColumnE), QStringLiteral("0,8012 ± 0,0012"));
    QCOMPARE(cell(Model::ColumnV), QStringLiteral("(1,000 ± 0,034)E8"));
    QCOMPARE(cell(Model::ColumnTm), QStringLiteral("331,237"));
    QCOMPARE(cell(Model::ColumnIm), QStringLiteral("1,23456E-11"));
    // The curve list shows the FOM as well and must format it the same way.
    const QAbstractItemModel* curves =
        form.findChild<QTableView*>(QStringLiteral("CurveTable"))->model();
    QCOMPARE(curves->data(curves->index(0, tsc::app::CurveListModel::ColumnFom)).toString(),
             QStringLiteral("3,34E-5"));
}

// No fitter is replaced here: the initial rise runs on the page's own analysis.
void FitPageCommaLocaleTest::theMethodSettingsAreReadWithTheSeparator() {
    QTemporaryDir dir;
    TForm1 form;
    form.e->setCurrentWidget(form.TabSheet4);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.TabSheet4->OpenFile(WriteFile(dir, "peak.csv", PeakFile())));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("InitialRiseButton")),
                      Qt::LeftButton);
    auto* window = form.TabSheet4->findChild<QWidget*>(QStringLiteral("InitialRiseWindow"));
    QVERIFY(window->isVisible());
    // Item 1 is PeakFile's maximum at 330 K, written with one decimal.
    QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("PeakChoiceBox"))->itemText(1),
             QStringLiteral("330,0 K"));
    auto* cut = window->findChild<QLineEdit*>(QStringLiteral("CutField"));
    // The field is cleared first, so the typed text replaces the default instead of adding to it.
    // Return commits each field.
    cut->clear();
    QTest::keyClicks(cut, QStringLiteral("12,5"));
    QTest::keyClick(cut, Qt::Key_Return);
    auto* from = window->findChild<QLineEdit*>(QStringLiteral("RangeFromField"));
    QTest::keyClicks(from, QStringLiteral("290,5"));
    QTest::keyClick(from, Qt::Key_Return);
    const QString result = window->findChild<QLabel*>(QStringLiteral("MethodResultLabel"))->text();
    // The range's start reads 291,0 K. PeakFile has points only at whole kelvins, and 291 is the
    // first one at or above the typed 290,5.
    QVERIFY2(result.contains(QStringLiteral("範囲 291,0 K – ")) &&
                 result.contains(QStringLiteral("(極大の 12,5 % まで)")),
             qPrintable(result));
}

// The sentences beside the figures write theirs as the figures do: the
// initial rise's warnings and the fit's.
void FitPageCommaLocaleTest::theWarningsWriteTheSeparator() {
    QTemporaryDir dir;
    TForm1 form;
    tsc::app::FitFunctions functions;
    // Adds one flagged-peak warning with a fractional Tm of 331.237 K, whose sentence must come
    // out as "331,237 K".
    functions.fit = [](const MeasuredCurve& curve, const FitSettings&, const std::atomic<bool>*) {
        FitResult result = ResultFor(curve);
        tsc::analysis::FitWarning flagged;
        flagged.kind = tsc::analysis::FitWarning::Kind::PeakFlagged;
        flagged.peak = 1;
        flagged.flag = tsc::analysis::PeakFlag::EnergyAtUpperBound;
        flagged.Tm_K = 331.237;
        result.warnings = {flagged};
        return result;
    };
    tsc::app::FitPageProbe::UseFunctions(*form.TabSheet4, functions);
    form.e->setCurrentWidget(form.TabSheet4);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The off-kelvin peaks of TwoPeakFile give the initial rise's warnings fractional temperatures
    // to write.
    QVERIFY(form.TabSheet4->OpenFile(WriteFile(dir, "two.csv", TwoPeakFile())));

    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("InitialRiseButton")),
                      Qt::LeftButton);
    auto* window = form.TabSheet4->findChild<QWidget*>(QStringLiteral("InitialRiseWindow"));
    QVERIFY(window->isVisible());
    const QString rise = window->findChild<QLabel*>(QStringLiteral("MethodWarningsLabel"))->text();
    // Needs at least one decimal comma and no decimal point. A sentence of whole numbers only
    // therefore fails instead of passing.
    QVERIFY2(HasDecimalComma(rise) && !HasDecimalPoint(rise), qPrintable(rise));

    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("FitButton")), Qt::LeftButton);
    QTRY_VERIFY(!form.TabSheet4->IsFitting());
    // The tooltip holds the full sentence, whatever the label itself shows.
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("WarningsLabel"))->toolTip(),
             QStringLiteral("ピーク1 (331,237 K) は疑わしい値です: E が範囲の上限"));
}

int main(int argc, char** argv) {
    // Before the application: it takes the C library's locale from LANG.
    tsc::test::CommaLocale locale;
    // Set before any slot runs. The locale, built first, is destroyed after the application, since
    // both are locals of main.
    g_locale = &locale;
    QApplication app(argc, argv);
    FitPageCommaLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FitPageCommaLocaleTest.moc"
