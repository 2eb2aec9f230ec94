/*
 * Qt Test cases check that keyboard input reaches the right window and control in the main window
 * and the mini window. Before each test function, init builds a fresh test home with four ROM
 * files, a recording emulator and the settings the tests rely on; cleanup unloads every form and
 * waits until the main, mini and intro windows are gone. Each test calls StartProgram, waits for
 * the expected active window, sends key events through Fixtures, and then checks either the game
 * list index or the arguments the emulator recorded. The data functions run each scenario for
 * several buttons, keys or start modes.
 */
#include "TestSupport.h"

#include "app/StartProgram.h"
#include "controls/skinButton.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"
#include "shell/Aboutfrm.h"
#include "shell/Splash.h"
#include "tools/SearchROM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>

#include <memory>

// FormId must be a registered metatype so that a QTest data column can hold it and QFETCH can read
// it back.
Q_DECLARE_METATYPE(FormId)

// The keys of the main window and the mini window, given as the keyboard
// gives them: to whatever window and control have the keyboard.
class MainKeysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    // Folder of the recording emulator inside the test home; recordedArguments reads from here
    // what each play passed it.
    QString m_emuDir;

    void addGames()
    {
        // These are four files of 4096 bytes each; enterPlaysTheMarkedGame expects b.gb to be the
        // game at index 1.
        for (const char *name : {"a.gb", "b.gb", "c.gba", "d.gbc"})
            QVERIFY(!Fixtures::makeRom(m_home->roms() + u'/' + QLatin1String(name), 4096).isEmpty());
    }

    // The view inside the game list is the widget that should hold keyboard focus, so focus checks
    // compare against it.
    static QAbstractItemView *gameRows(MainFrm *main) { return rowsView(main->ListView1()); }

    static void key(Qt::Key k, const QString &text = QString())
    {
        // A key counts as pressed only if both the press and the release could be sent; if either
        // fails, the test is skipped instead of failed.
        if (!Fixtures::pressKey(k, text) || !Fixtures::releaseKey(k, text))
            QSKIP("Qt's platform headers are not available to this build");
    }

    // The game list has the keyboard: Down and End move the selection.
    static void checkListHasTheKeyboard(MainFrm *main)
    {
        // Focus arrives through the event loop, so QTRY waits for it rather than comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), gameRows(main));
        // Starting at index 0 makes the expected results known: Down gives 1, End gives the last
        // row and Home gives 0 again.
        main->Games()->setListIndex(0);
        key(Qt::Key_Down);
        QCOMPARE(main->Games()->listIndex(), 1);
        key(Qt::Key_End);
        QCOMPARE(main->Games()->listIndex(), main->Games()->listCount() - 1);
        key(Qt::Key_Home);
        QCOMPARE(main->Games()->listIndex(), 0);
    }

    // The emulator records its arguments and ends at once.
    void forgetPlayed() { QFile::remove(m_emuDir + QStringLiteral("/args.txt")); }

