// The page フィット driven as a user would: open a measured curve (dialog, drop,
// bad file), fit it with a stand-in fitter whose outcome the test chooses, stop
// a fit, carry a peak over and calculate it, save the result.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include "FitPageProbe.h"
#include "ModalAnswerer.h"
#include "TestFiles.h"
#include "analysis/fitting/Fit.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"
#include "analysis/reading/MeasuredCurve.h"
#include "app/fit/FitPageMemory.h"
#include "app/simulation/TForm1.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscRun.h"
#include "presentation/charts/ComparisonChart.h"
#include "presentation/charts/FitChart.h"
#include "presentation/charts/HeatingRatePlot.h"
#include "presentation/charts/InitialRisePlot.h"
#include "presentation/charts/PeakShapePlot.h"
#include "presentation/charts/ResultChartSeries.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/FitReport.h"
#include "presentation/views/FitPeakTableModel.h"

using tsc::analysis::FitResult;
using tsc::analysis::FitSettings;
using tsc::analysis::MeasuredCurve;
using tsc::analysis::PeakOrder;
using tsc::app::FitPageProbe;
using tsc::app::TForm1;

namespace {

// A peak of about the size and width a default run gives, 250 K to 400 K.
QByteArray PeakFile() {
    // No heading names a heating rate, so each opened copy takes the last B typed, which init sets
    // to 2. Hence the rows read "peak.csv 151 2": 151 points from 250 to 400 K.
    QByteArray text = "T_K,I_A\n";
    for (int t = 250; t <= 400; ++t)
        text += QByteArray::number(t) + "," +
                QByteArray::number(1e-11 * std::exp(-(t - 330.0) * (t - 330.0) / 200.0), 'g', 17) +
                "\n";
    return text;
}

// An unreadable file gives the marker "<missing>" instead of an empty array, so a comparison with
// an expected report fails visibly.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// b is 2 only for PeakOrder::Second and 1 for any other order. The V and N errors scale with the
// value: V = 1e8 gets 3.4e6 and N = 1e13 gets 2e11. The table shows these as "(1.000 ± 0.034)E8"
// and "(1.000 ± 0.020)E13". E's error starts at 0.00123.
tsc::analysis::PeakResult Peak(double E, double V, double N, PeakOrder order = PeakOrder::First) {
    tsc::analysis::PeakResult peak;
    peak.order = order;
    peak.b = order == PeakOrder::Second ? 2 : 1;
    peak.E_eV = E;
    peak.E_eV_stderr = 0.00123;
    peak.V_per_s = V;
    peak.V_per_s_stderr = V * 0.034;
    peak.N_per_cm2 = N;
    peak.N_per_cm2_stderr = N * 0.02;
    peak.Tm_K = 330.126;
    peak.Im = 1.23456e-11;
    return peak;
}

// A result on the curve's own temperatures with the given peaks.
FitResult ResultFor(const MeasuredCurve& curve, std::vector<tsc::analysis::PeakResult> peaks,
                    bool converged = true) {
    FitResult result;
    result.peaks = std::move(peaks);
    result.points = curve.size();
    result.fom_percent = 1.23456;
    result.r_squared = 0.99987654;
    result.converged = converged;
    result.T = curve.T;
    result.measured = curve.I;
    for (double i : curve.I) {
        result.fitted.push_back(0.99 * i);
        result.residual.push_back(0.01 * i);
    }
    for (std::size_t p = 0; p < result.peaks.size(); ++p)
        result.components.push_back(result.fitted);
    return result;
}

// The listing lines of a run of the core with these field texts.
QString ReferenceLines(const QStringList& texts) {
    // Collects each point of a core run as one listing line, in the same text the simulation
    // writes to Memo1. An exponent overflow is ignored.
    struct Collector : tsc::TscRunObserver {
        std::string lines;
        void OnPoint(const tsc::TscPoint& p) override { lines += tsc::FormatPointLine(p) + "\n"; }
        void OnExpOverflow() override {}
    } collector;
    tsc::TscCalculationState state;
    // Field i of the run is read from texts[i]. carriesAPeakOverAndCalculatesIt passes Edit1 to
    // Edit8 in order, so the index follows the simulation's fields: S, E, V, B, the fifth field,
    // N, then the start and end temperatures.
    tsc::RunTscCalculation([&](int i) { return texts[i].toStdString(); }, state, collector);
    return QString::fromStdString(collector.lines);
}

// The core's own curve for E 0.8 eV, V 1e8 Hz, N 1e13 cm-2, B 2 K/min (or
// `rate`), 250–400 K.
QByteArray CoreCurveFile(const QString& rate = QStringLiteral("2")) {
    // Each listing line is split on spaces. Its first field becomes the temperature column and its
    // third the current column.
    QByteArray file = "T_K,I_A\n";
    // E 0.8 eV, V 1e8, B `rate`, N 1e13 from 250 to 400 K, with S 1 and the fifth field at 100.
    // This gives 151 rows, one per kelvin.
    const QString lines = ReferenceLines({"1", "0.8", "1e8", rate, "100", "1e13", "250", "400"});
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        file += fields[0].toUtf8() + "," + fields[2].toUtf8() + "\n";
    }
    return file;
}

// Gaussian peaks of 10 K standard deviation on 200–460 K: {Tm, height} each.
QByteArray GaussianFile(std::initializer_list<std::pair<double, double>> peaks) {
    // 261 points from 200 to 460 K. Each peak adds height·exp(-(t-Tm)²/200), so peaks overlap by
    // simple addition. For {{340, 2e-11}}, the current at 350 K is 2e-11·e^-0.5, about 1.21e-11 A.
    QByteArray text = "T_K,I_A\n";
    for (int t = 200; t <= 460; ++t) {
        double I = 0;
        for (const auto& [Tm, height] : peaks)
            I += height * std::exp(-(t - Tm) * (t - Tm) / 200.0);
        text += QByteArray::number(t) + "," + QByteArray::number(I, 'g', 17) + "\n";
    }
    return text;
}

// A fit of `curves` together sharing one trap of 0.8 eV: curve c holds
// (c + 1)·1e13 cm-2 and has a FOM of (c + 1) %.
tsc::analysis::GlobalFitResult GlobalResultFor(const std::vector<MeasuredCurve>& curves,
                                               const std::vector<double>& rates) {
    // Every curve shares one 0.8 eV peak. Curve c gets N = (c+1)·1e13 with error 1e11, Tm = 330 +
    // 5c and a FOM of c+1. With two curves, the second shows N "(2.000 ± 0.010)E13", Tm "335" and
    // FOM "2.00". The overall FOM is 1.5.
    tsc::analysis::GlobalFitResult result;
    result.peaks = {Peak(0.8, 1e8, 1e13)};
    result.converged = true;
    result.fom_percent = 1.5;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        // A single-curve result without peaks only lends its temperatures, fitted curve (0.99·I)
        // and residual arrays to the curve.
        const FitResult single = ResultFor(curves[c], {});
        tsc::analysis::GlobalCurveResult curve;
        curve.source = curves[c].source;
        curve.heatingRate_K_per_min = rates[c];
        curve.N_per_cm2 = {1e13 * static_cast<double>(c + 1)};
        curve.N_per_cm2_stderr = {1e11};
        curve.Tm_K = {330 + 5 * static_cast<double>(c)};
        curve.Im = {1e-11};
        curve.fom_percent = static_cast<double>(c + 1);
        curve.points = curves[c].size();
        curve.T = single.T;
        curve.measured = single.measured;
        curve.fitted = single.fitted;
        curve.residual = single.residual;
        curve.components = {single.fitted};
        result.curves.push_back(curve);
    }
    return result;
}

// Relative tolerance. For example, Near(0.81, 0.8, 0.03) holds because 0.01 ≤ 0.024. With an
// expected value of 0, only an exact 0 passes.
bool Near(double value, double expected, double relative) {
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

// The display text of one peak-table cell, as the page shows it.
QString Cell(const tsc::FitPeakTableModel* model, int row, int column) {
    return model->data(model->index(row, column)).toString();
}

}  // namespace

class FitPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensThroughTheDialogAndShowsNameAndPoints();
    void aBadFileKeepsWhatThePageHad();
    void aDroppedFileOpensOnThePage();
    void theNameCompletionClosesWithTheDialog();
    void eachCurveHasItsOwnUnit();
    void aCurveTakesBFromItsHeaderOrTheLastTyped();
    void aSavedFitOfSeveralCurvesOpensAtTheFirst();
    void thePageStartsWithTheCommandLinesDefaults();
    void thePeakTableCopiesAsTabSeparatedText();
    void fourPeaksShowOnThePageWithEveryColumn();
    void escapeAndCtrlWCloseTheSecondaryWindows();

    void fitsWithTheChosenSettingsAndShowsTheResult();
    void settingsThatAreNoNumbersStopBeforeTheFit();
    void failuresAndUnconvergedFitsAreSaid_data();
    void failuresAndUnconvergedFitsAreSaid();
    void warningsFlagsAndUnknownErrorsAreShown();
    void cancelStopsAtOnceAndKeepsThePreviousResult();
    void theAnalysisLibraryFitsACurveOfTheCore();

    void theResultSaysItsSettingsAndWhenTheyChanged();
    void theRangesFollowTheDecimalSeparator();
    void theChartWindowShowsNinePeaksWhole();
    void carriesAPeakOverAndCalculatesIt();
    void carryingOverRefusesWhatWouldNotGiveThePeakBack();
    void aCalculatedPeakIsComparedWithItsMeasurement();
    void savesTheCommandLinesReport_data();
    void savesTheCommandLinesReport();
    void theSaveDialogComesBackWithTheTypeSaved();

    void theClassicalMethodsShowWhatTheyUsedAndFound();
    void theClassicalMethodsTakeTheChosenPeak();
    void aCurveWithoutAPeakGivesTheMethodsAnErrorBox();

    void curvesAreAddedAndRemoved();
    void severalCurvesAreFittedTogether();
    void theHeatingRateMethodDrawsItsLine();

