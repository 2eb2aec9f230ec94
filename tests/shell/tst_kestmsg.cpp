/*
 * Drives the KestMsg question window against the main window from MainFrm. Each test opens a
 * question with KestMsg::MakeMSG and finds it through KestMsg::current(). It then answers by
 * mouse, keyboard, Escape or a window-manager close, and checks whether the main window is
 * disabled and whether ProgramEnd's hook ran. The hook set in each test replaces the real program
 * end, so a Yes on "exit" can be seen inside the test process. cleanup clears the hook, unloads
 * the main window and waits for the question to go, so each test starts from a fresh
 * MainFrm::instance(). Only yesEndsProgram lets the real end happen, inside a child process it
 * starts through TestSupport::runInChild.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "forms/ProgramEnd.h"
#include "library/MainFrm.h"
#include "shell/KestMsg.h"

#include <QApplication>
#include <QWidget>

// The child process that answers Yes sets this and runs yesEndsProgram.
static const char ChildVar[] = "KESTRIX_KESTMSG_CHILD";

class TestKestMsg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exitThenNo_data();
    void exitThenNo();
    void yesOnOtherActionOnlyCloses();
    void keyboardStartsOnNo_data();
    void keyboardStartsOnNo();
    void closedByTheWindowSystemIsNo_data();
    void closedByTheWindowSystemIsNo();
    void yesEndsProgram();

private:
    TestHome m_home;
    // Set in init from MainFrm::instance() and cleared in cleanup after MainFrm::unload(), so it
    // never points at an unloaded window between tests.
    QWidget *m_main = nullptr;
};

void TestKestMsg::initTestCase()
{
    // Points the language lookup at the English file before any test, so the captions compared
    // below come from it. The non-empty check on "yes" catches a missing file here rather than as
    // a puzzling caption mismatch later.
    Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
    QVERIFY(!LangText(QStringLiteral("Config"), QStringLiteral("yes")).isEmpty());
}

void TestKestMsg::init()
{
    m_main = MainFrm::instance();
    QVERIFY(m_main->isVisible());
}

void TestKestMsg::cleanup()
{
    // Cleared first because each test's hook captures its local ended flag by reference, and
    // nothing may call it after that test has returned.
    ProgramEnd::setHook({});
    MainFrm::unload();
    m_main = nullptr;
    // QTRY because the question may be deleted later through the event loop, and current() must be
    // null before the next test opens its own.
    QTRY_VERIFY(!KestMsg::current());
}

void TestKestMsg::exitThenNo_data()
{
    QTest::addColumn<QString>("action");
    // MsgAction() is expected as "exit" for both rows, so the action is taken without regard to
    // case.
    QTest::newRow("lower case") << QStringLiteral("exit");
    QTest::newRow("capitals") << QStringLiteral("EXIT");
}

void TestKestMsg::exitThenNo()
{
    QFETCH(QString, action);
    bool ended = false;
    ProgramEnd::setHook([&] { ended = true; });

    KestMsg::MakeMSG(QStringLiteral("¿Seguro?"), action, QString());
    KestMsg *msg = KestMsg::current();
    QVERIFY(msg);
    QVERIFY(msg->isVisible());
    QCOMPARE(msg->MsgAction(), QStringLiteral("exit"));
    QCOMPARE(msg->Label2()->Caption(), QStringLiteral("¿Seguro?"));
    QCOMPARE(msg->SkinButton2()->Caption(), LangText(QStringLiteral("Config"), QStringLiteral("yes")));
    QCOMPARE(msg->SkinButton3()->Caption(), LangText(QStringLiteral("Config"), QStringLiteral("no")));
    // An exit question disables the main window for as long as it is open.
    QVERIFY(!m_main->isEnabled());
    // The question cannot drop behind the window it disabled.
    QVERIFY(msg->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(msg->windowFlags() & Qt::FramelessWindowHint);
    // QPointer turns null once the window is deleted, which tells a destroyed window from one that
    // is only hidden.
    QPointer<KestMsg> guard(msg);
    QTest::mouseClick(msg->SkinButton3(), Qt::LeftButton);
    QVERIFY(m_main->isEnabled());
    // current() is cleared at once on No, while the deletion itself may come later, hence the QTRY
    // on the guard.
    QVERIFY(!KestMsg::current());
    QTRY_VERIFY(!guard);
    QVERIFY(!ended);

    // A new question loads a fresh window.
    KestMsg::MakeMSG(QStringLiteral("again"), action, QString());
    QVERIFY(KestMsg::current());
    // Either a different object, or the same address reused after the old one was deleted; both
    // mean a fresh window.
    QVERIFY(KestMsg::current() != msg || !guard);
    QTest::mouseClick(KestMsg::current()->SkinButton3(), Qt::LeftButton);
    QVERIFY(m_main->isEnabled());
}

void TestKestMsg::yesOnOtherActionOnlyCloses()
{
    bool ended = false;
    ProgramEnd::setHook([&] { ended = true; });
    // With an action other than exit, the main window stays enabled, Yes only closes the question
    // without calling the end hook, and the third argument comes back unchanged through
    // argument().
    KestMsg::MakeMSG(QStringLiteral("x"), QStringLiteral("info"), QStringLiteral("arg"));
    KestMsg *msg = KestMsg::current();
    QVERIFY(msg);
    QCOMPARE(msg->argument(), QStringLiteral("arg"));
    QVERIFY(m_main->isEnabled());
    QTest::mouseClick(msg->SkinButton2(), Qt::LeftButton);
    QVERIFY(!ended);
    QVERIFY(!KestMsg::current());
    QVERIFY(m_main->isEnabled());
}

void TestKestMsg::keyboardStartsOnNo_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("yes");
    // Without arrow keys the focused No answers. Left moves the keyboard to Yes, and Right moves
    // it back to No.
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << false;
    QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter} << false;
    QTest::newRow("Space") << QList<int>{Qt::Key_Space} << false;
    QTest::newRow("Left, Enter") << QList<int>{Qt::Key_Left, Qt::Key_Return} << true;
    QTest::newRow("Left, Space") << QList<int>{Qt::Key_Left, Qt::Key_Space} << true;
    QTest::newRow("Left, Right, Enter") << QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Return} << false;
}

// The keyboard starts on the answer that loses nothing, and Enter, like
// Space, answers with the button that has the keyboard.
void TestKestMsg::keyboardStartsOnNo()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, yes);
    bool ended = false;
    ProgramEnd::setHook([&] { ended = true; });
    KestMsg::MakeMSG(QStringLiteral("?"), QStringLiteral("exit"), QString());
    KestMsg *msg = KestMsg::current();
    QVERIFY(msg);
    // Keys go to the active window, so the test waits until the question is active before sending
    // any.
    QTRY_COMPARE(QApplication::activeWindow(), msg);
    QCOMPARE(QApplication::focusWidget(), msg->SkinButton3());
    QVERIFY(msg->SkinButton3()->hasFocus());
    for (int k : keys) {
        // The text each key carries: a space for Space, none for the arrows, and a carriage return
        // for Return and keypad Enter.
        const QString text = k == Qt::Key_Space                        ? QStringLiteral(" ")
                             : k == Qt::Key_Left || k == Qt::Key_Right ? QString()
                                                                       : QStringLiteral("\r");
        // The Fixtures helpers report false when they cannot deliver the native key event; the row
        // is then skipped rather than failed.
        if (!Fixtures::pressKey(Qt::Key(k), text) || !Fixtures::releaseKey(Qt::Key(k), text))
            QSKIP("Qt's platform headers are not available to this build");
    }
    // Compared without waiting, so the answer is expected to act while the keys are delivered.
    QCOMPARE(ended, yes);
    QTRY_VERIFY(!KestMsg::current());
    // After Yes the hook stands in for the end, so the main window is left disabled; only No
    // enables it again.
    QCOMPARE(m_main->isEnabled(), !yes);
}

void TestKestMsg::closedByTheWindowSystemIsNo_data()
{
    QTest::addColumn<bool>("escape"); // else the window manager's close (its close box, Alt+F4)
    QTest::newRow("window manager's close") << false;
    QTest::newRow("Escape") << true;
}

// Closed any way but Yes, the question is answered No: it goes and the main
// window takes input again, never left disabled under a question still open.
void TestKestMsg::closedByTheWindowSystemIsNo()
{
    QFETCH(bool, escape);
    bool ended = false;
    ProgramEnd::setHook([&] { ended = true; });
    KestMsg::MakeMSG(QStringLiteral("?"), QStringLiteral("exit"), QString());
    KestMsg *msg = KestMsg::current();
    QVERIFY(msg);
    QTRY_COMPARE(QApplication::activeWindow(), msg);
    QVERIFY(!m_main->isEnabled());
    // Escape goes to the active question; otherwise a close request is posted to it as the window
    // system would send it.
    if (escape ? !Fixtures::pressKey(Qt::Key_Escape) || !Fixtures::releaseKey(Qt::Key_Escape)
               : !Fixtures::postClose(msg))
        QSKIP("Qt's platform headers are not available to this build");
    QTRY_VERIFY(!KestMsg::current());
    QVERIFY(!ended);
    QVERIFY(m_main->isEnabled());
    // The main window must also still be shown, not just enabled.
    QVERIFY(m_main->isVisible());
}

// Yes on "exit" must end this very process: check it in a child of the test.
void TestKestMsg::yesEndsProgram()
{
    // Child branch: it runs only when runInChild has set ChildVar, and the click below is expected
    // never to return.
    if (qEnvironmentVariableIsSet(ChildVar)) {
        // A second top-level window whose close handler prints a marker, to show whether the end
        // closes windows one by one.
        struct Closer : QWidget {
            void closeEvent(QCloseEvent *e) override
            {
                std::puts("CLOSE-STEP-RAN");
                QWidget::closeEvent(e);
            }
        };
        auto *other = new Closer;
        other->show();
        // A marker for the application's normal quit path as well.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { std::puts("QUIT-STEP-RAN"); });
        KestMsg::MakeMSG(QStringLiteral("bye"), QStringLiteral("exit"), QString());
        TestSupport::clickThatEndsTheProcess(KestMsg::current()->SkinButton2());
    }

    // Parent branch: reruns just this test function in a child process and inspects what it
    // printed.
    const ChildRun child = TestSupport::runInChild(ChildVar, "yesEndsProgram");
    QVERIFY(child.finished);
    const QByteArray out = child.output;
    QVERIFY2(out.contains("ASKED"), out.constData());
    QVERIFY2(!out.contains("STILL-RUNNING"), out.constData());
    // "STEP-RAN" matches both CLOSE-STEP-RAN and QUIT-STEP-RAN, so one check covers both markers.
    QVERIFY2(!out.contains("STEP-RAN"), out.constData());
    // Ended at once: the test framework never got to print its totals.
    QVERIFY2(!out.contains("Totals:"), out.constData());
    // The child must end normally with code 0, not by a crash or a signal.
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    QCOMPARE(child.exitCode, 0);
}

KESTRIX_TEST_MAIN(TestKestMsg)
#include "tst_kestmsg.moc"
