/*
 * Drives the main window's buttons, tray icon, hover hints, title-bar drag and label shadows as a
 * user would, against a fresh test home holding three ROM files. Each test starts from init, which
 * writes the files before the window is first asked for. Each ends in cleanup, which answers any
 * open exit question with No, drops the end-of-program hook and unloads the window before the home
 * goes. The exit path that really ends the program runs in a child copy of this test binary,
 * selected by ChildVar, so the parent survives to check how the child ended. Screen clamping is
 * also checked on MainButtons::clampToScreen directly with fixed rectangles.
 */
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "forms/ProgramEnd.h"
#include "library/MainButtons.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/KestMsg.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <memory>

// Set only in the child copy started by closeAndYesEndsTheProgram; with it set, that test clicks
// the exit through instead of starting yet another child.
static const char ChildVar[] = "KESTRIX_MAINBUTTONS_CHILD";

class TestMainButtons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closeAsksAndNoGivesTheWindowBack();
    void closeAndYesEndsTheProgram();
    void minimiseAndTrayRestore();
    void hintsAndHeadingReturn();
    void shadowsFollowTheirLabels();
    void dragFollowsPointerAndClamps_data();
    void dragFollowsPointerAndClamps();
    void clampChecksRightAndBottomLast();
    void everyButtonOpensItsWindow_data();
    void everyButtonOpensItsWindow();

private:
    MainFrm *form() const { return MainFrm::instance(); }
    skinButton *button(const char *name) const { return form()->button(QString::fromLatin1(name)); }
    QString heading(const char *key) const
    {
        // Headings are the MainMenu language text behind a "» " marker, so heading("gamelist") is
        // Label13's text at rest.
        return QStringLiteral("» ") + LangText(QStringLiteral("MainMenu"), QString::fromLatin1(key));
    }

    std::unique_ptr<TestHome> m_home;
};

void TestMainButtons::init()
{
    // A new home per test; the language file is set before the window loads its texts.
    m_home = std::make_unique<TestHome>();
    Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
    // Written before form() is first called in the test, so the list reads three games sorted a,
    // b, c, and c.zip at index 2 is the only archive.
    m_home->writeFile(QStringLiteral("roms/a.gb"), QByteArray(4000, 'a'));
    m_home->writeFile(QStringLiteral("roms/b.gba"), QByteArray(5000, 'b'));
    m_home->writeFile(QStringLiteral("roms/c.zip"), QByteArray(3000, 'c'));
    QVERIFY(form()->isVisible());
}

void TestMainButtons::cleanup()
{
    ProgramEnd::setHook({});
    // An exit question a test left open is answered with SkinButton3, the No button, so the next
    // test does not inherit a disabled main window.
    if (KestMsg *msg = KestMsg::current())
        QTest::mouseClick(msg->SkinButton3(), Qt::LeftButton);
    // The window is unloaded while its home folder still exists.
    MainFrm::unload();
    m_home.reset();
}

void TestMainButtons::closeAsksAndNoGivesTheWindowBack()
{
    bool ended = false;
    // Records any call to end the program; the No path and the window-system close must both leave
    // it false.
    ProgramEnd::setHook([&] { ended = true; });
    QTest::mouseClick(button("skinButton1"), Qt::LeftButton);
    KestMsg *msg = KestMsg::current();
    QVERIFY(msg);
    QVERIFY(msg->isVisible());
    QCOMPARE(msg->Label2()->Caption(), LangText(QStringLiteral("MainMenu"), QStringLiteral("suretoend")));
    QCOMPARE(msg->SkinButton2()->Caption(), LangText(QStringLiteral("Config"), QStringLiteral("yes")));
    // While the question is open the main window is disabled, so it takes no input until answered.
    QVERIFY(!form()->isEnabled());

    QTest::mouseClick(msg->SkinButton3(), Qt::LeftButton);
    QVERIFY(!KestMsg::current());
    QVERIFY(form()->isEnabled());
    QVERIFY(form()->isVisible());
    QVERIFY(!ended);

    // A close from the window system asks the same question; the window stays.
    QVERIFY(!form()->close());
    QVERIFY(form()->isVisible());
    QVERIFY(KestMsg::current());
    QVERIFY(!form()->isEnabled());
    QTest::mouseClick(KestMsg::current()->SkinButton3(), Qt::LeftButton);
    QVERIFY(form()->isEnabled());
    QVERIFY(!ended);
}

