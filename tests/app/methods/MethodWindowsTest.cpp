// The classical methods' windows on the page フィット: each has its settings
// and works again on the same curves when they change; settings it cannot
// work with are said in the window, never in a box.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

#include "ModalAnswerer.h"
#include "TestFiles.h"
#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/CurvePart.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"
#include "app/fit/FitPageMemory.h"
#include "app/simulation/TForm1.h"
#include "fit/FitPageProbe.h"
#include "presentation/charts/InitialRisePlot.h"
#include "presentation/reports/MethodResultText.h"

using tsc::analysis::MeasuredCurve;
using tsc::app::FitPageProbe;
using tsc::app::TForm1;

namespace {

// Used as an open lower bound, so PointsBetween cuts only from above.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Two peaks, at 300 K and (twice as high) 360 K, moved by `shift` K.
QByteArray TwoPeakFile(double shift = 0) {
    // Writes one point per kelvin from 250 to 420 K: Gaussians with exp(-x²/200) around 300 K and
    // 360 K plus the shift, the second twice as high. Seventeen significant digits keep the values
    // the form reads equal to this formula.
    QByteArray text = "T_K,I_A\n";
    for (int t = 250; t <= 420; ++t) {
        const double a = t - 300 - shift, b = t - 360 - shift;
        text += QByteArray::number(t) + "," +
                QByteArray::number(1e-11 * std::exp(-a * a / 200) + 2e-11 * std::exp(-b * b / 200),
                                   'g', 17) +
                "\n";
    }
    return text;
}

// Builds the expected label text by running the same analysis and formatter directly, with '.' as
// the decimal separator.
QString RiseText(const MeasuredCurve& curve, tsc::analysis::InitialRiseSettings settings) {
    return QString::fromStdString(tsc::InitialRiseTextJapanese(
        tsc::analysis::InitialRise(curve, settings), settings.upTo, '.'));
}

}  // namespace

// init and cleanup give each test a new form on the fit page and a new modal counter.
class MethodWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theInitialRiseWorksAgainWithItsSettings();
    void thePeakShapeTakesThePeakAndRangeChosen();
    void theHeatingRateMethodReadsAsManyMaximaAsAsked();

