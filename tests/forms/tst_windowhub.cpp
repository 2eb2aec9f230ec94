#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/TrayIcon.h"
#include "platform/widgets/WindowState.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/SelLang.h"
#include "shell/StartProgram.h"
#include "tools/AddPersonalWeb.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QWindow>

#include <memory>

Q_DECLARE_METATYPE(FormId)

namespace
{

// Counts the times the window system is asked to show a window of the main window.
class NativeShowWatcher : public QObject
{
public:
    NativeShowWatcher() { qApp->installEventFilter(this); }
    ~NativeShowWatcher() override { qApp->removeEventFilter(this); }
    int mainShown = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWindowType() && o->objectName() == u"MainFrmWindow")
            ++mainShown;
        return false;
    }
};

} // namespace

class TestWindowHub : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;

    MainFrm *openMain()
    {
        Fixtures::makeRom(m_home->roms() + "/a.gb", 1000);
        Fixtures::makeRom(m_home->roms() + "/b.gb", 1000);
        WindowHub::openMainWindow();
        WindowHub::selectFirstGame();
        return MainFrm::existing();
    }

    // Escape as the keyboard gives it, to the window that has the keyboard.
    static void pressEscapeIn(QWidget *form)
    {
        QTRY_COMPARE(QApplication::activeWindow(), form);
        QVERIFY(Fixtures::pressKey(Qt::Key_Escape));
        QVERIFY(Fixtures::releaseKey(Qt::Key_Escape));
    }

    static void checkOwnedBy(QWidget *form, QWidget *owner)
    {
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->parentWidget(), owner);
        // Only a dialog window is kept above its owner by the window system.
        QCOMPARE(form->windowType(), Qt::Dialog);
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(owner->windowHandle());
        QCOMPARE(form->windowHandle()->transientParent(), owner->windowHandle());
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        TestSupport::useLanguage("eng");
        for (const char *key : {"Intro", "Start", "Mini", "OnTop"})
            Settings::remove(QLatin1String(key));
    }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<SkinForm *>(w); form && form != MainFrm::existing())
                form->unloadForm();
        MainFrm::unload();
        QTRY_VERIFY(!MainFrm::existing() && !MiniRix::existing() && !ConfigNew::existing() && !URL::existing());
        m_msgs.reset();
    }

    void ownedWindowsAreDialogsOfTheirOwner_data()
    {
        QTest::addColumn<FormId>("id");
        QTest::addColumn<bool>("fromPanel"); // opened by the control panel, else by the main window
        QTest::newRow("control panel") << FormId::ControlPanel << false;
        QTest::newRow("jump-to-game") << FormId::AdvSearch << false;
        QTest::newRow("ROM web search") << FormId::SearchROM << false;
        QTest::newRow("settings") << FormId::Settings << true;
        QTest::newRow("language manager") << FormId::LangManager << true;
        QTest::newRow("assistant") << FormId::Assistant << true;
    }

    void ownedWindowsAreDialogsOfTheirOwner()
    {
        QFETCH(FormId, id);
        QFETCH(bool, fromPanel);
        QWidget *owner = openMain();
        if (fromPanel) {
            WindowHub::open(FormId::ControlPanel, owner);
            owner = ConfigNew::existing();
        }
        WindowHub::open(id, owner);
        checkOwnedBy(existingForm(id), owner);
    }

    // The design's kind decides: a replacing window stands alone in the main window's place.
    void replacingWindowsTakeTheMainWindowsPlace_data()
    {
        QTest::addColumn<FormId>("id");
        QTest::newRow("About") << FormId::About;
        QTest::newRow("web links") << FormId::WebLinks;
        QTest::newRow("online database") << FormId::OnlineDB;
        QTest::newRow("gallery") << FormId::Gallery;
    }

    void replacingWindowsTakeTheMainWindowsPlace()
    {
        QFETCH(FormId, id);
        MainFrm *main = openMain();
        WindowHub::open(id, main);
        QWidget *form = existingForm(id);
        QVERIFY(form && form->isVisible());
        QVERIFY(!main->isVisible());
        QVERIFY(form->isWindow());
        QVERIFY(!form->parentWidget());
        qobject_cast<SkinForm *>(form)->unloadForm();
        QTRY_VERIFY(main->isVisible());
    }

    void personalLinkDialogIsADialogOfTheLinkWindow()
    {
        MainFrm *main = openMain();
        WindowHub::open(FormId::WebLinks, main);
        URL *links = URL::existing();
        QVERIFY(links && links->isVisible());
        QTest::mouseClick(links->findChild<skinButton *>("SkinButton4"), Qt::LeftButton);
        checkOwnedBy(AddPersonalWeb::existing(), links);
    }

    // The library is found empty while the main window loads, before it is shown.
    void assistantOpenedWhileItsOwnerLoadsKnowsItsOwner()
    {
        WindowHub::openMainWindow();
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && main->isVisible());
        checkOwnedBy(NewAssistant::existing(), main);
    }

    void ownedWindowsGoAndComeBackWithTheirOwner()
    {
        MainFrm *main = openMain();
        WindowHub::open(FormId::ControlPanel, main);
        ConfigNew *panel = ConfigNew::existing();
        WindowHub::open(FormId::Settings, panel);
        ConfGen *settings = ConfGen::existing();
        QVERIFY(panel->isVisible() && settings->isVisible());

        main->setWindowState(main->windowState() | Qt::WindowMinimized);
        QVERIFY(!panel->isVisible());
        QVERIFY(!settings->isVisible());

        main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
        QVERIFY(panel->isVisible());
        QVERIFY(settings->isVisible());
        QCOMPARE(ConfigNew::existing(), panel);
    }

    void mainWindowComesBackWhereItWas()
    {
        MainFrm *main = openMain();
        const QPoint place(137, 91);
        if (!Fixtures::moveAsWindowSystem(main, place))
            QSKIP("Qt's platform headers are not available to this build");
        QVERIFY(Fixtures::placeLeftToWindowSystem(main));

        WindowHub::open(FormId::About, main);
        QVERIFY(!main->isVisible());
        QTest::mouseClick(Aboutfrm::existing()->findChild<QWidget *>("skinButton1"), Qt::LeftButton);
        QTRY_VERIFY(main->isVisible());
        QCOMPARE(main->pos(), place);
        // Shown again, its place is given, not left to the window system to choose.
        QVERIFY(!Fixtures::placeLeftToWindowSystem(main));
        QCOMPARE(main->windowHandle()->position(), place);
    }

    void miniStartNeverShowsTheMainWindow()
    {
        Fixtures::makeRom(m_home->roms() + "/a.gb", 1000);
        Settings::setValue("Intro", "0");
        Settings::setValue("Start", "1");
        NativeShowWatcher watcher;
        StartProgram();
        QTest::qWait(50);
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && MiniRix::existing());
        QVERIFY(MiniRix::existing()->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(watcher.mainShown, 0);

        // Its back button later shows the loaded main window, for real.
        QTest::mouseClick(MiniRix::existing()->button("SkinButton3"), Qt::LeftButton, {}, QPoint(8, 8));
        QTRY_VERIFY(main->isVisible());
        QCOMPARE(watcher.mainShown, 1);
    }

    void trayBringsBackTheWindowThatStandsForTheProgram_data()
    {
        QTest::addColumn<FormId>("replacing"); // Main: none replaces the main window
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("main, click") << FormId::Main << false;
        QTest::newRow("main, double click") << FormId::Main << true;
        QTest::newRow("mini, click") << FormId::Mini << false;
        QTest::newRow("mini, double click") << FormId::Mini << true;
        QTest::newRow("About") << FormId::About << false;
        QTest::newRow("online database") << FormId::OnlineDB << false;
        QTest::newRow("gallery") << FormId::Gallery << true;
        QTest::newRow("web links") << FormId::WebLinks << false;
        QTest::newRow("ZIP browser") << FormId::ZipViewer << true;
    }

    void trayBringsBackTheWindowThatStandsForTheProgram()
    {
        QFETCH(FormId, replacing);
        QFETCH(bool, doubleClick);
        Settings::setValue("ProductServer", "http://127.0.0.1:9");
        Settings::setValue("Capturas", m_home->path());
        QVERIFY(Fixtures::makeZip(m_home->roms() + "/c.zip", {{"game.gb", QByteArray(2048, 'g')}}));
        MainFrm *main = openMain();
        if (replacing == FormId::ZipViewer)
            main->Games()->setListIndex(2);
        if (replacing != FormId::Main)
            WindowHub::open(replacing, main);
        QWidget *program = replacing == FormId::Main ? main : existingForm(replacing);
        QVERIFY(program && program->isVisible());
        const bool replaced = replacing != FormId::Main;
        program->setWindowState(program->windowState() | Qt::WindowMinimized);

        TrayIcon *tray = WindowHub::trayIcon();
        if (doubleClick)
            emit tray->Event14();
        else
            emit tray->Event10();
        QVERIFY(program->isVisible());
        QVERIFY(!program->isMinimized());
        // One window of the program on screen: the main window stays behind the one that replaced it.
        QCOMPARE(main->isVisible(), !replaced);
        Settings::remove("ProductServer");
        Settings::remove("Capturas");
    }

    // Restored by the window system (a task bar, the window manager's
    // activation) rather than by the program, the main window still comes
    // back when the window that replaced it closes.
    void mainWindowComesBackAfterTheWindowSystemRestoredIt_data()
    {
        QTest::addColumn<FormId>("replacing");
        QTest::newRow("About, closed with Escape") << FormId::About;
        QTest::newRow("mini mode, back button") << FormId::Mini;
    }

    void mainWindowComesBackAfterTheWindowSystemRestoredIt()
    {
        QFETCH(FormId, replacing);
        MainFrm *main = openMain();
        click(main->button("SkinButton2")); // minimise
        QVERIFY(main->isMinimized());
        QVERIFY(!WindowState::restoredByWindowSystem(main));
        if (!Fixtures::restoreAsWindowSystem(main))
            QSKIP("Qt's platform headers are not available to this build");
        // What the program keeps follows what the window system reported.
        QVERIFY(!main->isMinimized());
        QVERIFY(WindowState::restoredByWindowSystem(main));

        click(main->button(replacing == FormId::About ? "SkinButton5" : "SkinButton12"));
        QWidget *form = existingForm(replacing);
        QVERIFY(form && form->isVisible());
        QVERIFY(!main->isVisible());
        if (replacing == FormId::About)
            pressEscapeIn(form);
        else
            QTest::mouseClick(MiniRix::existing()->button("SkinButton3"), Qt::LeftButton, {}, QPoint(8, 8));
        QTRY_VERIFY(!existingForm(replacing));
        QVERIFY(main->isVisible());
        QVERIFY(!main->isMinimized());
        // Its native window was told it starts normal again.
        QVERIFY(!WindowState::restoredByWindowSystem(main));

        // Minimised by the program while replaced, it comes back minimised, as the web links leave it.
        click(main->button("SkinButton5"));
        main->setWindowState(main->windowState() | Qt::WindowMinimized);
        pressEscapeIn(Aboutfrm::existing());
        QTRY_VERIFY(!Aboutfrm::existing());
        QVERIFY(main->isVisible() && main->isMinimized());
    }
};

KESTRIX_TEST_MAIN(TestWindowHub)
#include "tst_windowhub.moc"