void TestMainButtons::closeAndYesEndsTheProgram()
{
    // Child side: close, then Yes; clickThatEndsTheProcess expects that click to end the process,
    // so nothing after it runs in the child.
    if (qEnvironmentVariableIsSet(ChildVar)) {
        QTest::mouseClick(button("skinButton1"), Qt::LeftButton);
        TestSupport::clickThatEndsTheProcess(KestMsg::current()->SkinButton2());
    }
    // Parent side: runs only this test in a child with ChildVar set, then inspects its output and
    // how it exited.
    const ChildRun child = TestSupport::runInChild(ChildVar, "closeAndYesEndsTheProgram");
    QVERIFY(child.finished);
    const QByteArray out = child.output;
    // "Totals:" is the summary QtTest prints when a run finishes, so its absence shows the process
    // ended inside the Yes click; ASKED must appear and STILL-RUNNING must not.
    QVERIFY2(out.contains("ASKED") && !out.contains("STILL-RUNNING") && !out.contains("Totals:"), out.constData());
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    // Ending through Yes is a normal exit with code 0, not a crash.
    QCOMPARE(child.exitCode, 0);
}

void TestMainButtons::minimiseAndTrayRestore()
{
    // SkinButton2 minimises; the tray's Event10 then brings the window out of the minimised state,
    // and Event14 shows it again after a hide.
    QTest::mouseClick(button("SkinButton2"), Qt::LeftButton);
    QVERIFY(form()->windowState() & Qt::WindowMinimized);
    emit form()->TrayIcon1()->Event10();
    QVERIFY(!(form()->windowState() & Qt::WindowMinimized));
    form()->hide();
    emit form()->TrayIcon1()->Event14();
    QVERIFY(form()->isVisible());
}

void TestMainButtons::hintsAndHeadingReturn()
{
    CaptionLabel *label13 = form()->label(QStringLiteral("Label13"));
    CaptionLabel *label38 = form()->label(QStringLiteral("Label38"));
    QCOMPARE(label13->Caption(), heading("gamelist"));
    QVERIFY(!form()->displayer()->isActive());

    // The first move enters the button and the second moves within it; the hint must hold across
    // both and replace the heading on Label13 and its shadow Label38 without starting the
    // displayer.
    QTest::mouseMove(button("Refresh"), QPoint(5, 5));
    QTest::mouseMove(button("Refresh"), QPoint(8, 8));
    QCOMPARE(label13->Caption(), heading("listupdate"));
    QCOMPARE(label38->Caption(), heading("listupdate"));
    QVERIFY(!form()->displayer()->isActive());

    // Straight on to the next button: its hint, no return in between.
    QTest::mouseMove(button("Searcher"), QPoint(8, 8));
    QCOMPARE(label13->Caption(), heading("search"));
    // The ZIP button takes the pointer only while an archive is selected.
    QVERIFY(form()->Games()->setListIndex(2));
    QTest::mouseMove(button("Zipper"), QPoint(8, 8));
    QCOMPARE(label13->Caption(), heading("zipnav"));

    // Onto the list: the heading stays for now and comes back about a second later.
    QTest::mouseMove(form()->ListView1(), QPoint(40, 40));
    // Leaving for the list starts the displayer; only when it fires does the heading go back,
    // which QTRY_COMPARE waits for.
    QVERIFY(form()->displayer()->isActive());
    QCOMPARE(label13->Caption(), heading("zipnav"));
    QTRY_COMPARE(label13->Caption(), heading("gamelist"));
    QCOMPARE(label38->Caption(), heading("gamelist"));
    QVERIFY(!form()->displayer()->isActive());

    // The window's background re-arms it as well.
    QTest::mouseMove(button("Refresh"), QPoint(8, 8));
    // A point of the form where childAt finds no widget, so the move lands on the window itself
    // rather than on a child.
    const QPoint background(244, 300);
    QVERIFY(!form()->childAt(background));
    QTest::mouseMove(form(), background);
    QVERIFY(form()->displayer()->isActive());
    QTRY_COMPARE(label13->Caption(), heading("gamelist"));
}

void TestMainButtons::shadowsFollowTheirLabels()
{
    // Label39 mirrors TotalRom: three games give 0003.
    QCOMPARE(form()->label(QStringLiteral("Label39"))->Caption(), QStringLiteral("0003"));
    // Index 1 is the second of three games, so the position reads #2/3 on Label41 and on its
    // shadow Label42.
    QVERIFY(form()->Games()->setListIndex(1));
    QCOMPARE(form()->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#2/3"));
    QCOMPARE(form()->label(QStringLiteral("Label42"))->Caption(), QStringLiteral("#2/3"));
    // For every label that has a shadow, the twin matches now and follows a later setCaption.
    for (const QString &name : form()->labelNames()) {
        if (CaptionLabel *twin = form()->shadowOf(name)) {
            QCOMPARE(twin->Caption(), form()->label(name)->Caption());
            form()->label(name)->setCaption(QStringLiteral("changed ") + name);
            QCOMPARE(twin->Caption(), QStringLiteral("changed ") + name);
        }
    }
}

void TestMainButtons::dragFollowsPointerAndClamps_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("edge");
    QTest::newRow("past left") << QPoint(-2000, 5) << QStringLiteral("left");
    QTest::newRow("past top") << QPoint(20, -2000) << QStringLiteral("top");
    QTest::newRow("past right") << QPoint(5000, 5) << QStringLiteral("right");
    QTest::newRow("past bottom") << QPoint(20, 5000) << QStringLiteral("bottom");
}