private:
    // Searches by object name below the fit page only, so objects on other pages are not found. A
    // missing name gives null.
    template <typename T>
    T* Find(const char* name) {
        return m_form->TabSheet4->findChild<T*>(QString::fromLatin1(name));
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    // A row of the list of open curves: file, points and B, as shown.
    QString CurveRow(int row) {
        // The first three columns of the curve list, joined with single spaces.
        const QAbstractItemModel* curves = Find<QTableView>("CurveTable")->model();
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << curves->data(curves->index(row, column)).toString();
        return cells.join(u' ');
    }
    // Types the heating rate of curve `row` as a user does in the list.
    void SetRate(int row, const QString& text) {
        // Goes through setData on column 2, as the list's editor does, so the page reacts to the
        // typed B as it would for a user. The test fails if setData reports false.
        QAbstractItemModel* curves = Find<QTableView>("CurveTable")->model();
        QVERIFY(curves->setData(curves->index(row, 2), text));
    }
    // The cast relies on the page's peak table holding a FitPeakTableModel.
    const tsc::FitPeakTableModel* Peaks() {
        return static_cast<const tsc::FitPeakTableModel*>(Find<QTableView>("PeakTable")->model());
    }
    // Opens the peak file through the page.
    void OpenPeak() {
        QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "peak.csv", PeakFile())));
    }
    // Fits with `fit` standing in for the analysis library and waits for the end.
    void FitWith(std::function<FitResult(const MeasuredCurve&, const FitSettings&)> fit) {
        // The given fitter takes no cancel flag, so a fit started here runs to its end. The wait
        // below polls events until the page stops fitting.
        SetFit([fit](const MeasuredCurve& c, const FitSettings& s, const std::atomic<bool>*) {
            return fit(c, s);
        });
        Click("FitButton");
        QTRY_VERIFY(!m_form->TabSheet4->IsFitting());
    }
    // Held under m_fitMutex because the fitter installed in init copies m_fit under the same lock,
    // and a fit can be running while the test goes on.
    void SetFit(tsc::app::FitFunctions::Fitter fit) {
        std::lock_guard lock(m_fitMutex);
        m_fit = std::move(fit);
    }
    // What a fit of several curves gives: GlobalResultFor them; the rates
    // and settings it was asked with are kept.
    void FitTogether() {
        // Only fitTogether is set. read and fit are left empty, so the page keeps the library's
        // reader and init's fitter. The rates and settings are copied inside the call and read
        // only after the wait below sees the fit end.
        FitPageProbe::UseFunctions(
            *m_form->TabSheet4,
            {{},
             {},
             [this](const std::vector<MeasuredCurve>& curves, const std::vector<double>& rates,
                    const FitSettings& settings, const std::atomic<bool>*) {
                 m_togetherRates = rates;
                 m_togetherSettings = settings;
                 tsc::analysis::GlobalFitResult result = GlobalResultFor(curves, rates);
                 // The warnings come from m_togetherWarnings, which a test fills before calling.
                 result.warnings = m_togetherWarnings;
                 return result;
             }});
        Click("FitButton");
        QTRY_VERIFY(!m_form->TabSheet4->IsFitting());
    }

    QTemporaryDir m_dir;
    // The tests queue answers for each coming box or dialog with Then, and read count() and seen()
    // to check what was shown.
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<TForm1> m_form;
    std::mutex m_fitMutex;
    // The fitter each test chooses. init's fitter reads it through m_fitMutex.
    tsc::app::FitFunctions::Fitter m_fit;
    // Counts calls to the single-curve fitter. It is atomic because it is raised inside the fit.
    std::atomic<int> m_fitCalls = 0;
    // The rates, warnings and settings of the last fit of several curves.
    std::vector<double> m_togetherRates;
    std::vector<tsc::analysis::FitWarning> m_togetherWarnings;
    FitSettings m_togetherSettings;
};

// Runs before every test, so each test starts with cleared settings, a remembered B of 2 and a
// fresh window.
void FitPageTest::init() {
    // What the page remembers stays in the tests' own settings: the last B
    // typed is 2, as a user of the page would have it.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("tscsim"), QStringLiteral("tscsim")).clear();
    tsc::app::FitPageMemory::RememberHeatingRate(QStringLiteral("2"));
    m_answerer = std::make_unique<ModalAnswerer>();
    tsc::app::FitFunctions functions;
    // Counts the call, copies m_fit under the lock and runs the copy after releasing it. A fit
    // that waits for the cancel flag therefore does not hold the lock while a test calls SetFit.
    functions.fit = [this](const MeasuredCurve& curve, const FitSettings& settings,
                           const std::atomic<bool>* cancel) {
        ++m_fitCalls;
        tsc::app::FitFunctions::Fitter fit;
        {
            std::lock_guard lock(m_fitMutex);
            fit = m_fit;
        }
        return fit(curve, settings, cancel);
    };
    // Reset before the window exists, so each test counts from zero.
    m_fitCalls = 0;
    m_form = std::make_unique<TForm1>();
    // Installed before any file opens, so every press of the fit button reaches this fitter.
    FitPageProbe::UseFunctions(*m_form->TabSheet4, functions);
    m_form->e->setCurrentWidget(m_form->TabSheet4);
    m_form->show();
    // The window must be exposed before the tests click or drop into it.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void FitPageTest::cleanup() {
    m_form.reset();
    m_answerer.reset();
    // theRangesFollowTheDecimalSeparator changes the separator, and the other tests compare texts
    // written with '.', so it is set back here.
    tsc::SetLocaleDecimalSeparator('.');
}

void FitPageTest::opensThroughTheDialogAndShowsNameAndPoints() {
    const QString path = WriteFile(m_dir, "peak.csv", PeakFile());
    // B is the curve's own: the simulation's field is not it.
    m_form->Edit4->setText(QStringLiteral("3.5"));
    // The next file dialog is answered with this path, as if the user had picked it.
    m_answerer->Then(ModalAnswerer::Save(path));
    Click("OpenButton");
    // Exactly one modal window, the open dialog, was shown.
    QCOMPARE(m_answerer->count(), 1);
    QCOMPARE(m_answerer->seen()[0].title, QStringLiteral("測定データを開く"));
    // The B column shows 2, the remembered rate, and not the 3.5 typed into the simulation.
    QCOMPARE(CurveRow(0), QStringLiteral("peak.csv 151 2"));
    QCOMPARE(FitPageProbe::Chart(*m_form->TabSheet4)->MeasuredGraph()->dataCount(), 151);
    // The heading I_A makes the axis a current in A.
    QCOMPARE(FitPageProbe::Chart(*m_form->TabSheet4)->yAxis->label(), QStringLiteral("電流 [A]"));
    QVERIFY(Find<QPushButton>("FitButton")->isEnabled());
    // Saving needs a result, and there is none before a fit.
    QVERIFY(!Find<QPushButton>("SaveButton")->isEnabled());
    // The dialog stays a child of the page after it closes, which lets its filters and starting
    // folder be read.
    auto* dialog = Find<QFileDialog>("OpenDialog");
    QCOMPARE(dialog->nameFilters(),
             QStringList({"測定データ (*.csv *.txt *.tsv *.dat)", "CSV ファイル (*.csv)",
                          "TSV ファイル (*.tsv)", "テキスト ファイル (*.txt *.dat)",
                          "すべてのファイル (*)"}));
    // The next dialog starts in the folder of the last file.
    QCOMPARE(dialog->directory().absolutePath(), QDir(m_dir.path()).absolutePath());
}

void FitPageTest::aBadFileKeepsWhatThePageHad() {
    OpenPeak();
    // The good file's row, compared after each failure to show it stayed.
    const QString row = CurveRow(0);
    // The window says it in Japanese, the file and line named by the reader.
    const struct {
        const char* name;
        QByteArray contents;
        QString reason;
    } cases[] = {
        {"words.csv", "T,I\nabc,def\nghi,jkl\n",
         QStringLiteral(": ファイルにデータがなく、\"T,I\" の行だけがあります.")},
        {"empty.csv", "", QStringLiteral(": ファイルにデータがありません.")},
        {"letter.csv", "T,I\n200,1\n201,x\n",
         QStringLiteral("の 3 行目: 2 列目の電流 \"x\" は数ではありません.")},
    };
    // Each file fails to open and raises a Critical box naming the path and the reason. The
    // previous curve of 151 points stays in place, and the three cases give three boxes.
    for (const auto& c : cases) {
        const QString path = WriteFile(m_dir, c.name, c.contents);
        QVERIFY(!m_form->TabSheet4->OpenFile(path));
        const ModalAnswerer::Seen box = m_answerer->seen().back();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Fitpagetest"));
        QCOMPARE(box.text,
                 QStringLiteral("ファイルを読めませんでした: 「%1」").arg(path) + c.reason);
        QCOMPARE(CurveRow(0), row);
        QCOMPARE(FitPageProbe::Curve(*m_form->TabSheet4)->size(), std::size_t{151});
    }
    // No other box appeared along the way.
    QCOMPARE(m_answerer->count(), 3);
}

// The drop goes to the main window while another page is shown. The fit page opens the file and
// comes to the front.
void FitPageTest::aDroppedFileOpensOnThePage() {
    const QString path = WriteFile(m_dir, "dropped.csv", PeakFile());
    m_form->e->setCurrentWidget(m_form->TabSheet1);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(350, 200);
    // Accepting the enter event is what lets a drop follow.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_form.get(), &drop);
    // Polled, because the file may be opened after the drop event returns.
    QTRY_VERIFY(FitPageProbe::Curve(*m_form->TabSheet4) != nullptr);
    QCOMPARE(m_form->e->currentWidget(), m_form->TabSheet4);
    QCOMPARE(CurveRow(0), QStringLiteral("dropped.csv 151 2"));

    // Two files at once: the curves of two heating rates, both open.
    const QString other = WriteFile(m_dir, "other.csv", PeakFile());
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(other), QUrl::fromLocalFile(path)});
    QDragEnterEvent enterTwo(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    // A QEvent starts out accepted. Clearing the flag first makes the check after sending show the
    // window's own answer.
    enterTwo.setAccepted(false);
    QApplication::sendEvent(m_form.get(), &enterTwo);
    QVERIFY(enterTwo.isAccepted());
    QDropEvent dropTwo(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_form.get(), &dropTwo);
    QTRY_COMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 2);
    // The rows follow the order of the URLs in the drag data.
    QCOMPARE(CurveRow(0), QStringLiteral("other.csv 151 2"));
    QCOMPARE(CurveRow(1), QStringLiteral("dropped.csv 151 2"));
    // Neither drop raised a box.
    QCOMPARE(m_answerer->count(), 0);

    // Something other than local files is no curve at all.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/curve.csv"))});
    // A remote URL must be refused at the enter event.
    QDragEnterEvent refused(at, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(m_form.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void FitPageTest::theNameCompletionClosesWithTheDialog() {
    // A folder the dialog has not read yet: the completion list finds nothing
    // at first and is told again once the folder has been read, by then after
    // the dialog closed.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("unread")));
    // Three names start with "f", so typing ".../unread/f" gives the completer matches once the
    // folder has been read.
    for (const char* name : {"first.csv", "fourth.csv", "fifth.csv"})
        WriteFile(m_dir, QStringLiteral("unread/") + QString::fromLatin1(name), PeakFile());
    // Runs on the open dialog: types the partial path into its name field and rejects the dialog
    // at once.
    m_answerer->Then([this](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setFocus();
        QTest::keyClicks(name, m_dir.filePath(QStringLiteral("unread/f")));
        static_cast<QDialog*>(dialog)->reject();
    });
    Click("OpenButton");
    QCOMPARE(m_answerer->count(), 1);
    // True if any visible top-level window is an item view, which is the form a completion popup
    // takes.
    const auto floatingList = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<QAbstractItemView*>(window) != nullptr)
                return true;
        return false;
    };
    // The folder is read on a thread of the dialog's model; give it time.
    QElapsedTimer waited;
    waited.start();
    // Waits up to 1.5 s, checking every 20 ms, and stops early once a popup shows, so the check
    // below then fails at once.
    while (waited.elapsed() < 1500 && !floatingList())
        QTest::qWait(20);
    QVERIFY(!floatingList());
}