private:
    template <typename T>
    T* Find(const char* name) {
        // Looks up a widget on the fit page by object name; findChild returns null when none
        // matches.
        return m_form->TabSheet4->findChild<T*>(QString::fromLatin1(name));
    }
    template <typename T>
    T* In(QWidget* window, const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    // Types `text` into the field as a user does, ending with Return.
    static void Type(QLineEdit* field, const QString& text) {
        // Selecting first makes the typed text replace the old text. Empty text is cleared with
        // Delete, and Return commits the field so the window works again.
        field->selectAll();
        QTest::keyClicks(field, text);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static void Choose(QComboBox* box, int index) {
        // setCurrentIndex does not emit activated, which the window listens to for user choices,
        // so the signal is emitted by hand.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Holds the CSV files written by the tests.
    QTemporaryDir m_dir;
    // Counts modal boxes; each test ends by checking that none appeared.
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<TForm1> m_form;
};

void MethodWindowsTest::init() {
    // Test mode and a cleared store keep remembered settings from leaking between runs; the
    // heating rate is then set to 2.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("tscsim"), QStringLiteral("tscsim")).clear();
    tsc::app::FitPageMemory::RememberHeatingRate(QStringLiteral("2"));
    m_answerer = std::make_unique<ModalAnswerer>();
    // The answerer is created before the form, and cleanup destroys them in the reverse order.
    m_form = std::make_unique<TForm1>();
    m_form->e->setCurrentWidget(m_form->TabSheet4);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void MethodWindowsTest::cleanup() {
    m_form.reset();
    m_answerer.reset();
}

void MethodWindowsTest::theInitialRiseWorksAgainWithItsSettings() {
    QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "two.csv", TwoPeakFile())));
    const MeasuredCurve curve = *FitPageProbe::Curve(*m_form->TabSheet4);
    Click("InitialRiseButton");
    auto* window = Find<QWidget>("InitialRiseWindow");
    QVERIFY(window->isVisible());
    auto* result = In<QLabel>(window, "MethodResultLabel");
    auto* warnings = In<QLabel>(window, "MethodWarningsLabel");
    auto* peak = In<QComboBox>(window, "PeakChoiceBox");
    auto* cut = In<QLineEdit>(window, "CutField");
    auto* from = In<QLineEdit>(window, "RangeFromField");
    auto* to = In<QLineEdit>(window, "RangeToField");
    // The peaks to choose from are the curve's maxima; the highest at first.
    QCOMPARE(peak->count(), 3);
    QCOMPARE(peak->itemText(1), QStringLiteral("300.0 K"));
    QCOMPARE(peak->itemText(2), QStringLiteral("360.0 K"));
    QCOMPARE(peak->currentIndex(), 0);
    QCOMPARE(cut->text(), QStringLiteral("15"));
    QCOMPARE(result->text(), RiseText(curve, {}));

    tsc::analysis::InitialRiseSettings settings;
    Choose(peak, 1);
    settings.peakTm_K = 300;
    QCOMPARE(result->text(), RiseText(curve, settings));
    // A cut of its own joins the cuts compared, in its place.
    Type(cut, QStringLiteral("12"));
    settings.upTo = 0.12;
    settings.cuts = {0.05, 0.10, 0.12, 0.15, 0.20};
    QCOMPARE(result->text(), RiseText(curve, settings));
    QVERIFY(result->text().contains(QStringLiteral("(極大の 12 % まで)")));
    Type(from, QStringLiteral("270"));
    Type(to, QStringLiteral("330"));
    // The range is applied to the curve before the method runs.
    QCOMPARE(result->text(), RiseText(tsc::analysis::PointsBetween(curve, 270, 330), settings));
    QVERIFY(warnings->isHidden() || !warnings->text().contains(QStringLiteral("求められません")));

    // What the method cannot work with is said in the window, the plot emptied.
    const auto* plot = Find<tsc::InitialRisePlot>("InitialRisePlot");
    // After each bad value the field is set back to its valid value (12, or 270 for the lower
    // bound), so each failure starts from the same state and the result can be compared again.
    const struct {
        QLineEdit* field;
        const char* text;
        const char* said;
    } failures[] = {
        {cut, "abc", "初期上昇法で E を求められませんでした: 上限「abc」は数ではありません"},
        {cut, "100",
         "初期上昇法で E を求められませんでした: 上限は 0 より大きく 100 より小さい % "
         "にしてください"},
        {from, "340",
         "初期上昇法で E を求められませんでした: 温度範囲は下限を上限より低くしてください"},
    };
    for (const auto& failure : failures) {
        Type(failure.field, QString::fromUtf8(failure.text));
        QCOMPARE(warnings->text(), QString::fromUtf8(failure.said));
        QVERIFY(warnings->isVisible());
        QVERIFY(result->text().isEmpty());
        // A failure also empties the rising-side graph.
        QCOMPARE(plot->RisingSideGraph()->data()->size(), 0);
        Type(failure.field, failure.field == cut ? QStringLiteral("12") : QStringLiteral("270"));
        QCOMPARE(result->text(), RiseText(tsc::analysis::PointsBetween(curve, 270, 330), settings));
    }
    // Too few points in the range is the method's own error, said there too.
    Type(from, QStringLiteral("328"));
    QVERIFY2(warnings->text().startsWith(
                 QStringLiteral("初期上昇法で E を求められませんでした: 曲線の点が")),
             qPrintable(warnings->text()));
    // None of the failures raised a modal box.
    QCOMPARE(m_answerer->count(), 0);

    // Asked again, the method starts from the whole curve; the cut stays.
    Click("InitialRiseButton");
    QVERIFY(from->text().isEmpty() && to->text().isEmpty());
    QCOMPARE(peak->currentIndex(), 0);
    settings.peakTm_K.reset();
    QCOMPARE(result->text(), RiseText(curve, settings));
}