void TestMainButtons::dragFollowsPointerAndClamps()
{
    QFETCH(QPoint, to);
    QFETCH(QString, edge);
    MainFrm *w = form();
    const QRect screen = w->screen()->geometry();
    // A fixed start, so the first drag step has known numbers.
    w->move(100, 80);
    CaptionLabel *title = w->label(QStringLiteral("Label1"));
    const QPoint start(20, 5);
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(w->cursor().shape(), Qt::SizeAllCursor);
    // Pressed at (20, 5) and moved to (50, 15), the pointer moved by (30, 10), so the window goes
    // from (100, 80) to (130, 90).
    QTest::mouseMove(title, start + QPoint(30, 10));
    QCOMPARE(w->pos(), QPoint(130, 90)); // follows the pointer
    // Far past one screen edge; the release happens at the same point, and the window must end
    // flush with that edge.
    QTest::mouseMove(title, to);
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    // Left and top compare the window's position; right and bottom compare the frame's far edge,
    // which depends on the frame's size as well.
    if (edge == u"left")
        QCOMPARE(w->x(), screen.left());
    else if (edge == u"top")
        QCOMPARE(w->y(), screen.top());
    else if (edge == u"right")
        QCOMPARE(w->frameGeometry().right(), screen.right());
    else
        QCOMPARE(w->frameGeometry().bottom(), screen.bottom());

    // Moves after the release no longer drag.
    const QPoint rest = w->pos();
    // The same kind of move after the release must leave the window where it stopped.
    QTest::mouseMove(title, QPoint(60, 8));
    QCOMPARE(w->pos(), rest);
}

void TestMainButtons::clampChecksRightAndBottomLast()
{
    // A 478 by 504 window on an 800 by 600 screen: from (500, 200) the right edge would be 978, so
    // x becomes 800 − 478 = 322, and the bottom 704, so y becomes 600 − 504 = 96; from (−50, −10)
    // both go to 0.
    const QRect screen(0, 0, 800, 600);
    QCOMPARE(MainButtons::clampToScreen(QRect(-50, -10, 478, 504), screen), QPoint(0, 0));
    QCOMPARE(MainButtons::clampToScreen(QRect(500, 200, 478, 504), screen), QPoint(322, 96));
    // A window that already fits keeps its position.
    QCOMPARE(MainButtons::clampToScreen(QRect(10, 10, 478, 504), screen), QPoint(10, 10));
    // Larger than the screen: the right and bottom edges win.
    QCOMPARE(MainButtons::clampToScreen(QRect(-50, -10, 1000, 700), screen), QPoint(-200, -100));
}

void TestMainButtons::everyButtonOpensItsWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("mainStays");
    // mainStays tells whether the main window stays shown while the opened window is up.
    QTest::newRow("online database") << "SkinButton3"
                                     << "EditDB" << false;
    QTest::newRow("gallery") << "SkinButton4"
                             << "Compartir" << false;
    QTest::newRow("about") << "SkinButton5"
                           << "Aboutfrm" << false;
    QTest::newRow("rom search") << "SkinButton6"
                                << "SearchROM" << true;
    QTest::newRow("web links") << "SkinButton7"
                               << "URL" << false;
    QTest::newRow("control panel") << "SkinButton8"
                                   << "ConfigNew" << true;
    QTest::newRow("mini mode") << "SkinButton12"
                               << "MiniRix" << false;
    QTest::newRow("jump to game") << "Searcher"
                                  << "AdvSearch" << true;
    QTest::newRow("exit question") << "skinButton1"
                                   << "KestMsg" << true;
}

// Walks the main window's buttons as a user would: each opens its window, and
// closing that window leaves the main window on screen.
void TestMainButtons::everyButtonOpensItsWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(bool, mainStays);
    MsgBoxRecorder msgs; // no server and no screenshot folder here: their boxes are answered
    // Finds the opened window by object name among visible top-level widgets, so a hidden one of
    // the same name does not count.
    const auto opened = [&window]() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == window && w->isVisible())
                return w;
        }
        return nullptr;
    };
    // The member helper is reached through this because the fetched QString named button hides
    // button().
    QTest::mouseClick(this->button(button.toLatin1().constData()), Qt::LeftButton);
    QTRY_VERIFY(opened());
    QCOMPARE(form()->isVisible(), mainStays);
    opened()->close();
    QTRY_VERIFY(!opened());
    // The main window's return is waited for, not checked at once.
    QTRY_VERIFY(form()->isVisible());
}

KESTRIX_TEST_MAIN(TestMainButtons)
#include "tst_mainbuttons.moc"
