// The main window driven as a user would: fields, buttons, pages, focus, the
// listing in Memo1, the boxes it shows and the files it saves.

#include <unistd.h>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "ModalAnswerer.h"
#include "app/common/FormScale.h"
#include "app/common/PushButton.h"
#include "app/common/ResultFile.h"
#include "app/simulation/TForm1.h"
#include "core/Exponential.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscRun.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"

using tsc::app::TForm1;

namespace {

// The test executable's title and file name, as the rules make them.
const QString kTitle = QStringLiteral("Mainwindowtest");
// Overflow report boxes carry this name as their title, while the error box, the replace question
// and the save-failure box carry kTitle; the two differ only in case.
const QString kExecutableName = QStringLiteral("MainWindowTest");

// The eight entry texts in Edit1 to Edit8 order. The defaults equal the texts the window starts
// with, so Fields{} describes an untouched window.
struct Fields {
    QString S = "1", E = "0.8", V = "1e8", B = "2", n = "100", N = "1e13", To = "200", T = "400";
};

// Writes all eight fields, so a test that fills a Fields knows every input of the run. A test that
// sets only some edits directly keeps the window's other texts.
void Fill(TForm1& form, const Fields& f) {
    form.Edit1->setText(f.S);
    form.Edit2->setText(f.E);
    form.Edit3->setText(f.V);
    form.Edit4->setText(f.B);
    form.Edit5->setText(f.n);
    form.Edit6->setText(f.N);
    form.Edit7->setText(f.To);
    form.Edit8->setText(f.T);
}

// The points of one run computed straight by the core, away from the window.
std::vector<tsc::TscPoint> ReferencePoints(const Fields& f) {
    // Gathers the points in the order the core emits them. Overflows are ignored here, so a
    // reference run never opens a box.
    struct Collector : tsc::TscRunObserver {
        std::vector<tsc::TscPoint> points;
        void OnPoint(const tsc::TscPoint& p) override { points.push_back(p); }
        void OnExpOverflow() override {}
    } collector;
    // Index i of this array is the field index RunTscCalculation asks for, so the order must stay
    // S, E, V, B, n, N, To, T, the same order Fill uses.
    const QString texts[] = {f.S, f.E, f.V, f.B, f.n, f.N, f.To, f.T};
    // A fresh state for each call, so the reference run never depends on what the window computed
    // before.
    tsc::TscCalculationState state;
    tsc::RunTscCalculation([&](int i) { return texts[i].toStdString(); }, state, collector);
    return collector.points;
}

// The text one run should append to Memo1: one formatted line per point, each ending in a line
// break. The default run from 200 K to 400 K gives 201 points and so 201 line breaks.
QString ReferenceLines(const Fields& f) {
    std::string lines;
    for (const tsc::TscPoint& p : ReferencePoints(f))
        lines += tsc::FormatPointLine(p) + "\n";
    return QString::fromStdString(lines);
}

// The header Memo1 starts with. startsWithListingHeaderAndFirstPage shows that it ends in two line
// breaks, which is why the line counts below add 2.
QString InitialText() {
    return QString::fromStdString(tsc::InitialListingText());
}

// A file that cannot be opened yields a visible marker instead of an empty array, so a comparison
// failure shows that the file was never written.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// On failure, QVERIFY records it and returns from this helper only; the calling test then goes on.
void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

}  // namespace