void FitPageTest::eachCurveHasItsOwnUnit() {
    // The box is the unit files are opened in; it re-reads nothing.
    OpenPeak();
    // Choosing index 1 after the file was opened leaves its temperatures at 250 K.
    Find<QComboBox>("UnitBox")->setCurrentIndex(1);
    QCOMPARE(FitPageProbe::Curve(*m_form->TabSheet4)->T.front(), 250.0);
    // A °C file joins the K one, each read in its own unit.
    QByteArray celsius = "T_C,I_A\n";
    // 121 rows from -60 to 60 °C, all at 1e-12 A.
    for (int t = -60; t <= 60; ++t)
        celsius += QByteArray::number(t) + ",1e-12\n";
    QVERIFY(m_form->TabSheet4->AddFiles({WriteFile(m_dir, "cold.csv", celsius)}));
    QAbstractItemModel* curves = Find<QTableView>("CurveTable")->model();
    const int unitColumn = tsc::app::CurveListModel::ColumnUnit;
    const auto unitOf = [&](int row) { return curves->index(row, unitColumn).data().toString(); };
    QCOMPARE(unitOf(0), QStringLiteral("K"));
    QCOMPARE(unitOf(1), QStringLiteral("℃"));
    // Temperatures are held in kelvin: -60 °C + 273.15 = 213.15 K.
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Curves()[1].curve->T.front(), 213.15);

    // Changing a curve's unit in the list reads that file again, and only it.
    QVERIFY(curves->setData(curves->index(0, unitColumn), QStringLiteral("℃")));
    QCOMPARE(unitOf(0), QStringLiteral("℃"));
    // The 250 of the first row, read as °C: 250 + 273.15 = 523.15 K. The point count and B stay
    // unchanged.
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Curves()[0].curve->T.front(), 523.15);
    QCOMPARE(CurveRow(0), QStringLiteral("peak.csv 151 2"));
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Curves()[1].curve->T.front(), 213.15);

    // −60 is no temperature in kelvin: the curve stays in °C, and the page
    // says why without a box.
    QVERIFY(curves->setData(curves->index(1, unitColumn), QStringLiteral("K")));
    // The unit stays ℃ and the temperatures stay at 213.15 K.
    QCOMPARE(unitOf(1), QStringLiteral("℃"));
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Curves()[1].curve->T.front(), 213.15);
    QCOMPARE(m_answerer->count(), 0);
    const QString notice = Find<QLabel>("WarningsLabel")->toolTip();
    QVERIFY2(notice.startsWith(QStringLiteral("K では読めないため、単位は ℃ のままです: ")) &&
                 notice.contains(QStringLiteral("cold.csv")),
             qPrintable(notice));
    // The fit is asked with each curve's unit, and the result says them.
    SetRate(1, QStringLiteral("2"));
    // Both curves are now in ℃, so the result line begins "2 曲線 (℃)". After the fit, the unit
    // notice is gone from the warnings.
    FitTogether();
    QVERIFY(Find<QLabel>("ResultSettingsLabel")->text().startsWith(QStringLiteral("2 曲線 (℃)")));
    QVERIFY(!Find<QLabel>("WarningsLabel")->toolTip().contains(QStringLiteral("のままです")));

    // The unit is chosen in the list as in any list: a choice of the two.
    auto* table = Find<QTableView>("CurveTable");
    // Opens the delegate's editor on the unit cell. Emitting activated commits the pick of K, and
    // the curve is read again from 250 K.
    table->edit(curves->index(0, unitColumn));
    auto* editor = table->findChild<QComboBox*>(QStringLiteral("CurveUnitEditor"));
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->currentText(), QStringLiteral("℃"));
    editor->setCurrentIndex(0);
    emit editor->activated(0);
    QCOMPARE(unitOf(0), QStringLiteral("K"));
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Curves()[0].curve->T.front(), 250.0);
}

// Every setting is moved away from its default, then the settings handed to the fitter are checked
// one by one.
void FitPageTest::fitsWithTheChosenSettingsAndShowsTheResult() {
    OpenPeak();
    // The simulation's S field is the area the fit uses: 2 mm2.
    m_form->Edit1->setText(QStringLiteral("2"));
    // B comes from the curve list, not from the simulation's field.
    SetRate(0, QStringLiteral("4"));
    // Index 2 of the peak count box gives two peaks, and the start table gets two rows.
    Find<QComboBox>("PeakCountBox")->setCurrentIndex(2);
    Find<QComboBox>("OrderBox")->setCurrentIndex(2);
    QCOMPARE(Find<QComboBox>("BackgroundBox")->currentText(), QStringLiteral("自動"));
    Find<QComboBox>("BackgroundBox")->setCurrentIndex(3);  // 一次式
    Find<QCheckBox>("FixBBox")->setChecked(true);
    QAbstractItemModel* starts = Find<QTableView>("StartTable")->model();
    QCOMPARE(starts->rowCount(), 2);
    // Row 0 gets only Tm 320, and its empty E cell reaches the fitter as 0.0. Row 1 gets Tm 345.5
    // and E 0.9.
    starts->setData(starts->index(0, 0), QStringLiteral("320"));
    starts->setData(starts->index(1, 0), QStringLiteral("345.5"));
    starts->setData(starts->index(1, 1), QStringLiteral("0.9"));
    // The ranges start at the fit's own, and are read as the other fields.
    const QStringList defaults = {
        Find<QLineEdit>("EnergyLowField")->text(), Find<QLineEdit>("EnergyHighField")->text(),
        Find<QLineEdit>("FrequencyLowField")->text(), Find<QLineEdit>("FrequencyHighField")->text(),
        Find<QComboBox>("WeightsBox")->currentText()};
    // The fit's default ranges and weighting: E 0.01 to 5 eV, V 1000 to 1E25 1/s, and no weights.
    QCOMPARE(defaults, QStringList({"0.01", "5", "1000", "1E25", "なし"}));
    Find<QLineEdit>("EnergyLowField")->setText(QStringLiteral("0.2"));
    Find<QLineEdit>("FrequencyHighField")->setText(QStringLiteral("1e18"));
    Find<QComboBox>("WeightsBox")->setCurrentIndex(1);

    // Written inside the fitter and read after FitWith returns, once the fit has ended.
    FitSettings seen;
    FitWith([&seen](const MeasuredCurve& curve, const FitSettings& settings) {
        seen = settings;
        return ResultFor(curve, {Peak(0.80123, 1e8, 1e13), Peak(0.95, 2e9, 5e12)});
    });
    QCOMPARE(seen.heatingRate_K_per_min, 4.0);
    QCOMPARE(seen.area_mm2, 2.0);
    QCOMPARE(seen.peakCount, std::optional<int>(2));
    QCOMPARE(seen.order, PeakOrder::General);
    QCOMPARE(seen.background, tsc::analysis::BackgroundKind::Linear);
    QVERIFY(seen.fixB && !seen.fixE && !seen.fixV);
    QCOMPARE(seen.starts.size(), std::size_t{2});
    QCOMPARE(seen.starts[0].Tm_K, 320.0);
    QCOMPARE(seen.starts[0].E_eV, 0.0);
    QCOMPARE(seen.starts[1].Tm_K, 345.5);
    QCOMPARE(seen.starts[1].E_eV, 0.9);
    // Only the changed ends move: E's low end becomes 0.2 with the default high of 5, and V's high
    // end becomes 1e18 with the default low of 1e3.
    QCOMPARE(seen.energy_eV, (tsc::analysis::ValueRange{0.2, 5}));
    QCOMPARE(seen.frequency_per_s, (tsc::analysis::ValueRange{1e3, 1e18}));
    QCOMPARE(seen.weights, tsc::analysis::Weighting::Poisson);
    // Only what differs from the usual is added to the result's line.
    QCOMPARE(Find<QLabel>("ResultSettingsLabel")->text(),
             QStringLiteral("peak.csv (K)　B 4 K/min　ピーク数 2　次数 一般　背景 一次式　"
                            "E 0.2–5 eV　V 1000–1E18 1/s　重み ポアソン"));

    using Model = tsc::FitPeakTableModel;
    // Two peaks in the result give two rows. Row 0 is Peak(0.80123, 1e8, 1e13).
    QCOMPARE(Peaks()->rowCount(), 2);
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnE), QStringLiteral("0.8012 ± 0.0012"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnV), QStringLiteral("(1.000 ± 0.034)E8"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnN), QStringLiteral("(1.000 ± 0.020)E13"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnB), QStringLiteral("1"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnTm), QStringLiteral("330.126"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnIm), QStringLiteral("1.23456E-11"));
    // The FOM of 1.23456 is cut to three significant digits and R² of 0.99987654 to six. S is the
    // 2 typed above.
    QCOMPARE(Find<QLabel>("FiguresLabel")->text(),
             QStringLiteral("FOM 1.23 %　R² 0.999877　収束 はい　(S = 2 mm2)"));
    const tsc::FitChart* chart = FitPageProbe::Chart(*m_form->TabSheet4);
    // The total and residual graphs hold the curve's 151 points. Both components are drawn, the
    // second one dashed.
    QCOMPARE(chart->TotalGraph()->dataCount(), 151);
    QCOMPARE(chart->ComponentGraphs().size(), 2);
    QCOMPARE(chart->ComponentGraphs()[1]->pen().style(), Qt::DashLine);
    QCOMPARE(chart->ResidualGraph()->dataCount(), 151);
    QVERIFY(Find<QPushButton>("SaveButton")->isEnabled());
    QCOMPARE(m_answerer->count(), 0);

    // The chart window opens on demand.
    Click("ChartButton");
    QVERIFY(FitPageProbe::ChartWindow(*m_form->TabSheet4)->isVisible());
}

void FitPageTest::settingsThatAreNoNumbersStopBeforeTheFit() {
    OpenPeak();
    // A fitter that returns at once, so any call would show in m_fitCalls.
    SetFit([](const MeasuredCurve& c, const FitSettings&, const std::atomic<bool>*) {
        return ResultFor(c, {});
    });
    // Each case puts bad text into one field, presses Fit and expects the box's text. It then
    // restores the field, so the next case fails on its own field only.
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"EnergyHighField", "3 eV", "'3 eV' は浮動小数点数ではありません."},
        {"FrequencyLowField", "", "'' は浮動小数点数ではありません."},
        // A range the wrong way round is the fit's own check, said before it starts.
        {"EnergyLowField", "6",
         "フィットできませんでした: エネルギーの範囲 6 から 5 eV は正のエネルギーの範囲ではありま"
         "せん."},
        {"FrequencyHighField", "1000",
         "フィットできませんでした: 頻度因子の範囲 1000 から 1000 1/s は正の頻度因子の範囲ではあ"
         "りません."},
    };
    for (const auto& c : cases) {
        auto* field = Find<QLineEdit>(c.field);
        const QString before = field->text();
        field->setText(QString::fromUtf8(c.text));
        Click("FitButton");
        QCOMPARE(m_answerer->seen().back().text, QString::fromUtf8(c.message));
        field->setText(before);
    }
    // The heating rate is typed in the list of curves.
    SetRate(0, QStringLiteral("x"));
    Click("FitButton");
    // An invalid B names its curve.
    QCOMPARE(m_answerer->seen().back().text,
             QStringLiteral("「peak.csv」の昇温速度 B「x」は数ではありません."));
    // A B of 0 is a number, so it gets past reading and is refused by the fit's own check.
    SetRate(0, QStringLiteral("0"));
    Click("FitButton");
    QCOMPARE(
        m_answerer->seen().back().text,
        QStringLiteral("フィットできませんでした: 昇温速度は正の数 (K/min) で指定してください."));
    SetRate(0, QStringLiteral("2"));

    // Two peaks, but only peak 2's Tm (row 1) is given, so the box names the missing start of peak
    // 1.
    Find<QComboBox>("PeakCountBox")->setCurrentIndex(2);
    QAbstractItemModel* starts = Find<QTableView>("StartTable")->model();
    starts->setData(starts->index(1, 0), QStringLiteral("340"));
    Click("FitButton");
    QCOMPARE(m_answerer->seen().back().text,
             QStringLiteral("フィットできませんでした: ピーク1の開始値 Tm がありません."));
    // Seven boxes in all: four fields, two rates and the missing start. The fitter was never
    // called.
    QCOMPARE(m_answerer->count(), 7);
    QCOMPARE(m_fitCalls.load(), 0);
    QVERIFY(!m_form->TabSheet4->IsFitting());
}

