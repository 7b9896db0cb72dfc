// The error box and the overflow report: their text is selected and copied as a
// user would, with the keyboard, and lands on the clipboard whole.

#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <functional>

#include "ModalAnswerer.h"
#include "app/application/ErrorBox.h"
#include "app/simulation/ExpOverflowReport.h"

namespace {

// What the box gave at each step, read while it was shown.
struct Copies {
    // Copied with Ctrl+C while focus is wherever the box put it, with nothing selected; the test
    // expects the whole message here.
    QString wholeWithFocusOnButton;
    // Copied after Home and three Shift+Right presses in the label, so it should equal the first
    // three characters of the message.
    QString firstThreeSelected;
    // Read from the label's own selection after Ctrl+A, not from the clipboard.
    QString selectAll;
    // Copied after End has dropped the selection; the whole message is still expected.
    QString wholeWithFocusInTextAndNothingSelected;
};

// Sends the shortcut as a key event to the given widget, so the copy goes through whatever key
// handling that widget has.
void PressCopy(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
}

Copies CopyFrom(QWidget* modal) {
    Copies copies;
    // "qt_msgbox_label" is the object name QMessageBox gives its text label; if it is not found
    // every field stays empty and each comparison in the test fails.
    auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr)
        return copies;
    QClipboard* clipboard = QGuiApplication::clipboard();

    // The clipboard is cleared before each copy so text left by an earlier step cannot make a
    // later one pass.
    clipboard->clear();
    // When no widget has focus the key goes to the box itself.
    PressCopy(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : modal);
    copies.wholeWithFocusOnButton = clipboard->text();

    label->setFocus();
    // Home puts the cursor at the start, so the three Shift+Right presses select exactly
    // text.left(3).
    QTest::keyClick(label, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(label, Qt::Key_Right, Qt::ShiftModifier);
    clipboard->clear();
    PressCopy(label);
    copies.firstThreeSelected = clipboard->text();

    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    copies.selectAll = label->selectedText();

    // End moves the cursor and clears the selection made by Ctrl+A.
    QTest::keyClick(label, Qt::Key_End);
    clipboard->clear();
    PressCopy(label);
    copies.wholeWithFocusInTextAndNothingSelected = clipboard->text();
    return copies;
}

}  // namespace

class CopyableMessageTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textIsSelectedAndCopied_data();
    void textIsSelectedAndCopied();
};

void CopyableMessageTextTest::textIsSelectedAndCopied_data() {
    // Each row's callable opens its box; the test expects it not to return until the box is
    // answered.
    QTest::addColumn<std::function<void()>>("show");
    QTest::addColumn<QString>("text");
    using F = std::function<void()>;
    // A field's text that looks like markup is quoted as typed.
    QTest::newRow("error box") << F([] {
        tsc::app::ShowErrorBox(QStringLiteral("'<b>1</b>' は浮動小数点数ではありません"));
    }) << QStringLiteral("'<b>1</b>' は浮動小数点数ではありません.");
    QTest::newRow("overflow report")
        << F([] { tsc::app::ShowExpOverflowReport(); }) << QStringLiteral("exp: OVERFLOW error");
}

void CopyableMessageTextTest::textIsSelectedAndCopied() {
    QFETCH(std::function<void()>, show);
    QFETCH(QString, text);
    ModalAnswerer answerer;
    Copies copies;
    // The test relies on the answerer handing this lambda the shown modal while show() is still
    // waiting.
    answerer.Then([&](QWidget* modal) {
        copies = CopyFrom(modal);
        // The cast assumes the modal is a QMessageBox; clicking Ok closes it so show() returns.
        static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    show();
    // Exactly one modal must have been seen, so the copies come from the box this row opened.
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().front().text, text);
    QCOMPARE(copies.wholeWithFocusOnButton, text);
    QCOMPARE(copies.firstThreeSelected, text.left(3));
    QCOMPARE(copies.selectAll, text);
    QCOMPARE(copies.wholeWithFocusInTextAndNothingSelected, text);
}

QTEST_MAIN(CopyableMessageTextTest)
#include "CopyableMessageTextTest.moc"