// init and cleanup build a new window and answerer around every test function and every data row,
// so no test sees another's listing, state or queued answers.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The separator is set before the form is built, because the form writes its default texts
    // with the current separator (see commaSeparatorWritesTheDefaultsWithComma).
    void init() {
        tsc::SetLocaleDecimalSeparator('.');
        m_answerer = std::make_unique<ModalAnswerer>();
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    // The form goes before the answerer, so boxes the window may show while closing still get
    // answered. The separator is reset because the locale tests change it.
    void cleanup() {
        m_form.reset();
        m_answerer.reset();
        tsc::SetLocaleDecimalSeparator('.');
    }

    // Each _data function fills a QTest table. The test of the same name then runs once per row
    // and reads the columns with QFETCH.
    void startsWithDefaultTextsAndCaptions_data();
    void startsWithDefaultTextsAndCaptions();
    void startsWithListingHeaderAndFirstPage();
    void placesControlsAtDesignPositions_data();
    void placesControlsAtDesignPositions();
    void scalesByTextHeight_data();
    void scalesByTextHeight();
    void smallWindowScrollsAndMovesNothing();
    void tabMovesInWindowOrder();
    void enterAndEscapePressNoButton();
    void returnAndEnterPressTheFocusedButton();

    void twoPressesAppendTwoRuns();
    void badFieldShowsErrorBoxThenCalculatesAgain();
    void overflowReportsAreShownAndCounted_data();
    void overflowReportsAreShownAndCounted();
    void appendsAtEndWhateverCaretAndTyping();
    void localeChangeTakesSeparatorAgain();
    void commaSeparatorWritesTheDefaultsWithComma();

    void saveWritesListingOrCsv_data();
    void saveWritesListingOrCsv();
    void saveDialogReopensWithLastConfirmedChoice();
    void cancelWritesNothing();
    void replacingAFileAsksFirst();
    void failingSaveShowsReasonAndKeepsOldFile_data();
    void failingSaveShowsReasonAndKeepsOldFile();

private:
    // Clicks with the mouse, so the run passes through the button's own press handling and not
    // just the click handler.
    void Calculate() { QTest::mouseClick(m_form->Button1, Qt::LeftButton); }
    void Save() { QTest::mouseClick(m_form->Button2, Qt::LeftButton); }
    // Searches every descendant by object name, on every page. It returns nullptr when none
    // matches, and the callers check for that.
    QWidget* Find(const QString& name) { return m_form->findChild<QWidget*>(name); }

    // Answers every box, so that no test hangs; tests queue their own answers.
    std::unique_ptr<ModalAnswerer> m_answerer;
    // Declared after m_answerer, so even the implicit destruction order removes the form first.
    std::unique_ptr<TForm1> m_form;
};

// Column one is the object name, column two the expected text or caption.
void MainWindowTest::startsWithDefaultTextsAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const char* const rows[][2] = {
        {"Edit1", "1"},
        {"Edit2", "0.8"},
        {"Edit3", "1e8"},
        {"Edit4", "2"},
        {"Edit5", "100"},
        {"Edit6", "1e13"},
        {"Edit7", "200"},
        {"Edit8", "400"},
        {"Label1", "S キャパシタ断面積"},
        {"Label2", "E 活性化エネルギー"},
        {"Label3", "V\u3000脱出周波数"},
        {"Label4", "B 温度上昇率"},
        {"Label5", "n 積分精度 「数大だと精度良」"},
        {"Label6", "N トラップ密度"},
        {"Label7", "[ev]"},
        {"Label8", "[mm2]"},
        {"Label9", "[Hz]"},
        {"Label10", "[K/min]"},
        {"Label11", "（但し正の実数）"},
        {"Label12", "[cm-2]"},
        {"Label13", "To 測定開始温度"},
        {"Label14", "T 測定終了温度"},
        {"Label15", "[K]"},
        {"Label16", "[K]"},
        {"Button1", "計算開始"},
        {"Button2", "ファイルに保存"},
    };
    // The object name is also the row tag, so a failure names the widget. Captions go through
    // fromUtf8 because they hold non-Latin text.
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromUtf8(row[1]);
}

// The three widget classes each have their own text(), with no common base that holds it, so the
// widget's class decides which one is read.
void MainWindowTest::startsWithDefaultTextsAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = Find(name);
    QVERIFY(widget != nullptr);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(field->text(), text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), text);
    // Every listed field, label and button uses the same font family.
    QCOMPARE(widget->font().family(), QStringLiteral("IPAPGothic"));
}