void MethodWindowsTest::thePeakShapeTakesThePeakAndRangeChosen() {
    QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "two.csv", TwoPeakFile())));
    const MeasuredCurve curve = *FitPageProbe::Curve(*m_form->TabSheet4);
    Click("PeakShapeButton");
    auto* window = Find<QWidget>("PeakShapeWindow");
    auto* result = In<QLabel>(window, "MethodResultLabel");
    // The peak-shape window has no cut field.
    QVERIFY(In<QLineEdit>(window, "CutField") == nullptr);
    const auto shapeText = [](const MeasuredCurve& c, std::optional<double> Tm) {
        return QString::fromStdString(
            tsc::PeakShapeTextJapanese(tsc::analysis::PeakShape(c, Tm), '.'));
    };
    QCOMPARE(result->text(), shapeText(curve, std::nullopt));
    // The lower peak, cut off from the higher one's side.
    Choose(In<QComboBox>(window, "PeakChoiceBox"), 1);
    Type(In<QLineEdit>(window, "RangeToField"), QStringLiteral("330"));
    // Choice 1 is the 300 K peak; the upper bound of 330 K removes the side of the 360 K peak.
    const QString lower = shapeText(tsc::analysis::PointsBetween(curve, -kInf, 330), 300.0);
    QCOMPARE(result->text(), lower);
    QVERIFY(lower.startsWith(QStringLiteral("Tm 300.0 K")));
    QCOMPARE(m_answerer->count(), 0);
}

void MethodWindowsTest::theHeatingRateMethodReadsAsManyMaximaAsAsked() {
    // The three curves' peaks are shifted by 0, 6 and 14 K, and their rates are set to 1, 2 and 5
    // K/min below.
    const QStringList paths = {WriteFile(m_dir, "b1.csv", TwoPeakFile(0)),
                               WriteFile(m_dir, "b2.csv", TwoPeakFile(6)),
                               WriteFile(m_dir, "b5.csv", TwoPeakFile(14))};
    QVERIFY(m_form->TabSheet4->OpenFiles(paths));
    QAbstractItemModel* curves = FitPageProbe::Curves(*m_form->TabSheet4);
    // The rates are typed into the list's rate column as text, as a user would enter them.
    for (int row = 0; row < 3; ++row)
        QVERIFY(curves->setData(curves->index(row, tsc::app::CurveListModel::ColumnRate),
                                QString::number(std::vector<int>{1, 2, 5}[row])));
    Click("HeatingRateButton");
    auto* window = Find<QWidget>("HeatingRateWindow");
    QVERIFY(window->isVisible());
    auto* result = In<QLabel>(window, "MethodResultLabel");
    auto* source = In<QComboBox>(window, "MaximaSourceBox");
    auto* count = In<QComboBox>(window, "MaximaCountBox");
    // Without a fit its maxima cannot be chosen: the measured ones, one a curve.
    QCOMPARE(source->currentIndex(), 1);
    QVERIFY(!qobject_cast<QStandardItemModel*>(source->model())->item(0)->isEnabled());
    QVERIFY(count->isEnabled());
    QVERIFY(result->text().startsWith(
        QStringLiteral("極大: 各曲線の最も高い極大（測定値）から\nピーク 1:")));
    QVERIFY(!result->text().contains(QStringLiteral("ピーク 2:")));

    // Count entry 1 reads two maxima from each curve, as the expected text built below shows.
    Choose(count, 1);
    std::vector<tsc::analysis::HeatingRateCurve> maxima;
    // The expected maxima come from HighestMaximaTm on each loaded curve, paired with its rate.
    for (std::size_t c = 0; c < 3; ++c)
        maxima.push_back({std::vector<double>{1, 2, 5}[c],
                          tsc::analysis::HighestMaximaTm(
                              *FitPageProbe::Curves(*m_form->TabSheet4)->Curves()[c].curve, 2)});
    QCOMPARE(result->text(),
             QStringLiteral("極大: 各曲線の高いほうから 2 個の極大（測定値）から\n") +
                 QString::fromStdString(tsc::HeatingRateTextJapanese(
                     tsc::analysis::HeatingRateAnalysis(maxima), '.')));
    QCOMPARE(m_answerer->count(), 0);
}

QTEST_MAIN(MethodWindowsTest)
#include "MethodWindowsTest.moc"
