#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "platform/widgets/TrayIcon.h"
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
        QTest::addColumn<bool>("mini");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("main, click") << false << false;
        QTest::newRow("main, double click") << false << true;
        QTest::newRow("mini, click") << true << false;
        QTest::newRow("mini, double click") << true << true;
    }

    void trayBringsBackTheWindowThatStandsForTheProgram()
    {
        QFETCH(bool, mini);
        QFETCH(bool, doubleClick);
        MainFrm *main = openMain();
        if (mini)
            WindowHub::open(FormId::Mini, main);
        QWidget *program = mini ? static_cast<QWidget *>(MiniRix::existing()) : main;
        program->setWindowState(program->windowState() | Qt::WindowMinimized);

        TrayIcon *tray = WindowHub::trayIcon();
        if (doubleClick)
            emit tray->Event14();
        else
            emit tray->Event10();
        QVERIFY(program->isVisible());
        QVERIFY(!program->isMinimized());
        QCOMPARE(main->isVisible(), !mini);
    }
};

KESTRIX_TEST_MAIN(TestWindowHub)
#include "tst_windowhub.moc"