// kind selects what the fitter does: 0 throws a FitError, 1 runs out of memory, 2 returns an
// unconverged result, and 3 throws a std::length_error. shown says whether a result stays on the
// page.
void FitPageTest::failuresAndUnconvergedFitsAreSaid_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shown");
    QTest::newRow("fit error") << 0
                               << QStringLiteral(
                                      "フィットできませんでした: 曲線の点が 4 個しかありません。"
                                      "フィットには 5 点以上が必要です.")
                               << false;
    QTest::newRow("out of memory")
        << 1 << QStringLiteral("メモリが足りないため、処理を続けられません.") << false;
    QTest::newRow("not converged")
        << 2
        << QStringLiteral(
               "フィットが収束しませんでした。表の値は最後の反復のもので、確かではありません.")
        << true;
    // A library's English text stays only as the detail of a Japanese sentence.
    QTest::newRow("unforeseen")
        << 3
        << QStringLiteral(
               "フィットできませんでした: 予期しないエラーが発生しました (vector::reserve)")
        << false;
}

void FitPageTest::failuresAndUnconvergedFitsAreSaid() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, shown);
    OpenPeak();
    // The checks run for kinds 0, 3 and 1 in that order. Any other kind returns a result with
    // converged false.
    FitWith([kind](const MeasuredCurve& curve, const FitSettings&) -> FitResult {
        if (kind == 0) {
            // TooFewPoints with count 4 and needed 5 puts "4 個" and "5 点以上" into the sentence.
            tsc::analysis::FitError error(tsc::analysis::FitError::Kind::TooFewPoints);
            error.count = 4;
            error.needed = 5;
            throw error;
        }
        if (kind == 3)
            throw std::length_error("vector::reserve");
        if (kind == 1)
            throw std::bad_alloc();
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)}, false);
    });
    // One box per case; even the unconverged result is reported in a Critical box.
    QTRY_COMPARE(m_answerer->count(), 1);
    QCOMPARE(m_answerer->seen()[0].text, message);
    QCOMPARE(m_answerer->seen()[0].icon, QMessageBox::Critical);
    // Only the unconverged case keeps a result; an exception leaves none.
    QCOMPARE(m_form->TabSheet4->Result() != nullptr, shown);
    // After any outcome, the page is ready for the next fit.
    QVERIFY(Find<QPushButton>("FitButton")->isEnabled());
}

void FitPageTest::warningsFlagsAndUnknownErrorsAreShown() {
    using tsc::analysis::FitWarning;
    using tsc::analysis::PeakFlag;
    OpenPeak();
    // The size before the fit, for the later check that the warnings did not grow the page.
    const QSize pageSize = m_form->TabSheet4->size();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        tsc::analysis::PeakResult odd = Peak(0.8, 1e8, 1e13);
        // A NaN error is written "?" in the cell.
        odd.E_eV_stderr = std::numeric_limits<double>::quiet_NaN();
        odd.flags = {PeakFlag::EnergyAtUpperBound, PeakFlag::ErrorsUnknown};
        FitResult result = ResultFor(curve, {Peak(0.7, 1e8, 1e13), odd});
        // Two warnings: peak 2 flagged at 330.126 K, and one saying that some errors are unknown.
        result.warnings = {{.kind = FitWarning::Kind::PeakFlagged,
                            .flag = PeakFlag::EnergyAtUpperBound,
                            .peak = 2,
                            .Tm_K = 330.126},
                           {.kind = FitWarning::Kind::SomeErrorsUnknown}};
        return result;
    });
    using Model = tsc::FitPeakTableModel;
    QCOMPARE(Cell(Peaks(), 1, Model::ColumnE), QStringLiteral("0.8 ± ?"));
    QCOMPARE(Peaks()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    // A flagged row's header gets "⚠" after its number. Its tooltip, on a cell and on the header,
    // lists the row's flags one per line. Row 0 has no tooltip.
    QCOMPARE(Peaks()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2 ⚠"));
    const QString flags = QStringLiteral("E が範囲の上限\n誤差を求められない");
    QCOMPARE(Peaks()->data(Peaks()->index(1, Model::ColumnIm), Qt::ToolTipRole).toString(), flags);
    QCOMPARE(Peaks()->headerData(1, Qt::Vertical, Qt::ToolTipRole).toString(), flags);
    QVERIFY(Peaks()->data(Peaks()->index(0, Model::ColumnE), Qt::ToolTipRole).isNull());

    QVERIFY(Find<QLabel>("FiguresLabel")->text().contains(QStringLiteral("収束 はい（注意あり）")));
    const auto* warnings = Find<QLabel>("WarningsLabel");
    const QString sentences = QStringLiteral(
        "ピーク2 (330.126 K) は疑わしい値です: E が範囲の上限\n"
        "曲線から決まらないパラメータがあり、その誤差は「?」で示します");
    QCOMPARE(warnings->toolTip(), sentences);
    // The label shows the sentences whole, or a short form starting "注意 2 件" for the two warnings.
    // The tooltip holds them whole either way.
    QVERIFY(warnings->text() == sentences ||
            warnings->text().startsWith(QStringLiteral("注意 2 件")));
    QVERIFY(warnings->isVisible());
    // Within the page as it was: the warnings take no room of their own.
    QCOMPARE(m_form->TabSheet4->size(), pageSize);
    QVERIFY(m_form->TabSheet4->rect().contains(warnings->geometry()));

    // A clean result clears them.
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.7, 1e8, 1e13)});
    });
    // The next result has no warnings: no note after はい, an empty label, and a plain header "1".
    QVERIFY(Find<QLabel>("FiguresLabel")->text().contains(QStringLiteral("収束 はい　")));
    QCOMPARE(warnings->text(), QString());
    QCOMPARE(Peaks()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
}

void FitPageTest::cancelStopsAtOnceAndKeepsThePreviousResult() {
    OpenPeak();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
    });
    // The first fit's E cell, expected again after the stopped fit.
    const QString before = Cell(Peaks(), 0, tsc::FitPeakTableModel::ColumnE);

    // A fit that only ends when asked to, and would then give another result.
    SetFit([](const MeasuredCurve& curve, const FitSettings&, const std::atomic<bool>* cancel) {
        // Polls the cancel flag every millisecond and gives up after 20 s, so the test cannot
        // hang. The result it would then return (E 1.5) must not reach the table.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cancel->load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ResultFor(curve, {Peak(1.5, 1e9, 1e12)});
    });
    Click("FitButton");
    // Right after the click, the fit is running, the busy bar shows, and opening or fitting again
    // is disabled.
    QVERIFY(m_form->TabSheet4->IsFitting());
    QVERIFY(Find<QProgressBar>("BusyBar")->isVisible());
    QVERIFY(!Find<QPushButton>("FitButton")->isEnabled());
    QVERIFY(!Find<QPushButton>("OpenButton")->isEnabled());
    QCOMPARE(Find<QLabel>("StatusLabel")->text(), QStringLiteral("フィット中…"));
    // The window answers while the fit runs; a second start starts nothing.
    QTest::qWait(50);
    // StartFit during a fit does not call the fitter again: m_fitCalls ends at 2, counting the
    // first fit and this one.
    m_form->TabSheet4->StartFit();
    // Opening a file during a fit is refused with a box, the only box in this test.
    QVERIFY(!m_form->TabSheet4->OpenFile(WriteFile(m_dir, "other.csv", PeakFile())));
    QCOMPARE(m_answerer->seen().back().text,
             QStringLiteral("フィットの実行中は別のファイルを開けません."));

    QElapsedTimer stopping;
    stopping.start();
    Click("CancelButton");
    // The fit must stop within one second although the fitter would run for 20 s. The timer checks
    // the same bound.
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->TabSheet4->IsFitting(), 1000);
    QVERIFY(stopping.elapsed() < 1000);
    QCOMPARE(m_fitCalls.load(), 2);
    // The table still shows the first fit's E.
    QCOMPARE(Cell(Peaks(), 0, tsc::FitPeakTableModel::ColumnE), before);
    QCOMPARE(Find<QLabel>("StatusLabel")->text(), QStringLiteral("フィットを中止しました"));
    QVERIFY(!Find<QProgressBar>("BusyBar")->isVisible());
    QVERIFY(Find<QPushButton>("FitButton")->isEnabled());
    QCOMPARE(m_answerer->count(), 1);
}

void FitPageTest::theAnalysisLibraryFitsACurveOfTheCore() {
    // A core run of E 0.8 eV, V 1e8 and N 1e13 at 2 K/min. replace below rewrites this array in
    // place, so the fits run on the copy whose heading says counts.
    QByteArray file = CoreCurveFile();
    QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "core.csv", file)));
    // A glow curve in counts is no current.
    QVERIFY(m_form->TabSheet4->OpenFile(
        WriteFile(m_dir, "glow.csv", file.replace("T_K,I_A", "T [K],Intensity (counts)"))));
    // The heading with "counts" makes the page call the signal a signal, not a current, on the
    // axis and in the Im column.
    QCOMPARE(FitPageProbe::Chart(*m_form->TabSheet4)->yAxis->label(),
             QStringLiteral("信号 [counts]"));
    QCOMPARE(Peaks()->headerData(tsc::FitPeakTableModel::ColumnIm, Qt::Horizontal).toString(),
             QStringLiteral("Im [counts]"));
    // The analysis library's own fit, given the page's cancel flag.
    SetFit([](const MeasuredCurve& curve, const FitSettings& settings,
              const std::atomic<bool>* cancel) {
        return tsc::analysis::FitCurve(curve, settings, cancel);
    });

    // Stopped at once: nothing shown. Called directly, so that no event runs in
    // between and a fast fit cannot end before the stop.
    m_form->TabSheet4->StartFit();
    m_form->TabSheet4->CancelFit();
    QTRY_VERIFY(!m_form->TabSheet4->IsFitting());
    // A fit stopped before its end leaves no result.
    QVERIFY(m_form->TabSheet4->Result() == nullptr);

    Click("FitButton");
    // Allows up to 60 s for the library's fit; the wait polls events.
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->TabSheet4->IsFitting(), 60000);
    QCOMPARE(m_answerer->count(), 0);
    const FitResult* result = m_form->TabSheet4->Result();
    QVERIFY(result != nullptr && result->converged);
    QCOMPARE(result->peaks.size(), std::size_t{1});
    // The listing's currents have 15 digits and a trapezoid integral of 100
    // intervals; the fit's model integrates exactly.
    QVERIFY2(std::fabs(result->peaks[0].E_eV - 0.8) < 1e-3,
             qPrintable(QString::number(result->peaks[0].E_eV, 'g', 17)));
    // N within 1 % of 1e13.
    QVERIFY(std::fabs(result->peaks[0].N_per_cm2 / 1e13 - 1) < 1e-2);

    // Carries the fitted peak into the simulation's fields. The start temperature, 250 K, is the
    // curve's first.
    Click("CarryOverButton");
    QCOMPARE(m_form->Edit7->text(), QStringLiteral("250"));
    // Runs the simulation with the carried fields, which gives 151 points for 250 to 400 K.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    const tsc::ResultSeries& run = m_form->Series1->Points();
    QCOMPARE(run.Count(), std::size_t{151});
    // Index of the simulated maximum.
    std::size_t top = 0;
    for (std::size_t i = 0; i < run.Count(); ++i)
        if (run.Y(i) > run.Y(top))
            top = i;
    const auto measuredTop = std::max_element(FitPageProbe::Curve(*m_form->TabSheet4)->I.begin(),
                                              FitPageProbe::Curve(*m_form->TabSheet4)->I.end());
    // The simulated peak lies at the same temperature as the measured maximum (its index taken
    // from the iterator), and its height is within 1 %.
    QCOMPARE(run.X(top), FitPageProbe::Curve(*m_form->TabSheet4)
                             ->T[measuredTop - FitPageProbe::Curve(*m_form->TabSheet4)->I.begin()]);
    QVERIFY(std::fabs(run.Y(top) / *measuredTop - 1) < 1e-2);
}