void MainWindowTest::startsWithListingHeaderAndFirstPage() {
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Form1"));
    // One header line followed by an empty line.
    QCOMPARE(m_form->Memo1->toPlainText(),
             QStringLiteral("　温度　　　TSC 熱刺激放出電流の値\n\n"));
    // The fit's page comes after the three pages of the simulation.
    QCOMPARE(m_form->e->count(), 5);
    QCOMPARE(m_form->e->tabText(0), QStringLiteral("計算結果"));
    QCOMPARE(m_form->e->tabText(1), QStringLiteral("グラフ"));
    QCOMPARE(m_form->e->tabText(2), QStringLiteral("更新履歴"));
    QCOMPARE(m_form->e->tabText(3), QStringLiteral("フィット"));
    QCOMPARE(m_form->e->tabText(4), QStringLiteral("誘電緩和"));
    QCOMPARE(m_form->e->widget(0), m_form->TabSheet1);
    QCOMPARE(m_form->e->widget(1), m_form->TabSheet2);
    QCOMPARE(m_form->e->widget(2), m_form->TabSheet3);
    // The window opens on the listing page.
    QCOMPARE(m_form->e->currentWidget(), m_form->TabSheet1);
    // The chart sits on the second page.
    QCOMPARE(Find(QStringLiteral("Chart1"))->parentWidget(), m_form->TabSheet2);
    // Only the start and the end of Memo2's text are fixed. The middle may be any text without an
    // ideographic space.
    QVERIFY(QRegularExpression(QStringLiteral("^バージョン１\u3000[^\u3000]+\u30006月１日$"))
                .match(m_form->Memo2->toPlainText())
                .hasMatch());
    // Memo1 always shows its vertical bar and wraps at the widget's width instead of scrolling
    // sideways. It stays editable, so notes typed into it are saved with the listing.
    QCOMPARE(m_form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(m_form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_form->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!m_form->Memo1->isReadOnly());
    QCOMPARE(m_form->Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The save dialog is a Qt widget dialog, which is what lets cancelWritesNothing treat the box
    // it sees as a QFileDialog.
    QVERIFY(m_form->SaveDialog1->testOption(QFileDialog::DontUseNativeDialog));
}

// Rows give left, top, width and height in design pixels. Edit5 sits below Edit8 although its name
// comes earlier.
void MainWindowTest::placesControlsAtDesignPositions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const struct {
        const char* name;
        int left, top, width, height;
    } rows[] = {
        {"Edit1", 48, 24, 121, 20},   {"Edit2", 48, 72, 121, 20},  {"Edit3", 48, 120, 121, 20},
        {"Edit4", 48, 168, 121, 20},  {"Edit6", 48, 216, 121, 20}, {"Edit7", 48, 264, 121, 20},
        {"Edit8", 48, 312, 121, 20},  {"Edit5", 48, 376, 121, 20}, {"Button1", 56, 416, 75, 25},
        {"Button2", 48, 464, 97, 25}, {"e", 224, 8, 481, 481},     {"Memo1", 8, 16, 457, 425},
        {"Chart1", 16, 16, 441, 417}, {"Memo2", 16, 16, 329, 129},
    };
    // The name doubles as the row tag.
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name)
                              << QRect(r.left, r.top, r.width, r.height);
    // Labels size themselves; their places are fixed.
    const struct {
        // Label rows get a width and height of -1. QRect(l, t, -1, -1) reports width() == -1,
        // which the test reads as "check the position only".
        const char* name;
        int left, top;
    } labels[] = {
        {"Label1", 48, 8},     {"Label2", 48, 56},    {"Label3", 48, 104},   {"Label4", 48, 152},
        {"Label6", 48, 200},   {"Label13", 48, 248},  {"Label14", 48, 296},  {"Label5", 48, 344},
        {"Label11", 48, 361},  {"Label8", 176, 32},   {"Label7", 176, 80},   {"Label9", 176, 128},
        {"Label10", 176, 176}, {"Label12", 176, 224}, {"Label15", 176, 272}, {"Label16", 176, 320},
    };
    // These rows carry the -1 size that marks a label.
    for (const auto& r : labels)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QRect(r.left, r.top, -1, -1);
}

// Both kinds of row also check the window's size and frame position, so every row asserts them.
void MainWindowTest::placesControlsAtDesignPositions() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // The offscreen screen has 96 dots per inch: the design's own scale.
    QWidget* widget = Find(name);
    QVERIFY(widget != nullptr);
    // A label only needs a non-empty size at least 12 pixels high, which is the design text height
    // used by ScaleToTextHeight.
    if (geometry.width() < 0) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QVERIFY(widget->width() > 0 && widget->height() >= 12);
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(m_form->size(), QSize(708, 508));
    QCOMPARE(m_form->frameGeometry().topLeft(), QPoint(252, 180));
}

// Each row gives a text height, a rectangle in design pixels and the expected result. The factor
// is textHeight / 12.
void MainWindowTest::scalesByTextHeight_data() {
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("scaled");
    // At 12 pixels the factor is 1, so nothing moves.
    QTest::newRow("design height") << 12 << QRect(224, 8, 481, 481) << QRect(224, 8, 481, 481);
    // At 24 pixels the factor is 2: 224 * 2 = 448, 8 * 2 = 16 and 481 * 2 = 962.
    QTest::newRow("twice") << 24 << QRect(224, 8, 481, 481) << QRect(448, 16, 962, 962);
    // 708 * 13 / 12 = 767.0, 508 * 13 / 12 = 550.33, 121 * 13 / 12 = 131.08
    QTest::newRow("13 pixels") << 13 << QRect(121, 0, 708, 508) << QRect(131, 0, 767, 550);
    // 75 * 18 / 12 = 112.5 rounds up; 25 * 18 / 12 = 37.5 rounds up
    QTest::newRow("half way") << 18 << QRect(0, 0, 75, 25) << QRect(0, 0, 113, 38);
}