private slots:
    // Runs before every test function and before every data row, so no settings or files carry
    // over from one row to the next.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        Settings::setValue("Language", Paths::langFile("eng"));
        Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
        // Start and Tray are cleared so each test begins with the program's own defaults; the
        // tests that need Start set it themselves.
        for (const char *k : {"Start", "Tray"})
            Settings::remove(QLatin1String(k));
        // With the intro off, StartProgram shows the program window directly;
        // theKeyThatLeavesTheIntroStaysThere turns it back on.
        Settings::setValue("Intro", "0");
        m_emuDir = m_home->path() + QStringLiteral("/emuladores/emu");
        Fixtures::recordingEmulator(m_emuDir);
        // Registers the emulator folder in the emulator list, so that playing a game runs the
        // recording emulator.
        m_home->writeFile(QStringLiteral("emuladores/emus.dat"), "Test#\\emu\\emu.sh\r\n");
        TestSupport::useLanguage("eng");
        addGames();
    }

    void cleanup()
    {
        // Every other skin form is unloaded first and the main window last, through
        // MainFrm::unload.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<SkinForm *>(w); form && form != MainFrm::existing())
                form->unloadForm();
        MainFrm::unload();
        // Unloading can finish later in the event loop, so this waits until all three windows are
        // gone.
        QTRY_VERIFY(!MainFrm::existing() && !MiniRix::existing() && !Splash::existing());
        // The recorder and the home are released only after the windows, so both outlive every
        // form that might use them.
        m_msgs.reset();
        m_home.reset();
    }

    void gameListHasTheKeyboardWhenTheMainWindowIsShown()
    {
        StartProgram();
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && main->isVisible());
        checkListHasTheKeyboard(main);
    }

    // A window opened from the main window gives the keyboard back to the
    // game list when it closes, not to the button that opened it.
    void gameListHasTheKeyboardAgainWhenAWindowCloses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<FormId>("opens");
        QTest::newRow("jump-to-game search") << "Searcher" << FormId::AdvSearch;
        QTest::newRow("ROM web search") << "SkinButton6" << FormId::SearchROM;
        QTest::newRow("About") << "SkinButton5" << FormId::About;
    }

    void gameListHasTheKeyboardAgainWhenAWindowCloses()
    {
        QFETCH(QString, button);
        QFETCH(FormId, opens);
        StartProgram();
        MainFrm *main = MainFrm::existing();
        QVERIFY(main);
        // Waiting until the main window is active means the focus handover can be traced back to
        // it once the opened window closes.
        QTRY_COMPARE(QApplication::activeWindow(), main);
        click(main->button(button));
        QWidget *opened = existingForm(opens);
        QVERIFY(opened && opened->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), opened);
        // Escape goes to the opened window, since it is the active one at this point.
        key(Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), main);
        checkListHasTheKeyboard(main);
    }

    // The key or click that leaves the intro (its repeats and its release too)
    // does nothing in the window that takes its place.
    void theKeyThatLeavesTheIntroStaysThere_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("text");
        QTest::newRow("Space, main window") << 0 << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter, main window") << 0 << int(Qt::Key_Return) << "\r";
        QTest::newRow("Space, mini window") << 1 << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter, mini window") << 1 << int(Qt::Key_Return) << "\r";
    }

    void theKeyThatLeavesTheIntroStaysThere()
    {
        QFETCH(int, start);
        QFETCH(int, pressed);
        QFETCH(QString, text);
        // The key is stored as an int in the data rows and turned back into a Qt::Key here.
        const auto k = Qt::Key(pressed);
        Settings::setValue("Intro", "1");
        Settings::setValue("Start", QString::number(start));
        StartProgram();
        Splash *intro = Splash::existing();
        QVERIFY(intro && intro->isVisible());
        // The intro is activated so that the press below is delivered to it.
        intro->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), intro);

        // Only the press is sent here; the repeats and the release below then reach the window
        // that replaced the intro.
        if (!Fixtures::pressKey(k, text))
            QSKIP("Qt's platform headers are not available to this build");
        QTRY_VERIFY(!Splash::existing());
        QWidget *program = start == 1 ? static_cast<QWidget *>(MiniRix::existing()) : MainFrm::existing();
        QVERIFY(program && program->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), program);
        // The key is still held: the keyboard repeats it, then lets it go.
        for (int i = 0; i < 3; ++i)
            QVERIFY(Fixtures::pressKey(k, text, true));
        QVERIFY(Fixtures::releaseKey(k, text));
        const QStringList played = Fixtures::recordedArguments(m_emuDir);
        // If anything was played, the failure message lists the recorded arguments.
        QVERIFY2(played.isEmpty(), qPrintable(played.join(u' ')));
        MainFrm *main = MainFrm::existing();
        QVERIFY(main);
        // With start 1 the mini window stays open and the main window exists but is hidden.
        QCOMPARE(MiniRix::existing() != nullptr, start == 1);
        QCOMPARE(main->isVisible(), start != 1);
        if (start != 1)
            QCOMPARE(QApplication::focusWidget(), gameRows(main));

        // The next press of the key is the user's again.
        if (start == 1 && k == Qt::Key_Return) {
            key(k, text);
            QCOMPARE(Fixtures::recordedArguments(m_emuDir).size(), 1);
        }
    }

    // Enter plays the marked game, as a double click does.
    void enterPlaysTheMarkedGame_data()
    {
        QTest::addColumn<bool>("mini");
        QTest::addColumn<int>("pressed");
        QTest::newRow("main window, Return") << false << int(Qt::Key_Return);
        QTest::newRow("main window, keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("mini window, Return") << true << int(Qt::Key_Return);
        QTest::newRow("mini window, keypad Enter") << true << int(Qt::Key_Enter);
    }

    void enterPlaysTheMarkedGame()
    {
        QFETCH(bool, mini);
        QFETCH(int, pressed);
        Settings::setValue("Start", mini ? "1" : "0");
        StartProgram();
        MainFrm *main = MainFrm::existing();
        QVERIFY(main);
        // The cast gives both branches of the conditional the common type QWidget *.
        QWidget *program = mini ? static_cast<QWidget *>(MiniRix::existing()) : main;
        QVERIFY(program && program->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), program);
        if (mini)
            click(MiniRix::existing()->button("skinButton1")); // next game
        else
            key(Qt::Key_Down);
        // Both ways of moving the selection take it from index 0 to index 1, the b.gb entry.
        QCOMPARE(main->Games()->listIndex(), 1);

        // Clears the arguments of any earlier play, so only the play caused by this key is
        // checked.
        forgetPlayed();
        // Return and keypad Enter both carry the text "\r".
        key(Qt::Key(pressed), QStringLiteral("\r"));
        const QStringList played = Fixtures::recordedArguments(m_emuDir);
        QCOMPARE(played, QStringList{m_home->roms() + QStringLiteral("/b.gb")});
    }
};

// Expands to the test program's main function for this class.
KESTRIX_TEST_MAIN(MainKeysTest)
#include "tst_mainkeys.moc"
