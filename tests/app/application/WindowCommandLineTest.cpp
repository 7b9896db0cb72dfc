// The window program's command line: what the arguments left by Qt ask for,
// and a named measured curve opening on the page フィット as a dropped one does.

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "fit/FitPageProbe.h"
#include "ModalAnswerer.h"
#include "TestFiles.h"
#include "app/application/WindowCommandLine.h"
#include "app/simulation/TForm1.h"

using tsc::app::FitPageProbe;
using tsc::app::WindowCommandLine;
using Action = WindowCommandLine::Action;

// Lets Action serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(WindowCommandLine::Action)

namespace {

// Three points of a curve; enough for the reader, nothing is fitted here.
const QByteArray kCurve = "T,I\n300,1e-12\n301,2e-12\n302,1e-12\n";

}  // namespace

class WindowCommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void argumentsAskFor_data();
    void argumentsAskFor();

    void noFileLeavesTheWindowAsItOpens();
    void aNamedFileOpensOnTheFitPage();
    void aFileThatCannotBeReadIsSaidAndTheWindowGoesOn();
    void severalFilesOpenAsTheCurvesOfOneSample();

private:
    // Made before the form in init and reset after it in cleanup, so it is still there while the
    // form is destroyed.
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<tsc::app::TForm1> m_form;
    // One directory for the whole test object; each test writes under its own file names.
    QTemporaryDir m_dir;
};

// A fresh, shown form for every test function, so pages and opened curves from one test never
// reach the next.
void WindowCommandLineTest::init() {
    m_answerer = std::make_unique<ModalAnswerer>();
    m_form = std::make_unique<tsc::app::TForm1>();
    m_form->show();
}

void WindowCommandLineTest::cleanup() {
    m_form.reset();
    m_answerer.reset();
}

void WindowCommandLineTest::argumentsAskFor_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    // Help rows are checked only against this first line and a trailing newline, not the full
    // usage text.
    const QString usageStart = QStringLiteral("Usage: tscsim [OPTION]... [FILE]...\n");
    using L = QStringList;
    QTest::newRow("nothing") << L{"tscsim"} << Action::OpenWindow << L{} << QString();
    QTest::newRow("one file") << L{"tscsim", "/data/a.csv"} << Action::OpenWindow
                              << L{"/data/a.csv"} << QString();
    QTest::newRow("files in order")
        << L{"tscsim", "b.txt", "a.csv"} << Action::OpenWindow << L{"b.txt", "a.csv"} << QString();
    // A single "-" is not taken as an option but passed through as a file name.
    QTest::newRow("a lone dash is a name")
        << L{"tscsim", "-"} << Action::OpenWindow << L{"-"} << QString();
    // After "--" every argument, even "--help", is a file name and order is kept.
    QTest::newRow("after -- a dash is a name")
        << L{"tscsim", "--", "-odd.csv", "--help"} << Action::OpenWindow << L{"-odd.csv", "--help"}
        << QString();
    QTest::newRow("help") << L{"tscsim", "--help"} << Action::Help << L{} << usageStart;
    // Help still wins when a file comes before it, and the file list is then empty.
    QTest::newRow("short help after a file")
        << L{"tscsim", "a.csv", "-h"} << Action::Help << L{} << usageStart;
    QTest::newRow("version") << L{"tscsim", "--version"} << Action::Version << L{}
                             << QStringLiteral("tscsim 1.0\n");
    QTest::newRow("unknown option")
        << L{"tscsim", "a.csv", "--frobnicate"} << Action::UsageError << L{}
        << QStringLiteral("unknown option '--frobnicate'\nTry 'tscsim --help'.\n");
    // "-platform" is reported as unknown here: only what Qt leaves in the arguments reaches this
    // parser.
    QTest::newRow("a Qt option Qt did not take")
        << L{"tscsim", "-platform"} << Action::UsageError << L{}
        << QStringLiteral("unknown option '-platform'\nTry 'tscsim --help'.\n");
}