// The scaling is checked as a plain function, with no window, so the rounding can be pinned for
// any text height.
void MainWindowTest::scalesByTextHeight() {
    QFETCH(int, textHeight);
    QFETCH(QRect, design);
    QFETCH(QRect, scaled);
    QCOMPARE(tsc::app::ScaleToTextHeight(design, textHeight), scaled);
}

// The controls sit inside a QScrollArea. At the design size neither bar shows.
void MainWindowTest::smallWindowScrollsAndMovesNothing() {
    auto* area = m_form->findChild<QScrollArea*>();
    QVERIFY(area != nullptr);
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    // Shrinking the window brings in scroll bars instead of moving or squeezing the controls.
    // QTRY_ waits because bar visibility follows the layout events.
    m_form->resize(400, 300);
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->horizontalScrollBar()->isVisible());
    QCOMPARE(m_form->e->geometry(), QRect(224, 8, 481, 481));
    // Growing past the design size hides the bars again and stretches nothing; Memo1 keeps its
    // design size.
    m_form->resize(1000, 800);
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    QCOMPARE(m_form->e->geometry(), QRect(224, 8, 481, 481));
    QCOMPARE(m_form->Memo1->size(), QSize(457, 425));
}

void MainWindowTest::tabMovesInWindowOrder() {
    // Keyboard focus needs an active window, and the first focus lands on Edit1.
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), m_form->Edit1);

    // Presses Tab from wherever the focus is and records each new focus. The tab widget's bar has
    // no object name of its own, so it is reported as "e".
    const auto path = [](int presses, Qt::KeyboardModifiers modifiers) {
        QStringList names;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget* focus = QApplication::focusWidget();
            names << (qobject_cast<QTabBar*>(focus) ? QStringLiteral("e") : focus->objectName());
        }
        return names;
    };
    // The chain runs through the tab bar and the current page's Memo1 between Button1 and Edit5.
    // It is a cycle of twelve stops: thirteen presses from Edit1 end on Edit2 again.
    QCOMPARE(path(13, Qt::NoModifier),
             QStringList({"Edit2", "Edit3", "Edit4", "Button1", "e", "Memo1", "Edit5", "Edit6",
                          "Button2", "Edit7", "Edit8", "Edit1", "Edit2"}));
    // Shift+Tab walks the same chain backwards from Edit2.
    QCOMPARE(path(3, Qt::ShiftModifier), QStringList({"Edit1", "Edit8", "Edit7"}));

    // On the third page, Memo2 takes Memo1's place in the chain.
    m_form->e->setCurrentWidget(m_form->TabSheet3);
    m_form->Button1->setFocus();
    QCOMPARE(path(3, Qt::NoModifier), QStringList({"e", "Memo2", "Edit5"}));
    // The chart's page holds nothing that takes the focus.
    m_form->e->setCurrentWidget(m_form->TabSheet2);
    m_form->Button1->setFocus();
    QCOMPARE(path(2, Qt::NoModifier), QStringList({"e", "Edit5"}));
}

// Return, Enter and Escape in a field press no default button and do not close the window. The
// wait gives any queued reaction time to show up in Memo1 or as a box.
void MainWindowTest::enterAndEscapePressNoButton() {
    ModalAnswerer& answerer = *m_answerer;
    m_form->Edit1->setFocus();
    QTest::keyClick(m_form->Edit1, Qt::Key_Return);
    QTest::keyClick(m_form->Edit1, Qt::Key_Enter);
    QTest::keyClick(m_form->Edit1, Qt::Key_Escape);
    QTest::qWait(50);
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText());
    QCOMPARE(answerer.count(), 0);
    QVERIFY(m_form->isVisible());
}