// The fault mended: after 中止 or a change of a setting the page showed the new
// settings beside the old result, as if it were theirs.
void FitPageTest::theResultSaysItsSettingsAndWhenTheyChanged() {
    // A B of 3 and a constant background are set before the fit.
    OpenPeak();
    SetRate(0, QStringLiteral("3"));
    Find<QComboBox>("BackgroundBox")->setCurrentIndex(2);  // 定数
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
    });
    const QString made =
        QStringLiteral("peak.csv (K)　B 3 K/min　ピーク数 自動　次数 一次　背景 定数");
    QCOMPARE(Find<QLabel>("ResultSettingsLabel")->text(), made);
    // No stale note right after a fit.
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), QString());
    // The table's colours while its result is current, compared after the settings change.
    const QColor fresh = Find<QTableView>("PeakTable")->palette().color(QPalette::Text);
    const QColor freshChosen = Find<QTableView>("PeakTable")->palette().color(QPalette::Highlight);

    const QString stale = QStringLiteral("設定が変わりました。結果は前の設定のものです");
    // Changing the order marks the result stale and changes the table's text and highlight
    // colours. The result line still shows the settings the fit had.
    Find<QComboBox>("OrderBox")->setCurrentIndex(1);
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), stale);
    QVERIFY(Find<QTableView>("PeakTable")->palette().color(QPalette::Text) != fresh);
    QVERIFY(Find<QTableView>("PeakTable")->palette().color(QPalette::Highlight) != freshChosen);
    QCOMPARE(Find<QLabel>("ResultSettingsLabel")->text(), made);
    // Going back to the fitted order clears the note. Staleness compares the present settings with
    // the result's, not whether anything was touched.
    Find<QComboBox>("OrderBox")->setCurrentIndex(0);
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), QString());
    // The ranges and the weights are settings of the result as well.
    for (const char* field : {"EnergyLowField", "FrequencyHighField"}) {
        const QString before = Find<QLineEdit>(field)->text();
        // "0.5" differs from both defaults, 0.01 and 1E25. Restoring the text clears the note.
        Find<QLineEdit>(field)->setText(QStringLiteral("0.5"));
        QCOMPARE(Find<QLabel>("StaleLabel")->text(), stale);
        Find<QLineEdit>(field)->setText(before);
        QCOMPARE(Find<QLabel>("StaleLabel")->text(), QString());
    }
    Find<QComboBox>("WeightsBox")->setCurrentIndex(1);
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), stale);
    Find<QComboBox>("WeightsBox")->setCurrentIndex(0);

    // S belongs to the settings too; a field that is no number is no setting.
    m_form->Edit1->setText(QStringLiteral("2"));
    // An S of 2 differs from the fit's 1.
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), stale);
    m_form->Edit1->setText(QStringLiteral("1"));
    // A B that is no number cannot equal the fit's 3, so the result stays marked.
    SetRate(0, QStringLiteral("x"));
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), stale);
    SetRate(0, QStringLiteral("3"));

    // A fit with other settings, stopped: the old result stays, marked.
    Find<QComboBox>("PeakCountBox")->setCurrentIndex(2);
    // Runs until the cancel flag is set, so only 中止 ends it.
    SetFit([](const MeasuredCurve& curve, const FitSettings&, const std::atomic<bool>* cancel) {
        while (!cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ResultFor(curve, {});
    });
    // Fit and then cancel at once. The old result line remains, and the note stays because the
    // peak count still differs.
    Click("FitButton");
    Click("CancelButton");
    QTRY_VERIFY(!m_form->TabSheet4->IsFitting());
    QCOMPARE(Find<QLabel>("ResultSettingsLabel")->text(), made);
    QCOMPARE(Find<QLabel>("StaleLabel")->text(), stale);
}

// Under "," the default "0.01" is no number: the page starts with "0,01", and a
// later change of the separator carries along only the untouched defaults.
void FitPageTest::theRangesFollowTheDecimalSeparator() {
    // The window is rebuilt after the separator changes, because the defaults are written when the
    // page is made.
    m_form.reset();
    tsc::SetLocaleDecimalSeparator(',');
    // Left unshown; findChild works on a hidden window.
    m_form = std::make_unique<TForm1>();
    QCOMPARE(Find<QLineEdit>("EnergyLowField")->text(), QStringLiteral("0,01"));
    Find<QLineEdit>("EnergyHighField")->setText(QStringLiteral("2,5"));
    // LC_ALL=C gives the locale a '.' decimal point. The LocaleChange event makes the program read
    // the locale again.
    qputenv("LC_ALL", "C");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(tsc::LocaleDecimalSeparator(), '.');
    // The untouched default follows to "0.01", the typed "2,5" stays as typed, and "1E25" has no
    // separator to change.
    QCOMPARE(Find<QLineEdit>("EnergyLowField")->text(), QStringLiteral("0.01"));
    QCOMPARE(Find<QLineEdit>("EnergyHighField")->text(), QStringLiteral("2,5"));
    QCOMPARE(Find<QLineEdit>("FrequencyHighField")->text(), QStringLiteral("1E25"));
}

// The page's table shows about four rows; the chart window, which the user
// may make as large as wanted, shows nine peaks and every column at its first size.
void FitPageTest::theChartWindowShowsNinePeaksWhole() {
    OpenPeak();
    Find<QComboBox>("PeakCountBox")->setCurrentIndex(0);
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        std::vector<tsc::analysis::PeakResult> peaks;
        // Nine general-order peaks with E from 0.80 to 0.88 and long V and N figures.
        for (int i = 0; i < 9; ++i)
            peaks.push_back(Peak(0.8 + 0.01 * i, 1.23456e8, 1.23456e13, PeakOrder::General));
        return ResultFor(curve, peaks);
    });
    Click("ChartButton");
    QWidget* window = FitPageProbe::ChartWindow(*m_form->TabSheet4);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* table = window->findChild<QTableView*>(QStringLiteral("ChartPeakTable"));
    QVERIFY(table != nullptr);
    QCOMPARE(table->model()->rowCount(), 9);
    // The window's table shows the page's own model, not a copy.
    QCOMPARE(table->model(), Find<QTableView>("PeakTable")->model());
    // Lets the window lay out before the scroll ranges are read. A maximum of 0 means there is
    // nothing to scroll.
    QTest::qWait(20);
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    // The chart keeps most of the window.
    QVERIFY(FitPageProbe::Chart(*m_form->TabSheet4)->height() > window->height() / 2);
    // Room for the fit's warnings, empty (and hidden) while there are none.
    auto* warnings = window->findChild<QLabel*>(QStringLiteral("ChartWarningsLabel"));
    QVERIFY(warnings != nullptr && warnings->text().isEmpty());
}

void FitPageTest::carriesAPeakOverAndCalculatesIt() {
    OpenPeak();
    // The curve's B of 3 becomes the simulation's B.
    SetRate(0, QStringLiteral("3"));
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.81234, 2.5e8, 3e12), Peak(0.9, 1e9, 1e12)});
    });
    // The selected row is the peak that is carried over.
    Find<QTableView>("PeakTable")->selectRow(0);
    Click("CarryOverButton");
    // The eight simulation fields, in the order ReferenceLines reads them. V 2.5e8 ± 8.5e6 shows
    // as "(2.500 ± 0.085)E8" and goes over as 250000000. N 3e12 ± 6e10 goes over as 3000000000000.
    // The range 250 to 400 is the curve's.
    const QStringList texts = {m_form->Edit1->text(), m_form->Edit2->text(), m_form->Edit3->text(),
                               m_form->Edit4->text(), m_form->Edit5->text(), m_form->Edit6->text(),
                               m_form->Edit7->text(), m_form->Edit8->text()};
    // E, V and N as the table shows them: rounded at their errors' last digits.
    QCOMPARE(texts,
             QStringList({"1", "0.8123", "250000000", "3", "100", "3000000000000", "250", "400"}));
    QCOMPARE(m_answerer->count(), 0);

    // Memo1 must hold the listing's heading followed by exactly the lines of a core run with these
    // fields.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_form->Memo1->toPlainText(),
             QString::fromStdString(tsc::InitialListingText()) + ReferenceLines(texts));
    // 151 points for 250 to 400 K.
    QCOMPARE(m_form->Series1->Points().Count(), std::size_t{151});

    // 「元に戻す」 gives the fields back as they were, once.
    QVERIFY(Find<QPushButton>("UndoCarryOverButton")->isEnabled());
    // Gives back the fields as they were before the carry-over: E 0.8, V 1e8, B 2, N 1e13 and T
    // from 200 to 400. The button is disabled afterwards, so this works once.
    Click("UndoCarryOverButton");
    const QStringList restored = {m_form->Edit2->text(), m_form->Edit3->text(),
                                  m_form->Edit4->text(), m_form->Edit6->text(),
                                  m_form->Edit7->text(), m_form->Edit8->text()};
    QCOMPARE(restored, QStringList({"0.8", "1e8", "2", "1e13", "200", "400"}));
    QVERIFY(!Find<QPushButton>("UndoCarryOverButton")->isEnabled());
}

void FitPageTest::carryingOverRefusesWhatWouldNotGiveThePeakBack() {
    OpenPeak();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13), Peak(0.9, 1e9, 1e12, PeakOrder::Second)});
    });
    // Each case selects a row and an S, presses carry-over and expects a box, with the fields left
    // as they were (E 0.8, start 200). The second-order peak is refused. The first-order one is
    // refused at S 2, because the fit's N was found with S = 1.
    const struct {
        int row;
        const char* area;
        const char* message;
    } cases[] = {
        {1, "1", "シミュレーションに反映できるのは一次のピークだけです."},
        {0, "2", "N は S = 1 mm2 で求めた値です。S の欄を 1 に戻してから反映してください."},
    };
    for (const auto& c : cases) {
        Find<QTableView>("PeakTable")->selectRow(c.row);
        m_form->Edit1->setText(QString::fromLatin1(c.area));
        Click("CarryOverButton");
        QCOMPARE(m_answerer->seen().back().text, QString::fromUtf8(c.message));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("0.8"));
        QCOMPARE(m_form->Edit7->text(), QStringLiteral("200"));
    }
}