void WindowCommandLineTest::argumentsAskFor() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    const WindowCommandLine parsed =
        tsc::app::ParseWindowCommandLine(arguments, QStringLiteral("1.0"));
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.files, files);
    if (action == Action::Help)
        QVERIFY2(parsed.text.startsWith(text) && parsed.text.endsWith(u'\n'),
                 qPrintable(parsed.text));
    else
        QCOMPARE(parsed.text, text);
}

void WindowCommandLineTest::noFileLeavesTheWindowAsItOpens() {
    // The page shown before the call, to check that an empty list changes nothing.
    QWidget* const page = m_form->e->currentWidget();
    tsc::app::OpenFromCommandLine(*m_form, {});
    // Runs the event loop briefly so any delayed page switch or box would show before the checks.
    QTest::qWait(50);
    QCOMPARE(m_form->e->currentWidget(), page);
    QVERIFY(FitPageProbe::Curve(*m_form->TabSheet4) == nullptr);
    QCOMPARE(m_answerer->count(), 0);
}

void WindowCommandLineTest::aNamedFileOpensOnTheFitPage() {
    const QString path = WriteFile(m_dir, "named.csv", kCurve);
    tsc::app::OpenFromCommandLine(*m_form, {path});
    // The page switch is checked at once, while the curve below is waited for with QTRY, since it
    // may arrive through the event loop.
    QCOMPARE(m_form->e->currentWidget(), m_form->TabSheet4);
    QTRY_VERIFY(FitPageProbe::Curve(*m_form->TabSheet4) != nullptr);
    // The temperatures are the three rows of kCurve.
    QCOMPARE(FitPageProbe::Curve(*m_form->TabSheet4)->T, (std::vector<double>{300, 301, 302}));
    QCOMPARE(m_answerer->count(), 0);
}

void WindowCommandLineTest::aFileThatCannotBeReadIsSaidAndTheWindowGoesOn() {
    const QString path = m_dir.filePath(QStringLiteral("missing.csv"));
    tsc::app::OpenFromCommandLine(*m_form, {path});
    // The error box may come after the call returns, hence the wait.
    QTRY_COMPARE(m_answerer->count(), 1);
    QCOMPARE(m_answerer->seen().front().text,
             QStringLiteral("ファイルを読めませんでした: 「%1」: ファイルを開けません: "
                            "ファイルがありません.")
                 .arg(path));
    // No curve is left on the fit page by the failed open.
    QVERIFY(FitPageProbe::Curve(*m_form->TabSheet4) == nullptr);
    // The window still answers: a calculation runs.
    m_form->Button1Click();
    // More than two line breaks in Memo1 means the calculation wrote its output.
    QVERIFY(m_form->Memo1->toPlainText().count(u'\n') > 2);
}

void WindowCommandLineTest::severalFilesOpenAsTheCurvesOfOneSample() {
    const QString first = WriteFile(m_dir, "first.csv", kCurve);
    const QString second = WriteFile(m_dir, "second.csv", "T,I\n1,2\n2,3\n3,2\n");
    tsc::app::OpenFromCommandLine(*m_form, {first, second});
    // Two files give two curves on the fit page.
    QTRY_COMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 2);
    QCOMPARE(m_form->e->currentWidget(), m_form->TabSheet4);
    QCOMPARE(m_answerer->count(), 0);

    // One that cannot be read: the box names it, and none of them opens.
    tsc::app::OpenFromCommandLine(*m_form, {first, QStringLiteral("third.txt")});
    // "third.txt" cannot be opened, so one box is shown.
    QTRY_COMPARE(m_answerer->count(), 1);
    QVERIFY2(m_answerer->seen().front().text.contains(QStringLiteral("third.txt")),
             qPrintable(m_answerer->seen().front().text));
    // Still two: the readable "first" of this call was not added either.
    QCOMPARE(FitPageProbe::Curves(*m_form->TabSheet4)->Count(), 2);
}

QTEST_MAIN(WindowCommandLineTest)

#include "WindowCommandLineTest.moc"