// Return and Enter each press the focused button once, so two full runs are appended.
void MainWindowTest::returnAndEnterPressTheFocusedButton() {
    m_form->Button1->setFocus();
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QTest::keyClick(m_form->Button1, Qt::Key_Enter);
    const QString run = ReferenceLines(Fields{});
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText() + run + run);
    // A disabled button stays unpressed.
    m_form->Button1->setEnabled(false);
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText() + run + run);

    // Every button of the window, on every page, is one that answers the key
    // (the file dialogs' own buttons are a dialog's and answer it already).
    int buttons = 0;
    // Only buttons whose top-level window is the form are counted; buttons inside separate dialog
    // windows are skipped.
    for (QPushButton* button : m_form->findChildren<QPushButton*>()) {
        if (button->window() != m_form.get())
            continue;
        ++buttons;
        // Every such button must be the app's PushButton class, whose key handling the presses
        // above rely on.
        QVERIFY2(qobject_cast<tsc::app::PushButton*>(button) != nullptr,
                 qPrintable(button->objectName()));
    }
    QCOMPARE(buttons, 20);  // the page 誘電緩和 has five
}

// Each press appends one whole run, and no box appears.
void MainWindowTest::twoPressesAppendTwoRuns() {
    ModalAnswerer& answerer = *m_answerer;
    Calculate();
    const QString run = ReferenceLines(Fields{});
    QCOMPARE(run.count(u'\n'), 201);
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText() + run);
    Calculate();
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText() + run + run);
    QCOMPARE(answerer.count(), 0);
    // The window's state is left one kelvin past the last point: 201 points from 200 K to 400 K
    // leave T at 401.
    QCOMPARE(m_form->CalculationState().T, 401.0);
}

// A field that is not a number stops the run before any line is written and shows one critical,
// application-modal box with a single button.
void MainWindowTest::badFieldShowsErrorBoxThenCalculatesAgain() {
    ModalAnswerer& answerer = *m_answerer;
    m_form->Edit2->setText(QStringLiteral("abc"));
    Calculate();
    QCOMPARE(answerer.count(), 1);
    const ModalAnswerer::Seen box = answerer.seen().front();
    QCOMPARE(box.className, QStringLiteral("QMessageBox"));
    QCOMPARE(box.title, kTitle);
    QCOMPARE(box.text, QStringLiteral("'abc' は浮動小数点数ではありません."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText());

    // After the field is corrected, the next press runs normally and no further box appears.
    m_form->Edit2->setText(QStringLiteral("0.8"));
    Calculate();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText() + ReferenceLines(Fields{}));
}

// Each row gives field texts, the expected number of overflow reports, the number of listing
// lines, and the final error text, which is empty when the run finishes.
void MainWindowTest::overflowReportsAreShownAndCounted_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<QString>("B");
    QTest::addColumn<QString>("E");
    QTest::addColumn<QString>("To");
    QTest::addColumn<QString>("T");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("error");
    // The exponent grows with T; from 319 K on every step overflows and gives I = +inf.
    QTest::newRow("run goes on") << "1e13"
                                 << "-2"
                                 << "0.8"
                                 << "200"
                                 << "400" << 82 << 201 << QString();
    // Every node of the first integral overflows, then inf * 0 ends the run.
    QTest::newRow("then fails") << "1e8"
                                << "2"
                                << "-0.8"
                                << "10"
                                << "20" << 101 << 0
                                << QStringLiteral("不正な浮動小数点数演算命令.");
}

// Only V, B, E, To and T change; S, n and N keep their defaults.
void MainWindowTest::overflowReportsAreShownAndCounted() {
    QFETCH(QString, V);
    QFETCH(QString, B);
    QFETCH(QString, E);
    QFETCH(QString, To);
    QFETCH(QString, T);
    QFETCH(int, reports);
    QFETCH(int, lines);
    QFETCH(QString, error);
    Fields fields;
    fields.V = V;
    fields.B = B;
    fields.E = E;
    fields.To = To;
    fields.T = T;
    Fill(*m_form, fields);
    ModalAnswerer& answerer = *m_answerer;
    Calculate();

    // Every report is one box, plus one more box when the run ends in an error.
    QCOMPARE(answerer.count(), reports + (error.isEmpty() ? 0 : 1));
    for (int i = 0; i < reports; ++i) {
        const ModalAnswerer::Seen& box = answerer.seen()[i];
        // Report boxes carry the core's report text and the executable's name as their title, and
        // they have no owner window.
        QCOMPARE(box.text, QString::fromUtf8(tsc::kExpOverflowReport));
        QCOMPARE(box.title, kExecutableName);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(!box.hasOwner);
        QCOMPARE(box.modality, Qt::ApplicationModal);
    }
    // The error box comes last, after all the reports.
    if (!error.isEmpty()) {
        QCOMPARE(answerer.seen().back().text, error);
        QCOMPARE(answerer.seen().back().title, kTitle);
    }
    const QString text = m_form->Memo1->toPlainText();
    // Two header lines plus one line per point. The failing row writes none.
    QCOMPARE(text.count(u'\n'), 2 + lines);
    if (lines > 0) {
        // 318 K is the last finite current. Each of the 82 temperatures from 319 K to 400 K (400 -
        // 319 + 1) gives one INF line, so the INF count equals the report count.
        QVERIFY(text.contains(QStringLiteral("318  [k]  ")));
        QVERIFY(text.endsWith(QStringLiteral("400  [k]       INF  [A]\n")));
        QCOMPARE(text.count(QStringLiteral("INF")), reports);
    }
}