void FitPageTest::aCalculatedPeakIsComparedWithItsMeasurement() {
    OpenPeak();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.81234, 2.5e8, 3e12)});
    });
    auto* compare = Find<QPushButton>("ComparisonButton");
    auto* window = Find<QWidget>("ComparisonWindow");
    const auto* chart = window->findChild<tsc::ComparisonChart*>(QStringLiteral("ComparisonChart"));
    // Nothing is compared until a run follows a carry-over. A run before the carry-over does not
    // count, and neither does the carry-over alone.
    QVERIFY(!compare->isEnabled());
    // A run before any carry-over is nothing to compare.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QVERIFY(!compare->isEnabled());

    Click("CarryOverButton");
    QVERIFY(!compare->isEnabled());
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    // The first run after the carry-over enables comparing.
    QVERIFY(compare->isEnabled());
    Click("ComparisonButton");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("測定と計算の比較"));
    // Escape hides the window, and the button shows it again.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
    Click("ComparisonButton");
    QVERIFY(window->isVisible());
    // The measured points and the run just made, on one axis of the file's unit.
    const MeasuredCurve& measured = *FitPageProbe::Curve(*m_form->TabSheet4);
    // The measured graph holds the curve's points, and its value at index 10 equals the curve's
    // current there.
    QCOMPARE(chart->MeasuredGraph()->data()->size(), static_cast<int>(measured.size()));
    QCOMPARE(chart->MeasuredGraph()->data()->at(10)->value, measured.I[10]);
    QCOMPARE(chart->MeasuredGraph()->name(), QStringLiteral("測定値 (peak.csv)"));
    // The carried run covers 250 to 400 K: 151 points, starting at 250.
    QCOMPARE(chart->CalculatedGraph()->data()->size(), 151);
    QCOMPARE(chart->CalculatedGraph()->data()->at(0)->key, 250.0);
    QCOMPARE(chart->CalculatedGraph()->name(), QStringLiteral("計算"));
    QCOMPARE(chart->yAxis->label(), QStringLiteral("電流 [A]"));
    const QString settings =
        window->findChild<QLabel*>(QStringLiteral("ComparisonSettingsLabel"))->text();
    // The label gives the carried values as the fields hold them.
    QVERIFY2(settings.contains(QStringLiteral("E 0.8123 eV、V 250000000 Hz")),
             qPrintable(settings));
    // The simulation's chart keeps every run, as ever.
    QCOMPARE(m_form->Series1->Points().Count(), std::size_t{201 + 151});

    // A field changed after the carry-over: the next run is compared in its turn.
    m_form->Edit2->setText(QStringLiteral("0.85"));
    // Ending at 350 K makes the next run cover 250 to 350 K, which is 101 points. The comparison
    // takes it with E 0.85.
    m_form->Edit8->setText(QStringLiteral("350"));
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(chart->CalculatedGraph()->data()->size(), 101);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("ComparisonSettingsLabel"))
                ->text()
                .contains(QStringLiteral("E 0.85 eV")));
    // After 「元に戻す」 the runs are the simulation's own again.
    Click("UndoCarryOverButton");
    // After the undo the fields span 200 to 400 again, yet the chart keeps its 101 points: runs
    // after an undo are not compared.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(chart->CalculatedGraph()->data()->size(), 101);

    // Other curves: the curve compared with is no longer open.
    OpenPeak();
    // Opening a curve again hides the window and disables the button.
    QVERIFY(!compare->isEnabled());
    QVERIFY(!window->isVisible());
    QCOMPARE(m_answerer->count(), 0);
}

// name is what the dialog returns, filter is the type chosen, json says which report is expected,
// and saved is the file name expected on disk. An extension in the name decides, whatever its case
// ("fit.JSON"). A name without one gets the type's extension.
void FitPageTest::savesTheCommandLinesReport_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("saved");
    const QString csv = QStringLiteral("CSV ファイル (*.csv)");
    const QString json = QStringLiteral("JSON ファイル (*.json)");
    QTest::newRow("csv") << "fit.csv" << csv << false << "fit.csv";
    QTest::newRow("json by name") << "fit.JSON" << csv << true << "fit.JSON";
    QTest::newRow("json by file type") << "fit" << json << true << "fit.json";
    QTest::newRow("csv name wins over type") << "fit.csv" << json << false << "fit.csv";
}

void FitPageTest::savesTheCommandLinesReport() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(bool, json);
    QFETCH(QString, saved);
    OpenPeak();
    FitResult result;
    FitSettings asked;
    // Captured by reference inside the fitter and read after FitWith ends.
    FitWith([&result, &asked](const MeasuredCurve& curve, const FitSettings& settings) {
        result = ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
        asked = settings;
        return result;
    });
    // The report names the file the page opened, whatever the fit put there.
    result.source = m_dir.filePath(QStringLiteral("peak.csv")).toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(saved);
    // The dialog answers with this row's name and type.
    m_answerer->Then(ModalAnswerer::Save(dir.filePath(name), filter));
    Click("SaveButton");
    QCOMPARE(m_answerer->seen().back().title, QStringLiteral("フィット結果を保存"));
    // The file must equal, byte for byte, the report the command line's formatters write from the
    // same result and settings.
    const std::string expected =
        json ? tsc::FitReportJson(result, asked) : tsc::FitReportCsv(result, asked);
    QCOMPARE(ReadFile(path), QByteArray::fromStdString(expected));

    // An existing file stays unless the user agrees to replace it.
    QFile::resize(path, 3);
    // Three answers: the path, No to replacing the file, and Cancel for the dialog shown again
    // after No.
    m_answerer->Then(ModalAnswerer::Save(path));
    m_answerer->Then(ModalAnswerer::Click(QMessageBox::No));
    m_answerer->Then(ModalAnswerer::Cancel());
    Click("SaveButton");
    // Still the three bytes, and no other file, hidden ones included, was left in the folder.
    QCOMPARE(ReadFile(path), QByteArray::fromStdString(expected).left(3));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{saved});
}

// The fault mended: after fit001.json was saved with the CSV type chosen, the
// dialog came back with the CSV type and did not list the file.
void FitPageTest::theSaveDialogComesBackWithTheTypeSaved() {
    OpenPeak();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
    });
    QTemporaryDir dir;
    const QString csv = QStringLiteral("CSV ファイル (*.csv)");
    // Saved as JSON by its name while the CSV type was chosen.
    m_answerer->Then(ModalAnswerer::Save(dir.filePath(QStringLiteral("fit001.json")), csv));
    Click("SaveButton");
    // The second dialog is only looked at and then cancelled; seen()[1] holds its starting type
    // and path.
    m_answerer->Then(ModalAnswerer::Cancel());
    Click("SaveButton");
    QCOMPARE(m_answerer->count(), 2);
    QCOMPARE(m_answerer->seen()[1].fileDialogFilter, QStringLiteral("JSON ファイル (*.json)"));
    QCOMPARE(m_answerer->seen()[1].fileDialogPath, dir.filePath(QStringLiteral("fit001.json")));

    // A name without an extension gets the type's.
    m_answerer->Then(ModalAnswerer::Save(dir.filePath(QStringLiteral("fit002")), csv));
    Click("SaveButton");
    // fit002 got ".csv" from the chosen type.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"fit001.json", "fit002.csv"}));
}

// On the core's first-order peak of 0.8 eV both methods give about 0.8 eV, and
// the windows show the analysis's own numbers with what they were read from.
void FitPageTest::theClassicalMethodsShowWhatTheyUsedAndFound() {
    // The methods need a curve, so the button is disabled before any file is open.
    QVERIFY(!Find<QPushButton>("InitialRiseButton")->isEnabled());
    const QString path = WriteFile(m_dir, "core.csv", CoreCurveFile());
    QVERIFY(m_form->TabSheet4->OpenFile(path));
    const MeasuredCurve& curve = *FitPageProbe::Curve(*m_form->TabSheet4);

    Click("InitialRiseButton");
    // The library's own initial rise with default options, which the window's figures are checked
    // against.
    const tsc::analysis::InitialRiseResult rise = tsc::analysis::InitialRise(curve, {});
    QVERIFY2(Near(rise.E_eV, 0.8, 0.03), qPrintable(QString::number(rise.E_eV, 'g', 17)));
    auto* riseWindow = Find<QWidget>("InitialRiseWindow");
    QVERIFY(riseWindow->isVisible() && riseWindow->isWindow());
    const QString riseText =
        riseWindow->findChild<QLabel*>(QStringLiteral("MethodResultLabel"))->text();
    // The label begins with E written in the window's value-with-error style, followed by the
    // range line.
    QVERIFY2(
        riseText.startsWith(QStringLiteral("E = %1 eV\n範囲 ")
                                .arg(QString::fromStdString(tsc::ValueWithError(
                                    rise.E_eV, rise.E_eV_stderr, tsc::ErrorTextStyle::Window)))),
        qPrintable(riseText));
    // The default cut is 15 % of the maximum, and the point count is rise.points.
    QVERIFY(riseText.contains(QStringLiteral("(極大の 15 % まで)、%1 点").arg(rise.points)));
    const auto* risePlot = Find<tsc::InitialRisePlot>("InitialRisePlot");
    // The points used for the line are only part of the rising side that is drawn.
    QCOMPARE(risePlot->RangeGraph()->dataCount(), static_cast<int>(rise.points));
    QVERIFY(risePlot->RisingSideGraph()->dataCount() > risePlot->RangeGraph()->dataCount());
    const auto line = risePlot->LineGraph()->data();
    QCOMPARE(line->size(), 2);
    // The slope of the two-point line is checked against -E to a relative 1e-9.
    const double slope =
        (line->at(1)->value - line->at(0)->value) / (line->at(1)->key - line->at(0)->key);
    QVERIFY(Near(-slope, rise.E_eV, 1e-9));

    Click("PeakShapeButton");
    // Peak shape with no chosen peak: the τ, δ and ω energies must lie within 5 % of 0.8 eV, and b
    // within 10 % of 1.
    const tsc::analysis::PeakShapeResult shape = tsc::analysis::PeakShape(curve, std::nullopt);
    for (double E : {shape.E_tau_eV, shape.E_delta_eV, shape.E_omega_eV})
        QVERIFY2(Near(E, 0.8, 0.05), qPrintable(QString::number(E, 'g', 17)));
    QVERIFY(Near(shape.b, 1, 0.1));
    auto* shapeWindow = Find<QWidget>("PeakShapeWindow");
    QVERIFY(shapeWindow->isVisible());
    const QString shapeText =
        shapeWindow->findChild<QLabel*>(QStringLiteral("MethodResultLabel"))->text();
    // T1 and T2 are written with one decimal.
    QVERIFY2(shapeText.contains(QStringLiteral("T1 %1 K、T2 %2 K")
                                    .arg(shape.T1_K, 0, 'f', 1)
                                    .arg(shape.T2_K, 0, 'f', 1)),
             qPrintable(shapeText));
    // The τ energy is written with three significant digits and '.'.
    QVERIFY(shapeText.contains(
        QStringLiteral("τ から %1 eV")
            .arg(QString::fromStdString(tsc::SignificantText(shape.E_tau_eV, 3, '.')))));
    const auto* shapePlot = Find<tsc::PeakShapePlot>("PeakShapePlot");
    QCOMPARE(shapePlot->yAxis->label(), QStringLiteral("電流 [A]"));
    // Three marks, at T1, Tm and T2. The T1 mark sits at half the maximum.
    const auto marks = shapePlot->MarkGraph()->data();
    QCOMPARE(marks->size(), 3);
    QCOMPARE(marks->at(0)->key, shape.T1_K);
    QCOMPARE(marks->at(1)->key, shape.Tm_K);
    QCOMPARE(marks->at(2)->key, shape.T2_K);
    QCOMPARE(marks->at(0)->value, shape.Im / 2);
    // An isolated peak of one trap: nothing to warn of.
    QVERIFY(shapeWindow->findChild<QLabel*>(QStringLiteral("MethodWarningsLabel"))->isHidden());
    QCOMPARE(m_answerer->count(), 0);

    // Another curve: the windows' results were the former one's.
    OpenPeak();
    // Opening another curve hides both windows.
    QVERIFY(!riseWindow->isVisible() && !shapeWindow->isVisible());
}

