/*
 * Qt Test cases for how WindowHub opens, owns, replaces, minimises and restores windows, and for
 * which window ends up with the keyboard. NativeShowWatcher counts Show events of the main
 * window's native window. StackModel rebuilds a window manager's stacking order from
 * application-wide events. whileARealBoxIsOpen lets a real QMessageBox open and acts on it from a
 * timer. Fixtures calls such as minimiseAsWindowSystem act as the window system would, and a test
 * skips when they return false. Before each test, init clears the "Intro", "Start", "Mini" and
 * "OnTop" settings; after it, cleanup unloads every skinned window and waits until the main, mini,
 * panel and links windows are gone.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "app/StartProgram.h"
#include "controls/skinButton.h"
#include "core/OnlineDb.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/TrayIcon.h"
#include "platform/widgets/WindowState.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/KestMsg.h"
#include "shell/SelLang.h"
#include "tools/AddPersonalWeb.h"
#include "tools/AmpliCaptura.h"
#include "tools/Compartir.h"
#include "tools/DB_Info.h"
#include "tools/EditDB.h"
#include "tools/Form2.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <memory>

// Lets FormId be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(FormId)

namespace
{

// Counts the times the window system is asked to show a window of the main window.
class NativeShowWatcher : public QObject
{
public:
    // Installed on the application so it sees the events of every object. The destructor removes
    // it, so a watcher made on the stack stops counting when it goes out of scope.
    NativeShowWatcher() { qApp->installEventFilter(this); }
    ~NativeShowWatcher() override { qApp->removeEventFilter(this); }
    int mainShown = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // isWindowType is true only for QWindow objects, so this counts Show events of the native
        // window by its object name, not of the widget.
        if (e->type() == QEvent::Show && o->isWindowType() && o->objectName() == u"MainFrmWindow")
            ++mainShown;
        // Returns false so the event still reaches its target.
        return false;
    }
};

// The stacking order a window manager keeps: a window it maps, restores or
// is asked to raise goes on top (a click on a window raises it too: see raise).
class StackModel : public QObject
{
public:
    StackModel() { qApp->installEventFilter(this); }
    ~StackModel() override { qApp->removeEventFilter(this); }

    // The end of m_order is the top. Removing the widget first keeps each window in the list at
    // most once.
    void raise(QWidget *w)
    {
        m_order.removeAll(w);
        m_order.append(w);
    }
    // -1 when not on screen.
    qsizetype level(const QWidget *w) const
    {
        for (qsizetype i = 0; i < m_order.size(); ++i)
            if (m_order.at(i) == w)
                return i;
        return -1;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only top-level widgets take part in stacking.
        if (!o->isWidgetType() || !static_cast<QWidget *>(o)->isWindow())
            return false;
        auto *w = static_cast<QWidget *>(o);
        // Show and ZOrderChange raise the window, Hide takes it off screen, and leaving the
        // minimised state raises it. For example, main shown then panel shown gives main level 0
        // and panel level 1.
        if (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange)
            raise(w);
        else if (e->type() == QEvent::Hide)
            m_order.removeAll(w);
        else if (e->type() == QEvent::WindowStateChange && !w->isMinimized() &&
                 (static_cast<QWindowStateChangeEvent *>(e)->oldState() & Qt::WindowMinimized))
            raise(w);
        return false;
    }

private:
    // QPointer turns to null when its widget is destroyed, so a window deleted without a Hide
    // event leaves a null entry that never matches a live widget.
    QList<QPointer<QWidget>> m_order;
};

// Runs `step` once a real message box is open and has the keyboard, then
// answers it with Escape; a box that never comes is not waited for long.
bool whileARealBoxIsOpen(const std::function<void()> &ask, const std::function<void(QMessageBox *)> &step)
{
    // Clears the MsgBox hook so the call in ask puts up a real message box.
    MsgBox::setHook({});
    bool ran = false;
    // Polls every 10 ms for a QMessageBox that has become the active modal widget.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The ran flag lets step run for the first box only.
        if (!box || ran)
            return;
        ran = true;
        // Stops the timer before calling step, because step may spin the event loop, during which
        // this handler could otherwise fire again.
        poll.stop();
        step(box);
        // Rejects the box if step left it open, which ends the modal wait that ask is inside.
        if (QApplication::activeModalWidget() == box)
            box->reject();
    });
    poll.start(10);
    // A backstop after 5000 ms rejects any message box still up, so a box that step never reached
    // cannot block the test.
    QTimer::singleShot(5000, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
    });
    // Both timers are started before ask so that they can fire while the box is open inside it.
    ask();
    // Puts back the default answering for any message box that comes after.
    TestSupport::answerMessageBoxesByDefault();
    // False when no box ever became active, which callers treat as a failure.
    return ran;
}

} // namespace

class TestWindowHub : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;

    // Two ROMs of 1000 bytes each. Unlike the helper in tst_skinform, this one does not wait for
    // activation and may return null.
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
        // Waits until the form is the active window before sending the key, so that Escape reaches
        // that form.
        QTRY_COMPARE(QApplication::activeWindow(), form);
        QVERIFY(Fixtures::pressKey(Qt::Key_Escape));
        QVERIFY(Fixtures::releaseKey(Qt::Key_Escape));
    }

    // A form owned by owner must be visible, have owner as its parent, be a frameless dialog, and
    // have owner's native window as its transient parent.
    static void checkOwnedBy(QWidget *form, QWidget *owner)
    {
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->parentWidget(), owner);
        // Only a dialog window is kept above its owner by the window system.
        QCOMPARE(form->windowType(), Qt::Dialog);
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        // Requires the owner to have a native window, so that two null handles cannot pass the
        // transient-parent comparison.
        QVERIFY(owner->windowHandle());
        QCOMPARE(form->windowHandle()->transientParent(), owner->windowHandle());
    }

    // Every window the main window or a question blocks lies under it, and
    // every window on screen that is owned lies above its owner.
    static void checkStacking(const StackModel &stack)
    {
        // Checks only skinned windows that are visible, not minimised and not unloading.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<SkinForm *>(w);
            if (!form || !form->isVisible() || form->isMinimized() || form->isUnloading())
                continue;
            // The owner is the top-level window of the parent, so a form parented to a child
            // widget is compared with that widget's window.
            QWidget *owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
            // Compares only against an owner on screen, since an owner missing from the model
            // would have level -1. For example, panel at level 1 over main at level 0 passes.
            if (owner && owner->isVisible() && !owner->isMinimized())
                QVERIFY2(stack.level(form) > stack.level(owner),
                         qPrintable(form->objectName() + " under " + owner->objectName()));
        }
    }

    // The window that has the keyboard, by its design's name; empty for none.
    static QString keyboardWindow()
    {
        // Returns the design name for a skinned window and the class name for any other window;
        // data rows match these, such as "MainFrm" or "SelLang".
        QWidget *w = QApplication::activeWindow();
        if (!w || !w->isVisible() || w->isMinimized())
            return QString();
        auto *form = qobject_cast<SkinForm *>(w);
        return form ? form->designName() : w->metaObject()->className();
    }

    // One step a user or the window manager takes.
    void step(const QString &what, StackModel &stack)
    {
        // Each word in the table clicks one main-window button. The names are distinct, so at most
        // one row matches, and a table word then falls through the else chain below.
        MainFrm *main = MainFrm::existing();
        const std::pair<const char *, const char *> buttons[] = {
            {"panel", "SkinButton8"}, {"About", "SkinButton5"}, {"links", "SkinButton7"},
            {"mini", "SkinButton12"}, {"exit", "skinButton1"},  {"jump", "Searcher"},
        };
        for (const auto &[name, button] : buttons)
            if (what == QLatin1String(name))
                click(main->button(button));
        if (what == u"languages") {
            // Opens the language manager with the control panel as its owner, so a sequence must
            // have opened the panel before this step.
            WindowHub::open(FormId::LangManager, ConfigNew::existing());
        } else if (what == u"Escape") {
            QVERIFY(Fixtures::pressKey(Qt::Key_Escape));
            QVERIFY(Fixtures::releaseKey(Qt::Key_Escape));
        } else if (what == u"back") {
            QTest::mouseClick(MiniRix::existing()->button("SkinButton3"), Qt::LeftButton, {}, QPoint(8, 8));
        } else if (what == u"click main") {
            // The window manager raises a window clicked on and gives it the keyboard.
            stack.raise(main);
            main->activateWindow();
        } else if (what == u"minimise") {
            QVERIFY(Fixtures::minimiseAsWindowSystem(WindowHub::programWindow()));
        } else if (what == u"minimise question") {
            QVERIFY(Fixtures::minimiseAsWindowSystem(KestMsg::current()));
        } else if (what == u"restore main") {
            QVERIFY(Fixtures::restoreAsWindowSystem(main));
        } else if (what == u"tray") {
            // Event10 acts as a tray click; the tray test uses Event14 for a double click.
            emit WindowHub::trayIcon()->Event10();
        }
        // What the window hub does once the window system has had its say.
        QTest::qWait(20);
    }

private slots:
    // Removes the start settings that a test such as miniStartNeverShowsTheMainWindow sets, so the
    // next test starts the usual way.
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
        // Waits because unloading completes on the event loop.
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

    // Rows with fromPanel open the control panel first and use it, not the main window, as the
    // owner.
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

    // A replacing form hides the main window and is a top-level window with no parent; unloading
    // it must bring the main window back.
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

    // SkinButton4 in the links window opens AddPersonalWeb, which must be owned by the links
    // window rather than by the main window.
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
        // No ROM files are created here, unlike in openMain, so the assistant is opened while the
        // main window loads.
        WindowHub::openMainWindow();
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && main->isVisible());
        checkOwnedBy(NewAssistant::existing(), main);
    }

    // Minimising the main window must hide the panel and the settings window it owns; restoring
    // must show them again, with the same panel object.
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
        // Moves the main window as the window system would and checks that its place was left to
        // the window system before About replaces it.
        const QPoint place(137, 91);
        if (!Fixtures::moveAsWindowSystem(main, place))
            QSKIP("Qt's platform headers are not available to this build");
        QVERIFY(Fixtures::placeLeftToWindowSystem(main));

        WindowHub::open(FormId::About, main);
        QVERIFY(!main->isVisible());
        QTest::mouseClick(Aboutfrm::existing()->findChild<QWidget *>("skinButton1"), Qt::LeftButton);
        QTRY_VERIFY(main->isVisible());
        // After About's skinButton1 closes it, the main window must be back at (137, 91), both in
        // the widget and in its native window.
        QCOMPARE(main->pos(), place);
        // Shown again, its place is given, not left to the window system to choose.
        QVERIFY(!Fixtures::placeLeftToWindowSystem(main));
        QCOMPARE(main->windowHandle()->position(), place);
    }

    // With Intro 0 and Start 1 the program starts in mini mode. The watcher must see no native
    // show of the main window until the back button, and exactly one after it.
    void miniStartNeverShowsTheMainWindow()
    {
        Fixtures::makeRom(m_home->roms() + "/a.gb", 1000);
        Settings::setValue("Intro", "0");
        Settings::setValue("Start", "1");
        NativeShowWatcher watcher;
        StartProgram();
        // Gives StartProgram's queued work time to finish before the windows are inspected.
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

    // The way from one window to another is the hub's, the way back too.
    void windowsReachEachOtherThroughTheHub_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<FormId>("id");
        QTest::newRow("main window's close button") << "skinButton1" << FormId::ExitQuestion;
        QTest::newRow("mini window's back button") << "SkinButton3" << FormId::Main;
    }

    void windowsReachEachOtherThroughTheHub()
    {
        QFETCH(QString, button);
        QFETCH(FormId, id);
        MainFrm *main = openMain();
        WindowHub::open(FormId::Mini, main);
        // The back-button row clicks in the mini window; the close-button row unloads the mini
        // window first and clicks in the main window once it is shown again.
        QWidget *from = id == FormId::Main ? static_cast<QWidget *>(MiniRix::existing()) : main;
        if (id != FormId::Main)
            MiniRix::existing()->unloadForm();
        QTRY_VERIFY(from->isVisible());
        QList<FormId> asked;
        // Records each FormId asked of the hub and returns true; KestMsg::current staying null at
        // the end shows the exit question was asked of the hub but not shown.
        WindowHub::setHook([&asked](FormId opened, QWidget *) {
            asked.append(opened);
            return true;
        });
        QTest::mouseClick(from->findChild<skinButton *>(button), Qt::LeftButton, {}, QPoint(8, 8));
        // Clears the hook before any check, so a failing check cannot leave it pointing at the
        // local list.
        WindowHub::setHook({});
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), id);
        QVERIFY(!KestMsg::current());
    }

    // After each sequence one window on screen has the keyboard, every owned
    // window lies above its owner, and the tray brings the keyboard's window
    // back after the window manager minimised the program.
    void sequencesLeaveOneWindowWithTheKeyboard_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("keyboard");  // after the steps; empty: no window on screen
        QTest::addColumn<QString>("afterTray"); // after a minimise and a tray click
        // Expected values are design names as keyboardWindow returns them. For example, "exit,
        // question minimised" expects no window with the keyboard, yet the question again after a
        // minimise and a tray click.
        const QString main = "MainFrm", panel = "ConfigNew", langs = "SelLang", question = "KestMsg";
        QTest::newRow("panel") << QStringList{"panel"} << panel << panel;
        QTest::newRow("panel, About, Escape") << QStringList{"panel", "About", "Escape"} << main << panel;
        QTest::newRow("panel, links, Escape") << QStringList{"panel", "links", "Escape"} << main << panel;
        QTest::newRow("panel, mini, back") << QStringList{"panel", "mini", "back"} << main << panel;
        QTest::newRow("panel, languages, click main")
            << QStringList{"panel", "languages", "click main"} << main << langs;
        QTest::newRow("panel, minimise, tray") << QStringList{"panel", "minimise", "tray"} << panel << panel;
        QTest::newRow("jump, click main") << QStringList{"jump", "click main"} << main << "AdvSearch";
        QTest::newRow("exit") << QStringList{"exit"} << question << question;
        QTest::newRow("exit, click main") << QStringList{"exit", "click main"} << question << question;
        QTest::newRow("exit, question minimised") << QStringList{"exit", "minimise question"} << "" << question;
        QTest::newRow("exit, question minimised, main restored")
            << QStringList{"exit", "minimise question", "restore main"} << question << question;
        QTest::newRow("exit, main minimised, tray") << QStringList{"exit", "minimise", "tray"} << question << question;
        QTest::newRow("panel, exit, question minimised")
            << QStringList{"panel", "exit", "minimise question"} << "" << question;
        QTest::newRow("exit, Escape") << QStringList{"exit", "Escape"} << main << main;
    }

    void sequencesLeaveOneWindowWithTheKeyboard()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, keyboard);
        QFETCH(QString, afterTray);
        StackModel stack;
        MainFrm *main = openMain();
        QTRY_COMPARE(QApplication::activeWindow(), main);
        // Minimises and restores the main window once to learn whether the window-system helpers
        // work here, and skips the row if they do not.
        if (!Fixtures::minimiseAsWindowSystem(main) || !Fixtures::restoreAsWindowSystem(main))
            QSKIP("Qt's platform headers are not available to this build");
        for (const QString &what : steps) {
            step(what, stack);
            // A failed QVERIFY inside step returns only from step, so the sequence is stopped here
            // instead of running on in a broken state.
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_COMPARE(keyboardWindow(), keyboard);
        checkStacking(stack);
        if (QTest::currentTestFailed())
            return;

        // Minimises the program window and then clicks the tray, to check which window comes back
        // with the keyboard.
        step("minimise", stack);
        step("tray", stack);
        QTRY_COMPARE(keyboardWindow(), afterTray);
        checkStacking(stack);
        // If the exit question is still open, the main window must be on screen but disabled; the
        // question's SkinButton3 must enable the main window again.
        if (KestMsg *question = KestMsg::current()) {
            QVERIFY(main->isVisible() && !main->isMinimized());
            QVERIFY(!main->isEnabled());
            QVERIFY(question->isVisible() && !question->isMinimized());
            QTest::mouseClick(question->SkinButton3(), Qt::LeftButton);
            QTRY_VERIFY(main->isEnabled());
        }
    }

    // A message box open on a window the window manager minimises comes back
    // with it, on top and with the keyboard, at a tray click or a restore.
    void boxComesBackWithItsWindow_data()
    {
        QTest::addColumn<bool>("enlarged"); // asked by the enlarged capture, else by the gallery
        QTest::addColumn<bool>("boxAlone"); // the window manager minimises the box alone
        QTest::addColumn<bool>("byTray");   // else the gallery is restored by the window manager
        QTest::newRow("gallery's print, tray") << false << false << true;
        QTest::newRow("enlarged capture's print, tray") << true << false << true;
        QTest::newRow("gallery's print, restored") << false << false << false;
        QTest::newRow("box minimised alone, tray") << false << true << true;
        QTest::newRow("enlarged capture's box minimised alone, restored") << true << true << false;
    }

    void boxComesBackWithItsWindow()
    {
        QFETCH(bool, enlarged);
        QFETCH(bool, boxAlone);
        QFETCH(bool, byTray);
        // Saves an 8x8 image in the home and points "Capturas" at that folder, so the gallery has
        // an image to print.
        QImage(8, 8, QImage::Format_RGB32).save(m_home->path() + "/shot.png");
        Settings::setValue("Capturas", m_home->path());
        MainFrm *main = openMain();
        WindowHub::open(FormId::Gallery, main);
        Compartir *gallery = Compartir::existing();
        QVERIFY(gallery && gallery->isVisible());
        SkinForm *asker = gallery;
        const char *print = "SkinButton9";
        if (enlarged) {
            // The enlarged capture asks through its SkinButton2; the gallery asks through
            // SkinButton9.
            AmpliCaptura::ShowImage(QImage(8, 8, QImage::Format_RGB32));
            asker = AmpliCaptura::existing();
            print = "SkinButton2";
        }
        QVERIFY(asker && asker->isVisible());
        if (!Fixtures::minimiseAsWindowSystem(main))
            QSKIP("Qt's platform headers are not available to this build");

        // Failures are collected rather than checked with QVERIFY, which would return only from
        // the lambda; they are reported together once the box has closed.
        QStringList failures;
        const auto expect = [&failures](bool holds, const char *what) {
            if (!holds)
                failures << QString::fromLatin1(what);
        };
        const bool ran = whileARealBoxIsOpen(
            [&] { click(asker, print); },
            [&](QMessageBox *box) {
                expect(QTest::qWaitFor([&] { return box->isActiveWindow(); }),
                       "the box has the keyboard when it opens");
                // The window manager takes the box along with its
                // window, or minimises the box alone.
                if (!boxAlone)
                    Fixtures::minimiseAsWindowSystem(gallery);
                Fixtures::minimiseAsWindowSystem(box);
                QTest::qWait(20);
                // In both cases the gallery must end up minimised, because the box was minimised
                // with it or alone.
                expect(gallery->isMinimized(), "the gallery goes with the box");
                if (byTray)
                    emit WindowHub::trayIcon()->Event10();
                else
                    Fixtures::restoreAsWindowSystem(gallery);
                expect(QTest::qWaitFor([&] { return box->isActiveWindow(); }), "the box has the keyboard again");
                expect(box->isVisible() && !box->isMinimized(), "the box is back");
                expect(gallery->isVisible() && !gallery->isMinimized(), "the gallery is back");
                expect(asker->isVisible(), "the asking window is back");
            });
        // False means no real box became active, so none of the checks inside ran.
        QVERIFY(ran);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        QVERIFY(!main->isVisible());
        Settings::remove("Capturas");
    }

    // The tray reaches the online database during its download, and the window
    // the program shows is on screen after the download's error box.
    void trayDuringTheDownload_data()
    {
        QTest::addColumn<bool>("fails"); // the download fails while the window is minimised
        QTest::newRow("still downloading") << false;
        QTest::newRow("error box") << true;
    }

    void trayDuringTheDownload()
    {
        QFETCH(bool, fails);
        TestHttpServer server;
        TestHttpServer::Answer answer;
        // In the still-downloading row the server never answers; in the error row it replies 404
        // after 300 ms, while the window is minimised.
        answer.noAnswer = !fails;
        answer.status = 404;
        answer.delayMs = 300;
        server.setAnswer(OnlineDb::ServerPath, answer);
        Settings::setValue("ProductServer", server.baseUrl());
        MainFrm *main = openMain();
        bool boxOnScreen = false;
        // Records whether the database window was on screen when the error box was asked, and
        // answers Ok.
        MsgBox::setHook([&boxOnScreen](const QString &, int, const QString &) {
            EditDB *db = EditDB::existing();
            boxOnScreen = db && db->isVisible() && !db->isMinimized();
            return int(MsgBox::AnswerOk);
        });
        bool back = false;
        // After 100 ms, minimises the database window only if it is still downloading. The error
        // row then waits for the 404; the other row clicks the tray and checks that the window is
        // back, active and still downloading before unloading it.
        QTimer::singleShot(100, [&] {
            EditDB *db = EditDB::existing();
            if (!db || !db->downloading() || !Fixtures::minimiseAsWindowSystem(db))
                return;
            if (fails)
                return;
            emit WindowHub::trayIcon()->Event10();
            back = QTest::qWaitFor([db] { return db->isActiveWindow(); }, 1000) && db->isVisible() &&
                   !db->isMinimized() && db->downloading();
            db->unloadForm();
        });
        // SkinButton3 on the main window opens the online database, which starts the download.
        click(main->button("SkinButton3"));
        // Waits until the database window has gone or has finished loading, whichever comes first.
        QTRY_VERIFY(!EditDB::existing() || EditDB::existing()->loadFinished());
        TestSupport::answerMessageBoxesByDefault();
        Settings::remove("ProductServer");
        if (!fails) {
            QVERIFY(back);
            QTRY_VERIFY(main->isVisible());
            return;
        }
        QVERIFY(boxOnScreen);
        EditDB *db = EditDB::existing();
        QVERIFY(db && db->isVisible() && !db->isMinimized());
        QTRY_VERIFY(db->isActiveWindow());
    }

    // Restored by the tray, the window on top of the database's has the keyboard.
    void trayGivesTheKeyboardToTheTopWindow()
    {
        MsgBoxRecorder boxes;
        Settings::setValue("ProductServer", "http://127.0.0.1:9");
        StackModel stack;
        MainFrm *main = openMain();
        WindowHub::open(FormId::OnlineDB, main);
        EditDB *db = EditDB::existing();
        QTRY_VERIFY(db->loadFinished());
        // DB_Info and then Form2 are shown over the database window; Form2, shown last, must take
        // the keyboard.
        WindowHub::show(DB_Info::instance(), db);
        WindowHub::show(Form2::instance(), db);
        QTRY_COMPARE(QApplication::activeWindow(), Form2::existing());
        if (!Fixtures::minimiseAsWindowSystem(db))
            QSKIP("Qt's platform headers are not available to this build");
        // Minimising the database window must hide Form2 along with it.
        QVERIFY(!Form2::existing()->isVisible());
        emit WindowHub::trayIcon()->Event10();
        QTRY_COMPARE(QApplication::activeWindow(), Form2::existing());
        QVERIFY(DB_Info::existing()->isVisible());
        QTest::qWait(20);
        // After the tray click the stacking order must be Form2 over DB_Info over the database
        // window.
        QVERIFY(stack.level(Form2::existing()) > stack.level(DB_Info::existing()));
        QVERIFY(stack.level(DB_Info::existing()) > stack.level(db));
        Settings::remove("ProductServer");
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
        // Selects list index 2 before opening the ZIP browser; openMain's a.gb and b.gb sit
        // alongside c.zip.
        if (replacing == FormId::ZipViewer)
            main->Games()->setListIndex(2);
        if (replacing != FormId::Main)
            WindowHub::open(replacing, main);
        QWidget *program = replacing == FormId::Main ? main : existingForm(replacing);
        QVERIFY(program && program->isVisible());
        const bool replaced = replacing != FormId::Main;
        // Minimised by the program, not by the window system, before the tray event.
        program->setWindowState(program->windowState() | Qt::WindowMinimized);

        TrayIcon *tray = WindowHub::trayIcon();
        // Event14 acts as a tray double click and Event10 as a single click.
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
        // A minimise done by the program must not be flagged as restored by the window system.
        click(main->button("SkinButton2")); // minimise
        QVERIFY(main->isMinimized());
        QVERIFY(!WindowState::restoredByWindowSystem(main));
        if (!Fixtures::restoreAsWindowSystem(main))
            QSKIP("Qt's platform headers are not available to this build");
        // What the program keeps follows what the window system reported.
        QVERIFY(!main->isMinimized());
        QVERIFY(WindowState::restoredByWindowSystem(main));

        // SkinButton5 opens About and SkinButton12 opens mini mode.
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
        // Minimises the main window while About replaces it; closing About must then show the main
        // window again, but still minimised.
        main->setWindowState(main->windowState() | Qt::WindowMinimized);
        pressEscapeIn(Aboutfrm::existing());
        QTRY_VERIFY(!Aboutfrm::existing());
        QVERIFY(main->isVisible() && main->isMinimized());
    }
};

KESTRIX_TEST_MAIN(TestWindowHub)
#include "tst_windowhub.moc"