// To = T = 200 makes a one-point run. chopped(1) removes that line's break so the test can place
// breaks itself.
void MainWindowTest::appendsAtEndWhateverCaretAndTyping() {
    Fields one;
    one.To = "200";
    one.T = "200";
    const QString line = ReferenceLines(one).chopped(1);
    Fill(*m_form, one);
    QPlainTextEdit* memo = m_form->Memo1;

    // Caret at the start with the header selected: the line still goes to the end.
    QTextCursor cursor(memo->document());
    // Selects the header from the start of the text, so the caret and selection sit away from the
    // end.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    Calculate();
    QCOMPARE(memo->toPlainText(), InitialText() + line + "\n");
    QVERIFY(!memo->textCursor().hasSelection());
    // After the append the caret is at the very end: characterCount includes the final paragraph
    // separator, hence the -1. Appending also clears the undo history.
    QCOMPARE(memo->textCursor().position(), memo->document()->characterCount() - 1);
    QVERIFY(!memo->document()->isUndoAvailable());

    // What the user types stays; the next line starts a line of its own, and the
    // text from then on ends without a line break.
    memo->setFocus();
    // Typing gives the user an undo step.
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QVERIFY(memo->document()->isUndoAvailable());
    Calculate();
    Calculate();
    // The first run after typing starts on a new line after "abc". From then on, each line is
    // preceded by a break rather than followed by one, so the text ends without a break.
    QCOMPARE(memo->toPlainText(), InitialText() + line + "\nabc\n" + line + "\n" + line);
    QVERIFY(!memo->document()->isUndoAvailable());
    // Undo has nothing to take back, because the appends cleared the history.
    memo->undo();
    QCOMPARE(memo->toPlainText(), InitialText() + line + "\nabc\n" + line + "\n" + line);

    // An emptied field: the next line is the first, with its line break.
    memo->selectAll();
    // Deleting everything, header included, leaves an empty memo.
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText(), QString());
    Calculate();
    // Into an empty memo the line goes with its own break, and no header is written again.
    QCOMPARE(memo->toPlainText(), line + "\n");
}

// A one-point run at 200,5 K under the comma separator.
void MainWindowTest::localeChangeTakesSeparatorAgain() {
    Fields half;
    half.E = "0,8";
    half.To = "200,5";
    half.T = "200,5";
    Fill(*m_form, half);
    tsc::SetLocaleDecimalSeparator(',');
    Calculate();
    // The temperature is followed by its current on the same line, so the listing contains this
    // text but does not end with it.
    QVERIFY(m_form->Memo1->toPlainText().endsWith(QStringLiteral("\n200,5  [k]       ")) == false);
    QVERIFY(m_form->Memo1->toPlainText().contains(QStringLiteral("\n200,5  [k]       ")));

    // With LC_ALL=C and a LocaleChange event, the window takes the separator from the locale
    // again, which here is '.'.
    qputenv("LC_ALL", "C");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(tsc::LocaleDecimalSeparator(), '.');
    m_form->Edit2->setText(QStringLiteral("0.8"));
    m_form->Edit7->setText(QStringLiteral("200.5"));
    m_form->Edit8->setText(QStringLiteral("200.5"));
    Calculate();
    // Two header lines, the comma run, the point run and the empty piece after the last break make
    // five parts. Text already written keeps its comma.
    const QStringList lines = m_form->Memo1->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[2].startsWith(QStringLiteral("200,5  [k]       ")));
    QVERIFY(lines[3].startsWith(QStringLiteral("200.5  [k]       ")));
    QCOMPARE(m_answerer->count(), 0);
}