// The peak chosen in the fit's table, else the highest; overlapped neighbours
// are said in the warnings' colour.
void FitPageTest::theClassicalMethodsTakeTheChosenPeak() {
    // Peaks at 300 K (0.5e-11) and 335 K (1e-11), 35 K apart.
    QVERIFY(m_form->TabSheet4->OpenFile(
        WriteFile(m_dir, "two.csv", GaussianFile({{300, 0.5e-11}, {335, 1e-11}}))));
    // The Tm mark of the peak-shape plot, the middle one of its three marks.
    const auto TmShown = [this] {
        return Find<tsc::PeakShapePlot>("PeakShapePlot")->MarkGraph()->data()->at(1)->key;
    };
    Click("PeakShapeButton");
    // With no fit yet, the higher peak is taken.
    QVERIFY(std::fabs(TmShown() - 335) < 1);
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        tsc::analysis::PeakResult low = Peak(0.8, 1e8, 1e13);
        low.Tm_K = 300.2;
        return ResultFor(curve, {low, Peak(0.9, 1e9, 1e13)});
    });
    // Row 0 is the peak at 300.2 K. Both methods now take the lower peak.
    Find<QTableView>("PeakTable")->selectRow(0);
    Click("PeakShapeButton");
    QVERIFY(std::fabs(TmShown() - 300) < 1);
    Click("InitialRiseButton");
    // The rising side shown ends at the lower peak's maximum: the smallest 1/kT
    // is that of 300 K.
    const QCPGraph* side = Find<tsc::InitialRisePlot>("InitialRisePlot")->RisingSideGraph();
    // Keys are 1/kT with k = 8.629e-5 eV/K, so 1/(8.629e-5·300) is about 38.6. at(0) is the
    // smallest key, which belongs to the hottest point used.
    QVERIFY(std::fabs(side->data()->at(0)->key - 1 / (8.629e-5 * 300)) < 0.2);
    // The higher neighbour 35 K away keeps the lower peak from falling to half.
    auto* warnings =
        Find<QWidget>("PeakShapeWindow")->findChild<QLabel*>(QStringLiteral("MethodWarningsLabel"));
    // The lower peak does not fall to half its height on its high side, so the warning says so.
    QVERIFY(!warnings->isHidden());
    QVERIFY2(warnings->text().contains(QStringLiteral("高温側")), qPrintable(warnings->text()));
    QCOMPARE(m_answerer->count(), 0);
}

void FitPageTest::aCurveWithoutAPeakGivesTheMethodsAnErrorBox() {
    // A current rising as e^(t/20) across 250 to 400 K has no maximum inside the range.
    QByteArray rising = "T_K,I_A\n";
    for (int t = 250; t <= 400; ++t)
        rising +=
            QByteArray::number(t) + "," + QByteArray::number(1e-12 * std::exp(t / 20.0)) + "\n";
    QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "rising.csv", rising)));
    Click("InitialRiseButton");
    Click("PeakShapeButton");
    // Each method gives a Critical box, and neither window opens.
    QCOMPARE(m_answerer->count(), 2);
    QCOMPARE(m_answerer->seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(m_answerer->seen()[0].text, QStringLiteral("初期上昇法で E を求められませんでした: "
                                                        "曲線の温度範囲の内側に極大がありません."));
    QCOMPARE(m_answerer->seen()[1].text, QStringLiteral("ピーク形状法で E を求められませんでした: "
                                                        "曲線の温度範囲の内側に極大がありません."));
    QVERIFY(!Find<QWidget>("InitialRiseWindow")->isVisible());
    QVERIFY(!Find<QWidget>("PeakShapeWindow")->isVisible());
}

void FitPageTest::curvesAreAddedAndRemoved() {
    OpenPeak();
    // The heating-rate method is disabled while only one curve is open.
    QVERIFY(!Find<QPushButton>("HeatingRateButton")->isEnabled());
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
    });
    QVERIFY(m_form->TabSheet4->Result() != nullptr);

    // 「追加…」 adds to the open curves, each with the last B typed (never the
    // simulation's); the fit of the former curves is gone.
    m_form->Edit4->setText(QStringLiteral("5"));
    const QString second = WriteFile(m_dir, "fast.csv", PeakFile());
    m_answerer->Then(ModalAnswerer::Save(second));
    Click("AddButton");
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 2);
    QCOMPARE(CurveRow(0), QStringLiteral("peak.csv 151 2"));
    QCOMPARE(CurveRow(1), QStringLiteral("fast.csv 151 2"));
    // Adding a curve drops the result and empties the table.
    QVERIFY(m_form->TabSheet4->Result() == nullptr);
    QCOMPARE(Peaks()->rowCount(), 0);
    QVERIFY(Find<QPushButton>("HeatingRateButton")->isEnabled());
    QCOMPARE(FitPageProbe::Chart(*m_form->TabSheet4)->CurveGraphs().size(), 2);
    // Each file beside its colour on the chart, once there are several.
    const QAbstractItemModel* list = Find<QTableView>("CurveTable")->model();
    // A list row's decoration colour is that curve's colour on the chart.
    const auto colour = [list](int row) {
        return list->data(list->index(row, 0), Qt::DecorationRole).value<QColor>();
    };
    QCOMPARE(
        colour(1),
        FitPageProbe::Chart(*m_form->TabSheet4)->CurveGraphs()[1]->scatterStyle().pen().color());
    QVERIFY(colour(0) != colour(1));

    // A file that cannot be read adds nothing.
    QVERIFY(!m_form->TabSheet4->AddFiles({WriteFile(m_dir, "bad.csv", "T,I\n200,x\n")}));
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 2);

    // 「削除」 takes the chosen curve away.
    Find<QTableView>("CurveTable")->selectRow(0);
    Click("RemoveButton");
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 1);
    QCOMPARE(CurveRow(0), QStringLiteral("fast.csv 151 2"));
    QVERIFY(!Find<QPushButton>("HeatingRateButton")->isEnabled());
    QVERIFY(!colour(0).isValid());  // one curve is drawn in the single fit's colours
    Click("RemoveButton");
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 0);
    QVERIFY(!Find<QPushButton>("FitButton")->isEnabled());
    QCOMPARE(m_answerer->count(), 2);  // the dialog and the unreadable file
}

void FitPageTest::severalCurvesAreFittedTogether() {
    const QString slow = WriteFile(m_dir, "slow.csv", PeakFile());
    const QString fast = WriteFile(m_dir, "fast.csv", GaussianFile({{340, 2e-11}}));
    // Both are opened at once: slow.csv (PeakFile, 151 points) and fast.csv (one Gaussian at 340
    // K, 261 points).
    QVERIFY(m_form->TabSheet4->OpenFiles({slow, fast}));
    SetRate(0, QStringLiteral("1"));
    SetRate(1, QStringLiteral("2.5"));
    m_form->Edit1->setText(QStringLiteral("2"));
    // A doubt on one curve only names that curve.
    m_togetherWarnings = {{.kind = tsc::analysis::FitWarning::Kind::PeakFlagged,
                           .flag = tsc::analysis::PeakFlag::NegligibleHeight,
                           .peak = 1,
                           .Tm_K = 335,
                           .curves = {1}}};
    // The warning names only curve index 1, fast.csv.
    FitTogether();
    QVERIFY(Find<QLabel>("WarningsLabel")->toolTip().contains(QStringLiteral("fast.csv")));
    QVERIFY(!Find<QLabel>("WarningsLabel")->toolTip().contains(QStringLiteral("slow.csv")));
    QCOMPARE(m_togetherRates, (std::vector<double>{1, 2.5}));
    // The settings carry the first curve's rate, and each curve's rate goes into the list of
    // rates.
    QCOMPARE(m_togetherSettings.heatingRate_K_per_min, 1.0);
    QCOMPARE(m_togetherSettings.area_mm2, 2.0);

    // The shared trap with the chosen curve's own N; each curve its FOM.
    using Model = tsc::FitPeakTableModel;
    // The shared E with its 0.00123 error, and the N of the selected row 0: 1e13 ± 1e11.
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnE), QStringLiteral("0.8000 ± 0.0012"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnN), QStringLiteral("(1.000 ± 0.010)E13"));
    const QAbstractItemModel* curves = Find<QTableView>("CurveTable")->model();
    QCOMPARE(curves->data(curves->index(0, tsc::app::CurveListModel::ColumnFom)).toString(),
             QStringLiteral("1.00"));
    QCOMPARE(curves->data(curves->index(1, tsc::app::CurveListModel::ColumnFom)).toString(),
             QStringLiteral("2.00"));
    // 1.5 % overall. The note "（注意あり）" comes from the warning.
    QCOMPARE(Find<QLabel>("FiguresLabel")->text(),
             QStringLiteral(
                 "全体の FOM 1.50 %　2 曲線を同時にフィット　収束 はい（注意あり）　(S = 2 mm2)"));
    // Both rates are listed in the list's order.
    QCOMPARE(Find<QLabel>("ResultSettingsLabel")->text(),
             QStringLiteral("2 曲線 (K)　B 1 / 2.5 K/min　ピーク数 自動　次数 一次　背景 自動"));
    // Selecting row 1 shows its N of 2e13 and its Tm of 330 + 5 = 335.
    Find<QTableView>("CurveTable")->selectRow(1);
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnN), QStringLiteral("(2.000 ± 0.010)E13"));
    QCOMPARE(Cell(Peaks(), 0, Model::ColumnTm), QStringLiteral("335"));

    // The chart draws every curve with its fit.
    const tsc::FitChart* chart = FitPageProbe::Chart(*m_form->TabSheet4);
    QCOMPARE(chart->CurveGraphs().size(), 2);
    QCOMPARE(chart->FitGraphs().size(), 2);
    // fast.csv's fit has GaussianFile's 261 points.
    QCOMPARE(chart->FitGraphs()[1]->dataCount(), 261);
    QCOMPARE(FitPageProbe::ChartWindow(*m_form->TabSheet4)
                 ->findChild<QLabel*>(QStringLiteral("ChartTableCurveLabel"))
                 ->text(),
             QStringLiteral("E、V、b は全曲線で共通、N、Tm、Im は fast.csv (2.5 K/min) "
                            "のもの（一覧で選んだ曲線）"));

    // The chosen curve's peak goes over with that curve's rate and range.
    Click("CarryOverButton");
    // The selected curve's B of 2.5 and N of 2e13. Its first temperature, 200 K, starts the range.
    QCOMPARE(m_form->Edit4->text(), QStringLiteral("2.5"));
    QCOMPARE(m_form->Edit6->text(), QStringLiteral("20000000000000"));
    QCOMPARE(m_form->Edit7->text(), QStringLiteral("200"));

    // Saved as the command line writes a fit of several curves.
    const QString saved = m_dir.filePath(QStringLiteral("together.json"));
    m_answerer->Then(ModalAnswerer::Save(saved, QStringLiteral("JSON ファイル (*.json)")));
    Click("SaveButton");
    const QByteArray json = ReadFile(saved);
    QVERIFY2(json.contains("\"curves\"") && json.contains("fast.csv"), json.constData());

    // Another rate makes the result stale.
    SetRate(1, QStringLiteral("3"));
    QCOMPARE(Find<QLabel>("StaleLabel")->text(),
             QStringLiteral("設定が変わりました。結果は前の設定のものです"));
    QCOMPARE(m_answerer->count(), 1);  // the save dialog only
}

