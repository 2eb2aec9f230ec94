/*
 * Exercises the start-up intro window reached through StartProgram. Each test starts from a fresh
 * TestHome with the English language file stored and the Intro and Start keys removed, so start-up
 * goes straight to its route, which is the intro. cleanup unloads both the intro and the main
 * window and waits until neither exists. The tests check the intro's shape mask and child
 * geometry, and that a click outside the movie, a key or a window-system close makes it leave.
 * They then check which window is left on screen: the main window on its first game, the mini-mode
 * window when Start is 1, or the main window straight away when Intro is 0.
 */
#include "TestSupport.h"

#include "app/StartProgram.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowShape.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWindow>
#include <memory>

class SplashTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

    // Returns the intro only when it both exists and is visible, so a test whose start-up skipped
    // or hid it fails on a null check instead of using that window.
    Splash *startWithIntro()
    {
        StartProgram();
        Splash *intro = Splash::existing();
        return intro && intro->isVisible() ? intro : nullptr;
    }

    void addGames()
    {
        // b.gb is written before a.gba, yet checkMainOnFirstGame expects a.gba at list index 0, so
        // the order shown does not follow the order the files were written in.
        for (const char *name : {"b.gb", "a.gba"})
            m_home->writeFile(QStringLiteral("roms/") + QLatin1String(name), QByteArray(64, 'x'));
    }

    void checkMainOnFirstGame()
    {
        // Leaving the intro finishes after the event that triggers it, so this waits for it to be
        // gone before the main window is looked up.
        QTRY_VERIFY(!Splash::existing());
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->Games()->listIndex(), 0);
        QCOMPARE(main->Games()->fileName(), QString("a.gba"));
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        // With a language stored, no chooser window comes first, and with Intro and Start missing
        // the route taken is the intro.
        Settings::setValue("Language", Paths::langFile("eng"));
        Settings::remove("Intro");
        Settings::remove("Start");
    }

    void cleanup()
    {
        Splash::unload();
        MainFrm::unload();
        // Waits until both singletons report gone, so the next test's StartProgram cannot find
        // this test's windows.
        QTRY_VERIFY(!Splash::existing() && !MainFrm::existing());
    }

    void introIsShapedAndPlays()
    {
        Splash *intro = startWithIntro();
        QVERIFY(intro);
        QCOMPARE(intro->size(), QSize(460, 265));
        // The mask must cut something away: the corner (0, 0) lies outside it, while the centre
        // (230, 130), half of 460 x 265 rounded down, lies inside it.
        QVERIFY(!intro->mask().isEmpty());
        // The key colour around the plate is cut away; the movie's frame is not.
        QVERIFY(!intro->mask().contains(QPoint(0, 0)));
        QVERIFY(intro->mask().contains(QPoint(230, 130)));
        QCOMPARE(intro->Flash()->geometry(), QRect(0, 0, 191, 121));
        // Picture1 spans x 134..324 and y 66..186, so the centre point checked above falls on it.
        QCOMPARE(intro->Picture1()->geometry(), QRect(134, 66, 191, 121));
        QTRY_VERIFY(intro->Flash()->isPlaying());
        // While the intro is playing, the main window is not yet loaded.
        QVERIFY(!MainFrm::existing());
        // Gives the movie time to run before the picture is taken.
        QTest::qWait(700);
        // As on screen: what the shape cuts away is see-through.
        QImage shot = intro->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // grab() paints the whole rectangle, so each pixel outside the mask is set to 0, which is
        // fully transparent in ARGB32.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!intro->mask().contains(QPoint(x, y)))
                    shot.setPixel(x, y, 0);
        // The picture is only saved for viewing and is not compared with anything.
        shot.save(TestSupport::picturePath("intro.png"));
    }

    void loadDragsWhileTheLeftButtonIsDown_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("left button held since the start") << true;
        QTest::newRow("no button down") << false;
    }

    // Started with the left button still held, the intro follows the pointer.
    void loadDragsWhileTheLeftButtonIsDown()
    {
        QFETCH(bool, held);
        // A separate window takes the press, so the left button is already down before the program
        // starts.
        QWidget pressed;
        pressed.resize(50, 50);
        pressed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pressed));
        QList<QWindow *> moves;
        // The hook collects each window passed to WindowShape while the intro loads.
        WindowShape::setHook([&](QWindow *window) { moves << window; });
        // The guard clears the hook and releases the button even when a QVERIFY returns early.
        // Without it, later tests would run with a held button and a hook that writes to a dead
        // local list.
        const auto restore = qScopeGuard([&] {
            WindowShape::setHook({});
            if (held)
                QTest::mouseRelease(&pressed, Qt::LeftButton, {}, QPoint(10, 10));
        });
        if (held)
            QTest::mousePress(&pressed, Qt::LeftButton, {}, QPoint(10, 10));

        Splash *intro = startWithIntro();
        QVERIFY(intro);
        // With the button held, exactly one entry is expected, the intro's own native window.
        // Without a press, none is expected.
        QCOMPARE(moves, held ? QList<QWindow *>{intro->windowHandle()} : QList<QWindow *>{});
    }

    void clickOnTheMovieStays()
    {
        addGames();
        Splash *intro = startWithIntro();
        QVERIFY(intro);
        // The point (50, 50) lies inside the 191 x 121 movie, so the intro must stay.
        // processEvents lets any queued leave happen before the check.
        QTest::mouseClick(intro->Flash(), Qt::LeftButton, {}, QPoint(50, 50));
        QCoreApplication::processEvents();
        QVERIFY(Splash::existing() == intro && intro->isVisible());
        QVERIFY(!MainFrm::existing());
        // Around the movie, the click leaves.
        QTest::mouseClick(intro, Qt::LeftButton, {}, QPoint(60, 200));
        checkMainOnFirstGame();
    }

    void keyOrCloseLeaves_data()
    {
        QTest::addColumn<bool>("byWindowSystem");
        QTest::newRow("key") << false;
        QTest::newRow("window system close") << true;
    }

    void keyOrCloseLeaves()
    {
        QFETCH(bool, byWindowSystem);
        addGames();
        Splash *intro = startWithIntro();
        QVERIFY(intro);
        if (byWindowSystem)
            QVERIFY(!intro->close());
        else
            QTest::keyClick(intro->Picture1(), Qt::Key_A);
        checkMainOnFirstGame();
    }

    // With Start = 1 only the mini-mode window is on screen afterwards,
    // showing the first game; the main window is loaded behind it.
    void startInMiniMode()
    {
        addGames();
        Settings::setValue("Start", "1");
        Splash *intro = startWithIntro();
        QVERIFY(intro);
        QTest::mouseClick(intro, Qt::LeftButton, {}, QPoint(60, 200));
        QTRY_VERIFY(!Splash::existing());
        MiniRix *mini = MiniRix::existing();
        QVERIFY(mini && mini->isVisible());
        MainFrm *main = MainFrm::existing();
        // The main window is loaded but stays hidden behind the mini-mode window.
        QVERIFY(main && !main->isVisible());
        QCOMPARE(main->Games()->listIndex(), 0);
        // The mini window numbers the first game #0001, while the main list's index for it is 0.
        QCOMPARE(mini->Label(3)->Caption(), QString("#0001"));
        // cleanup does not unload MiniRix, so this test does it itself.
        MiniRix::unload();
        QTRY_VERIFY(!MiniRix::existing());
    }

    void emptyLibraryStillOpensTheMainWindow()
    {
        Splash *intro = startWithIntro();
        QVERIFY(intro);
        // No games are written, so Return leads to a main window with nothing selected (index -1).
        QTest::keyClick(intro, Qt::Key_Return);
        QTRY_VERIFY(!Splash::existing());
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->Games()->listIndex(), -1);
    }

    void introOffSkipsIt()
    {
        Settings::setValue("Intro", "0");
        // StartProgram shows the main window before it returns, since no QTRY is used. Start is
        // missing, which the route table maps to Main.
        StartProgram();
        QVERIFY(!Splash::existing());
        QVERIFY(MainFrm::existing() && MainFrm::existing()->isVisible());
    }
};

KESTRIX_TEST_MAIN(SplashTest)
#include "tst_splash.moc"