// Under "," the plain "0.8" is no number: the window must start with "0,8" and
// calculate at the first press. A later change of the separator carries along
// only the fields that still hold the default.
void MainWindowTest::commaSeparatorWritesTheDefaultsWithComma() {
    // The form is rebuilt after the separator is set, because defaults are written only at
    // construction.
    m_form.reset();
    tsc::SetLocaleDecimalSeparator(',');
    m_form = std::make_unique<TForm1>();
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("0,8"));
    QCOMPARE(m_form->Edit3->text(), QStringLiteral("1e8"));
    // The comma default is accepted at the first press.
    Calculate();
    QCOMPARE(m_answerer->count(), 0);
    Fields comma;
    comma.E = "0,8";
    QCOMPARE(m_form->Memo1->toPlainText(), InitialText() + ReferenceLines(comma));

    // Edit7 now holds the user's own text, so the separator change below must leave it alone.
    m_form->Edit7->setText(QStringLiteral("200,5"));
    qputenv("LC_ALL", "C");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(tsc::LocaleDecimalSeparator(), '.');
    // Edit2 still held its default and is rewritten with '.'. Edit8's default has no separator, so
    // it stays as it is.
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("0.8"));
    QCOMPARE(m_form->Edit7->text(), QStringLiteral("200,5"));
    QCOMPARE(m_form->Edit8->text(), QStringLiteral("400"));
}

// Rows give the typed name, the chosen filter, whether CSV is expected and the name the file gets.
// A .csv extension in any case means CSV, and .txt means text whatever the filter. Without an
// extension the filter decides and adds its own extension; with an unknown extension the CSV
// filter decides.
void MainWindowTest::saveWritesListingOrCsv_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("saved");
    const QString text = QString::fromUtf8(tsc::app::kTextFileFilter);
    const QString csv = QString::fromUtf8(tsc::app::kCsvFileFilter);
    const QString all = QString::fromUtf8(tsc::app::kAllFilesFilter);
    QTest::newRow("text file") << "out.txt" << text << false << "out.txt";
    QTest::newRow("any other name") << "out.dat" << all << false << "out.dat";
    QTest::newRow("csv by name, any case") << "out.CSV" << text << true << "out.CSV";
    // The fault mended: the CSV type wrote CSV into a file named .txt.
    QTest::newRow("text by name over the CSV type") << "out.txt" << csv << false << "out.txt";
    QTest::newRow("csv by type, with its extension") << "out" << csv << true << "out.csv";
    QTest::newRow("unknown extension: the type") << "out.dat" << csv << true << "out.dat";
}

void MainWindowTest::saveWritesListingOrCsv() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(bool, csv);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Fields three;
    // T = 202 gives three points, at 200, 201 and 202 K.
    three.T = "202";
    Fill(*m_form, three);
    Calculate();
    m_form->Memo1->moveCursor(QTextCursor::End);
    // The note is appended after the last line, so a text save must include it; a CSV save is
    // built from the points and leaves it out.
    m_form->Memo1->insertPlainText(QStringLiteral("メモ"));  // the user's note is saved too

    ModalAnswerer& answerer = *m_answerer;
    answerer.Then(ModalAnswerer::Save(path, filter));
    Save();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen()[0].title, QStringLiteral("名前を付けて保存"));
    if (csv) {
        // The CSV header line, followed by one row per point.
        std::string expected = "T_K,I_A\n";
        for (const tsc::TscPoint& p : ReferencePoints(three))
            expected += tsc::FormatCsvRow(p) + "\n";
        QCOMPARE(ReadFile(dir.filePath(saved)), QByteArray::fromStdString(expected));
    } else {
        QCOMPARE(QString::fromUtf8(ReadFile(dir.filePath(saved))),
                 InitialText() + ReferenceLines(three) + QStringLiteral("メモ"));
    }
    // Exactly one file is left in the folder, the saved one, with no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{saved});
}

// The first dialog opens on the text filter. After a confirmed CSV save, later dialogs open on
// that path and filter. A cancelled dialog changes nothing, so the third opening matches the
// second.
void MainWindowTest::saveDialogReopensWithLastConfirmedChoice() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curve.csv"));
    const QString csv = QString::fromUtf8(tsc::app::kCsvFileFilter);
    Calculate();
    ModalAnswerer& answerer = *m_answerer;
    answerer.Then(ModalAnswerer::Save(path, csv));
    Save();
    answerer.Then(ModalAnswerer::Cancel());
    Save();
    answerer.Then(ModalAnswerer::Cancel());
    Save();
    QCOMPARE(answerer.count(), 3);
    QCOMPARE(answerer.seen()[0].fileDialogFilter, QString::fromUtf8(tsc::app::kTextFileFilter));
    for (int i : {1, 2}) {
        QCOMPARE(answerer.seen()[i].fileDialogPath, path);
        QCOMPARE(answerer.seen()[i].fileDialogFilter, csv);
    }
}