// Three curves of the core's 0.8 eV trap at 1, 2 and 5 K/min: the line through
// their maxima gives E back.
void FitPageTest::theHeatingRateMethodDrawsItsLine() {
    QStringList paths;
    // Each file is a core run at its own rate, named core1, core2 and core5.
    for (const char* rate : {"1", "2", "5"})
        paths << WriteFile(m_dir, QStringLiteral("core%1.csv").arg(QString::fromLatin1(rate)),
                           CoreCurveFile(QString::fromLatin1(rate)));
    QVERIFY(m_form->TabSheet4->OpenFiles(paths));
    SetRate(0, QStringLiteral("1"));
    SetRate(1, QStringLiteral("2"));
    SetRate(2, QStringLiteral("5"));
    Click("HeatingRateButton");
    auto* window = Find<QWidget>("HeatingRateWindow");
    QVERIFY(window->isVisible() && window->isWindow());
    const auto* plot = Find<tsc::HeatingRatePlot>("HeatingRatePlot");
    // One graph with one point per curve.
    QCOMPARE(plot->PointGraphs().size(), 1);
    QCOMPARE(plot->PointGraphs()[0]->dataCount(), 3);
    const QString text = window->findChild<QLabel*>(QStringLiteral("MethodResultLabel"))->text();
    QVERIFY2(text.startsWith(QStringLiteral("極大: 各曲線の最も高い極大（測定値）から\n")),
             qPrintable(text));
    // E must start with 0.8 or 0.7, so an estimate just under 0.8 passes.
    QVERIFY2(text.contains(QStringLiteral("E = 0.8")) || text.contains(QStringLiteral("E = 0.7")),
             qPrintable(text));

    // A rate that is no number is said, and nothing drawn anew.
    SetRate(2, QStringLiteral("fast"));
    // The rate that is no number gives one box naming core5.csv.
    Click("HeatingRateButton");
    QCOMPARE(m_answerer->count(), 1);
    QCOMPARE(m_answerer->seen()[0].text,
             QStringLiteral("「core5.csv」の昇温速度 B「fast」は数ではありません."));
}

void FitPageTest::aCurveTakesBFromItsHeaderOrTheLastTyped() {
    // The header's rate wins over the one typed last, in K/min whatever its unit.
    const QString stated = WriteFile(m_dir, "stated.csv", "# \xce\xb2 = 1 K/s\n" + PeakFile());
    QVERIFY(m_form->TabSheet4->OpenFile(stated));
    // 1 K/s is stored as 60 K/min.
    QCOMPARE(CurveRow(0), QStringLiteral("stated.csv 151 60"));
    // A typed B is remembered for the next curve without one of its own.
    SetRate(0, QStringLiteral("7"));
    QVERIFY(m_form->TabSheet4->AddFiles({WriteFile(m_dir, "plain.csv", PeakFile())}));
    QCOMPARE(CurveRow(1), QStringLiteral("plain.csv 151 7"));
    QCOMPARE(tsc::app::FitPageMemory::LastHeatingRate(), QStringLiteral("7"));

    // Nobody ever said B: the list marks the curve, and the fit names it.
    QSettings(QStringLiteral("tscsim"), QStringLiteral("tscsim")).clear();
    QVERIFY(m_form->TabSheet4->OpenFile(WriteFile(m_dir, "peak.csv", PeakFile())));
    // With nothing remembered, B shows "未設定" and its edit text is empty, so the editor starts
    // blank.
    QCOMPARE(CurveRow(0), QStringLiteral("peak.csv 151 未設定"));
    const QAbstractItemModel* curves = Find<QTableView>("CurveTable")->model();
    QCOMPARE(curves->data(curves->index(0, 2), Qt::EditRole).toString(), QString());
    // The fit is refused before the fitter runs.
    Click("FitButton");
    QCOMPARE(
        m_answerer->seen().back().text,
        QStringLiteral("「peak.csv」の昇温速度 B が未設定です。一覧の B の欄に K/min で入力して"
                       "ください."));
    QCOMPARE(m_fitCalls.load(), 0);
}

// A fit over several curves saved as CSV: its first curve, at that curve's
// rate, and a word that the file holds more.
void FitPageTest::aSavedFitOfSeveralCurvesOpensAtTheFirst() {
    // The rows are split by the curve column: a.csv has three rows, b.csv two. The comment lines
    // give each curve's rate.
    const QString saved = WriteFile(m_dir, "global.csv",
                                    "# curve 1: a.csv at 5 K/min\n# curve 2: b.csv at 1 K/min\n"
                                    "curve,T_K,measured,fitted,peak_1,residual\n"
                                    "a.csv,300,1e-12,1e-12,1e-12,0\na.csv,301,3e-12,3e-12,3e-12,0\n"
                                    "a.csv,302,1e-12,1e-12,1e-12,0\nb.csv,290,2e-12,2e-12,2e-12,0\n"
                                    "b.csv,291,4e-12,4e-12,4e-12,0\n");
    QVERIFY(m_form->TabSheet4->OpenFile(saved));
    // The first curve's three points and its 5 K/min.
    QCOMPARE(CurveRow(0), QStringLiteral("global.csv 3 5"));
    QCOMPARE(FitPageProbe::Curve(*m_form->TabSheet4)->T.front(), 300.0);
    QCOMPARE(m_answerer->count(), 0);
    QCOMPARE(Find<QLabel>("WarningsLabel")->toolTip(),
             QStringLiteral("「global.csv」には曲線が 2 本あり、1 本目を開きました"));
}

void FitPageTest::thePageStartsWithTheCommandLinesDefaults() {
    QCOMPARE(Find<QComboBox>("PeakCountBox")->currentText(), QStringLiteral("自動"));
    QCOMPARE(Find<QComboBox>("BackgroundBox")->currentText(), QStringLiteral("自動"));
    OpenPeak();
    FitSettings seen;
    FitWith([&seen](const MeasuredCurve& curve, const FitSettings& settings) {
        seen = settings;
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
    });
    // The automatic choices reach the fitter unset.
    QVERIFY(!seen.peakCount.has_value());
    QVERIFY(!seen.background.has_value());
}

void FitPageTest::thePeakTableCopiesAsTabSeparatedText() {
    OpenPeak();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13), Peak(0.95, 2e9, 5e12)});
    });
    auto* table = Find<QTableView>("PeakTable");
    // Focus, so that the key press goes to the table.
    table->setFocus();
    // One chosen row is the peak to carry over: Ctrl+C copies them all.
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 4);  // the header, two peaks and the final line's end
    QVERIFY2(lines[0].startsWith(QStringLiteral("ピーク\tE [eV]\t± E [eV]\tV [Hz]\t± V [Hz]")),
             qPrintable(lines[0]));
    const QStringList first = lines[1].split(u'\t');
    QCOMPARE(first.size(), lines[0].split(u'\t').size());
    QCOMPARE(first[0], QStringLiteral("1"));
    // E's error has its own column, so the value holds no "±".
    QVERIFY(!first[1].contains(QStringLiteral("±")));
    // Two chosen rows: just those.
    QItemSelectionModel* chosen = table->selectionModel();
    // Both rows selected: the header plus two rows gives three line ends.
    chosen->select(Peaks()->index(0, 0),
                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    chosen->select(Peaks()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 3);
}

void FitPageTest::escapeAndCtrlWCloseTheSecondaryWindows() {
    OpenPeak();
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        return ResultFor(curve, {Peak(0.8, 1e8, 1e13)});
    });
    QWidget* chart = FitPageProbe::ChartWindow(*m_form->TabSheet4);
    // Escape and Ctrl+W in turn, reopening the window each time.
    for (const auto& keys :
         {std::pair(Qt::Key_Escape, Qt::NoModifier), std::pair(Qt::Key_W, Qt::ControlModifier)}) {
        Click("ChartButton");
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        QTest::keyClick(chart, keys.first, keys.second);
        QTRY_VERIFY(!chart->isVisible());
    }
    Click("ChartButton");
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    // The window's own close button hides it too.
    QTest::mouseClick(chart->findChild<QPushButton*>(QStringLiteral("CloseButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!chart->isVisible());

    Click("PeakShapeButton");
    QWidget* shape = Find<QWidget>("PeakShapeWindow");
    QVERIFY(QTest::qWaitForWindowExposed(shape));
    QTest::keyClick(shape, Qt::Key_Escape);
    QTRY_VERIFY(!shape->isVisible());
    // Digits and Japanese of their texts in one font, the main window's.
    for (const QWidget* window : {chart, shape, Find<QWidget>("ComparisonWindow")})
        QCOMPARE(window->font().family(), QStringLiteral("IPAPGothic"));
}

void FitPageTest::fourPeaksShowOnThePageWithEveryColumn() {
    auto* table = Find<QTableView>("PeakTable");
    // Empty, before any fit and after other curves dropped one, it has nothing to scroll.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    OpenPeak();
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    FitWith([](const MeasuredCurve& curve, const FitSettings&) {
        std::vector<tsc::analysis::PeakResult> peaks;
        for (double E : {0.71, 0.85, 1.02, 1.37}) {
            tsc::analysis::PeakResult peak = Peak(E, 3.3e11, 4.5e13);
            peak.Tm_K = 357.258;
            peak.Im = 1.23457e-10;
            peaks.push_back(peak);
        }
        return ResultFor(curve, peaks);
    });
    QCOMPARE(Cell(Peaks(), 0, tsc::FitPeakTableModel::ColumnTm), QStringLiteral("357.258"));
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    const int lastColumn = tsc::FitPeakTableModel::ColumnIm;
    // The last column's right edge lies within the viewport, and so does the fourth row's bottom.
    QVERIFY(table->columnViewportPosition(lastColumn) + table->columnWidth(lastColumn) <=
            table->viewport()->width());
    QVERIFY(table->rowViewportPosition(3) + table->rowHeight(3) <= table->viewport()->height());
}

// QTEST_MAIN builds the application and runs every private slot, calling init before each and
// cleanup after it.
QTEST_MAIN(FitPageTest)
#include "FitPageTest.moc"
