// The application object: its title rule, and what becomes of an exception that
// escapes the delivery of an event.

#include <QImage>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "ModalAnswerer.h"
#include "app/application/ApplicationIcon.h"
#include "app/application/ApplicationTitle.h"
#include "app/application/TscApplication.h"
#include "app/simulation/TForm1.h"
#include "core/Exceptions.h"

namespace {

// Throws whatever it is told to from its event handler, as a window's handler would.
class Thrower : public QObject {
public:
    // Run when a QEvent::User arrives; it may throw.
    std::function<void()> action;
    int handled = 0;

protected:
    // Other events go to QObject's own handling, so the object behaves as usual apart from User
    // events.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the action runs, so a throwing action is still counted and QTRY_COMPARE
        // below can see it.
        ++handled;
        action();
        return true;
    }
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleComesFromExecutableName_data();
    void titleComesFromExecutableName();
    void escapingExceptionIsShownAndLoopGoesOn_data();
    void escapingExceptionIsShownAndLoopGoesOn();
    void windowsHaveTheIconDrawnForEachSize();
    void desktopFindsTheEntryByName();
};

// The title is the file name up to its first dot, with the first character as written and the rest
// in lower case: ABC.Test.exe gives Abc, a dot in a folder name is ignored, and .hidden gives an
// empty title.
void ApplicationTest::titleComesFromExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/tscsim"
                           << "tscsim";
    QTest::newRow("several dots") << "/opt/ABC.Test.exe"
                                  << "Abc";
    QTest::newRow("first letter keeps its case") << "/x/TscSIM"
                                                 << "Tscsim";
    QTest::newRow("dot in a folder") << "/a.b/run"
                                     << "run";
    QTest::newRow("no folder") << "Tool.bin"
                               << "Tool";
    QTest::newRow("non-ASCII") << "/x/ÄÖÜ.exe"
                               << "Äöü";
    QTest::newRow("double-byte first") << "/x/計算AB.v2"
                                       << "計算ab";
    QTest::newRow("nothing before the dot") << "/x/.hidden"
                                            << "";
    // The test's own executable gives Applicationtest, the title the error box is expected to
    // carry below.
    QTest::newRow("this test") << QCoreApplication::applicationFilePath() << "Applicationtest";
}

void ApplicationTest::titleComesFromExecutableName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(tsc::app::TitleFromExecutablePath(path), title);
}

// Each row throws one exception and gives whether a box shows and what it says. A full stop is
// added unless the message already ends in . or !, and a message ending in 。 still gets one. An
// empty message stays empty, a plain std::runtime_error shows its own text, and EAbort shows no
// box.
void ApplicationTest::escapingExceptionIsShownAndLoopGoesOn_data() {
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    using F = std::function<void()>;
    QTest::newRow("conversion error") << F([] { throw tsc::NotANumberError("abc"); }) << true
                                      << QStringLiteral("'abc' は浮動小数点数ではありません.");
    QTest::newRow("ends in a full stop")
        << F([] { throw tsc::Exception("done."); }) << true << QStringLiteral("done.");
    QTest::newRow("ends in !") << F([] { throw tsc::Exception("stop!"); }) << true
                               << QStringLiteral("stop!");
    QTest::newRow("ends in 。") << F([] { throw tsc::Exception("終了。"); }) << true
                                << QStringLiteral("終了。.");
    QTest::newRow("empty") << F([] { throw tsc::Exception(""); }) << true << QString();
    QTest::newRow("overflow") << F([] { throw tsc::EOverflow(); }) << true
                              << QStringLiteral("浮動小数点数のオーバーフロー.");
    QTest::newRow("not ours") << F([] { throw std::runtime_error("disk gone"); }) << true
                              << QStringLiteral("disk gone.");
    QTest::newRow("silent abort") << F([] { throw tsc::EAbort("quiet"); }) << false << QString();
}

void ApplicationTest::escapingExceptionIsShownAndLoopGoesOn() {
    QFETCH(std::function<void()>, action);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    // Created before the event is posted so that its timer is running when the box opens; with no
    // queued answers it clicks the box's first button, so the test cannot hang.
    ModalAnswerer answerer;
    Thrower thrower;
    thrower.action = action;
    // Qt takes ownership of the posted event and deletes it after delivery.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // Spins the event loop until the handler has run or the wait times out.
    QTRY_COMPARE(thrower.handled, 1);

    // The next event is delivered as usual: the loop survived.
    thrower.action = [] {};
    // A second event after the exception must still be delivered, which shows the loop kept
    // running.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(thrower.handled, 2);
    QCOMPARE(answerer.count(), shown ? 1 : 0);
    if (shown) {
        const ModalAnswerer::Seen& box = answerer.seen().front();
        QCOMPARE(box.title, QStringLiteral("Applicationtest"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        // The box has no owner window and blocks the whole application.
        QVERIFY(!box.hasOwner);
        QCOMPARE(box.modality, Qt::ApplicationModal);
    }
}

void ApplicationTest::windowsHaveTheIconDrawnForEachSize() {
    // The icon is set on the application as a whole; the window built below is checked to carry it
    // at each size.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    tsc::app::TForm1 form;
    // For each listed size, the PNG drawn for that size is compared pixel for pixel with the
    // form's icon at that size.
    for (const int size : tsc::app::kApplicationIconSizes) {
        // The picture made for this size, not another one scaled by Qt.
        // Compared premultiplied, as a pixmap holds it: the edges' partly
        // transparent pixels would otherwise differ in rounding.
        const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        const QImage drawn = QImage(QStringLiteral(TSCSIM_ICON_DIR "/tscsim-%1.png").arg(size))
                                 .convertToFormat(format);
        QVERIFY2(!drawn.isNull(), qPrintable(QString::number(size)));
        const QImage shown = form.windowIcon().pixmap(size, size).toImage().convertToFormat(format);
        QCOMPARE(shown.size(), QSize(size, size));
        QVERIFY2(shown == drawn, qPrintable(QString::number(size)));
    }
}

void ApplicationTest::desktopFindsTheEntryByName() {
    // Expected as the bare name, without a .desktop suffix.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tscsim"));
}

// The application object under test is ours, so the test builds it itself
// instead of the plain QApplication that QTEST_MAIN would make.
int main(int argc, char** argv) {
    // Built before the test object and before qExec, so every test runs under its event delivery,
    // title and icon.
    tsc::app::TscApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