// A name is chosen and the dialog is then rejected: no file or folder appears.
void MainWindowTest::cancelWritesNothing() {
    QTemporaryDir dir;
    Calculate();
    ModalAnswerer& answerer = *m_answerer;
    answerer.Then([&](QWidget* dialog) {
        static_cast<QFileDialog*>(dialog)->selectFile(dir.filePath(QStringLiteral("x.txt")));
        static_cast<QFileDialog*>(dialog)->reject();
    });
    Save();
    QCOMPARE(answerer.count(), 1);
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// An existing file with known contents, to see whether it is replaced.
void MainWindowTest::replacingAFileAsksFirst() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    WriteFile(path, "old contents\n");
    Calculate();
    ModalAnswerer& answerer = *m_answerer;
    // No: the dialog comes back with the name, and a cancel there keeps the file.
    answerer.Then(ModalAnswerer::Save(path));
    // Answering No to the replace question opens the dialog again on the same path.
    answerer.Then(ModalAnswerer::Click(QMessageBox::No));
    answerer.Then(ModalAnswerer::Cancel());
    Save();
    QCOMPARE(answerer.count(), 3);
    QCOMPARE(answerer.seen()[1].title, kTitle);
    QCOMPARE(answerer.seen()[1].text,
             QStringLiteral("ファイル「%1」は既にあります。置き換えますか?").arg(path));
    QCOMPARE(answerer.seen()[2].fileDialogPath, path);
    QCOMPARE(ReadFile(path), QByteArray("old contents\n"));

    // Yes replaces the file with the listing: two more boxes, five in all.
    answerer.Then(ModalAnswerer::Save(path));
    answerer.Then(ModalAnswerer::Click(QMessageBox::Yes));
    Save();
    QCOMPARE(answerer.count(), 5);
    QCOMPARE(QString::fromUtf8(ReadFile(path)), InitialText() + ReferenceLines(Fields{}));
}

// Rows give the name, whether an old file exists first, whether the folder is made read-only, and
// the expected reason. An empty reason only requires that some reason follows the common start.
void MainWindowTest::failingSaveShowsReasonAndKeepsOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder")
        << "missing/out.txt" << false << false << QStringLiteral("保存先のフォルダがありません");
    // The name fits, but the temporary file beside it (7 characters longer) does not.
    QTest::newRow("no room for the temporary file")
        << QString(246, u'n') + QStringLiteral(".txt") << true << false << QString();
    QTest::newRow("read-only folder")
        << "out.txt" << true << true << QStringLiteral("書き込みの権限がありません");
}

void MainWindowTest::failingSaveShowsReasonAndKeepsOldFile() {
    QFETCH(QString, name);
    QFETCH(bool, oldFile);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, reason);
    // The superuser can write into read-only folders, so the read-only row cannot fail there.
    if (readOnlyFolder && geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (oldFile)
        WriteFile(path, "old contents\n");
    if (readOnlyFolder)
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    Calculate();

    ModalAnswerer& answerer = *m_answerer;
    answerer.Then(ModalAnswerer::Save(path));
    if (oldFile)
        answerer.Then(ModalAnswerer::Click(QMessageBox::Yes));
    Save();
    if (readOnlyFolder)
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The failure box is the last box shown.
    const ModalAnswerer::Seen& box = answerer.seen().back();
    QCOMPARE(box.title, kTitle);
    QCOMPARE(box.icon, QMessageBox::Critical);
    const QString start = QStringLiteral("ファイル「%1」に保存できませんでした: ").arg(path);
    QVERIFY2(box.text.startsWith(start), qPrintable(box.text));
    if (!reason.isEmpty())
        QCOMPARE(box.text, start + reason + ".");
    else
        QVERIFY(box.text.size() > start.size() + 1);
    if (oldFile)
        QCOMPARE(ReadFile(path), QByteArray("old contents\n"));
    // The folder ends as it began: the old file when there was one, and nothing else left behind.
    QStringList expected = oldFile ? QStringList{name} : QStringList{};
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             expected);

    // The window goes on working.
    Calculate();
    // A new run still appends after the failed save: two header lines plus 201 lines from each of
    // the two runs.
    QCOMPARE(m_form->Memo1->toPlainText().count(u'\n'), 2 + 2 * 201);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
