/*
 * Qt Test cases that drive the skinned windows with the keyboard and the mouse and check where
 * Escape, Enter, Tab and the first focus lead. Before each test, init builds a fresh TestHome and
 * the recorders. Each test then uses openMain, which creates ROM files, opens the main window
 * through WindowHub and waits until that window is active. A test may open one more form, activate
 * it, and send keys with press to whichever widget holds focus. After each test, cleanup unloads
 * the other skinned windows first, then the main window, and waits until none are left, so no
 * window carries over into the next test.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Settings.h"
#include "forms/ProgramEnd.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/KestMsg.h"
#include "shell/SelLang.h"
#include "tools/SearchROM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <memory>

// Lets FormId be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(FormId)

namespace
{

// Keys go where the keyboard is, as a user's do.
void press(Qt::Key key)
{
    // Falls back to the active window when no widget has focus, so a key still reaches a window.
    // QVERIFY here returns only from press, so a missing target is recorded as a failure while the
    // caller carries on.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key);
}

} // namespace

// The keyboard in the skinned windows: Escape, Enter, Tab and the first focus.
class TestSkinForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // Created in init and reset in cleanup, so each test sees only the message boxes it caused
    // itself.
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    // Its opened list counts what the code under test asked to open; tests expect it empty after
    // Escape and to hold one entry after a single Enter.
    std::unique_ptr<OpenerRecorder> m_opener;

    // Returns the main window only once it has become the active window, and nullptr otherwise, so
    // every caller guards the result with QVERIFY.
    MainFrm *openMain()
    {
        // Three games of 1000 bytes each, so that a third entry (list index 2) exists for the
        // Enter and list tests.
        for (const char *name : {"a.gb", "b.gb", "c.gb"})
            Fixtures::makeRom(m_home->roms() + u'/' + QLatin1String(name), 1000);
        WindowHub::openMainWindow();
        WindowHub::selectFirstGame();
        MainFrm *main = MainFrm::existing();
        return activate(main) ? main : nullptr;
    }

    // A window owned by the active window counts as active for Qt Test at
    // once: wait until it has the keyboard itself.
    static bool activate(QWidget *w)
    {
        w->activateWindow();
        // qWaitFor returns false if the window is not active before its default timeout, and that
        // false becomes the caller's QVERIFY failure.
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    }

private slots:
    // Runs before each test: a new home first, then the recorders, then the language, so every
    // test starts from the same files and texts.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        m_opener = std::make_unique<OpenerRecorder>();
        TestSupport::useLanguage("eng");
    }

    void cleanup()
    {
        // Clears the end hook that escapeAnswersNoToTheExitQuestion sets; that hook captures a
        // local by reference, and a later program end must not write to it.
        ProgramEnd::setHook({});
        // Unloads every skinned window except the main window, which MainFrm::unload removes
        // afterwards.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<SkinForm *>(w); form && form != MainFrm::existing())
                form->unloadForm();
        MainFrm::unload();
        // Waits rather than checks once, because the windows go away only after the event loop has
        // run.
        QTRY_VERIFY(!MainFrm::existing() && !KestMsg::current() && !AdvSearch::existing());
        // The recorders are dropped only after every window is gone, in the reverse order of their
        // creation.
        m_opener.reset();
        m_msgs.reset();
    }

    // The main window's skinButton1 asks the exit question and disables the main window while it
    // is open. Escape must close the question, enable the main window again and never reach the
    // end hook.
    void escapeAnswersNoToTheExitQuestion()
    {
        bool ended = false;
        ProgramEnd::setHook([&ended] { ended = true; });
        MainFrm *main = openMain();
        QVERIFY(main);
        QTest::mouseClick(main->button("skinButton1"), Qt::LeftButton);
        KestMsg *msg = KestMsg::current();
        QVERIFY(msg && msg->isVisible());
        QVERIFY(!main->isEnabled());
        QVERIFY(activate(msg));

        press(Qt::Key_Escape);
        QVERIFY(!KestMsg::current());
        QVERIFY(main->isEnabled());
        QVERIFY(!ended);
    }

    // One row for each form that Escape is expected to close like its close button.
    void escapeActsAsTheCloseButton_data()
    {
        QTest::addColumn<FormId>("id");
        QTest::newRow("jump-to-game") << FormId::AdvSearch;
        QTest::newRow("ROM web search") << FormId::SearchROM;
        QTest::newRow("control panel") << FormId::ControlPanel;
        QTest::newRow("settings") << FormId::Settings;
        QTest::newRow("language manager") << FormId::LangManager;
        QTest::newRow("About") << FormId::About;
    }

    // Escape must close the form and leave the main window on screen. The opener staying empty
    // shows that Escape was not taken as the form's main button.
    void escapeActsAsTheCloseButton()
    {
        QFETCH(FormId, id);
        MainFrm *main = openMain();
        QVERIFY(main);
        WindowHub::open(id, main);
        QWidget *form = existingForm(id);
        QVERIFY(form && form->isVisible());
        QVERIFY(activate(form));

        press(Qt::Key_Escape);
        QTRY_VERIFY(!existingForm(id));
        QVERIFY(main->isVisible());
        QVERIFY(m_opener->opened.isEmpty());
    }

    // The Searcher button opens the jump-to-game window with the keyboard already in CRYTextBox1,
    // so the first letter typed lands there.
    void jumpToGameOpensWithTheCursorInItsBox()
    {
        MainFrm *main = openMain();
        QVERIFY(main);
        QTest::mouseClick(main->button("Searcher"), Qt::LeftButton);
        AdvSearch *search = AdvSearch::existing();
        QVERIFY(search && search->isVisible());
        QVERIFY(activate(search));
        QCOMPARE(QApplication::focusWidget(), search->CRYTextBox1());
        QTest::keyClicks(QApplication::focusWidget(), "c");
        QCOMPARE(search->CRYTextBox1()->text(), QStringLiteral("c"));
    }

    // Three ways to confirm: a name typed in the name box, a number typed in the number box, or
    // Enter pressed while the ByNumber option itself has focus.
    void enterInATextBoxPressesTheMainButton_data()
    {
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<bool>("onTheOption"); // Enter on the chosen option instead of in a box
        QTest::newRow("name box") << false << false;
        QTest::newRow("number box") << true << false;
        QTest::newRow("option") << true << true;
    }

    void enterInATextBoxPressesTheMainButton()
    {
        QFETCH(bool, byNumber);
        QFETCH(bool, onTheOption);
        MainFrm *main = openMain();
        QVERIFY(main);
        WindowHub::open(FormId::AdvSearch, main);
        AdvSearch *search = AdvSearch::existing();
        QVERIFY(activate(search));
        if (byNumber) {
            // Chooses search by number first, then moves focus into Text1, because the click
            // leaves focus on the option.
            QTest::mouseClick(search->Search(AdvSearch::ByNumber), Qt::LeftButton, {}, QPoint(4, 4));
            search->Text1()->setFocus();
            // Typing 3 by number expects list index 2, the third game c.gb; the name b expects the
            // view's row 2, which gameListIsReachableWithTabAndTakesTheKeyboardOnAClick shows maps
            // to list index 1.
            QTest::keyClicks(search->Text1(), "3");
            if (onTheOption)
                search->Search(AdvSearch::ByNumber)->setFocus();
        } else {
            QTest::keyClicks(QApplication::focusWidget(), "b");
        }
        // Return goes to whichever widget holds focus; in every row the window must hide, which
        // shows that its main button answered.
        press(Qt::Key_Return);
        QVERIFY(!search->isVisible());
        if (byNumber)
            QCOMPARE(main->Games()->listIndex(), 2);
        else
            QCOMPARE(main->ListView1()->selectedRow(), 2);
    }

    // The web search opens the browser once, whether the box's own Enter or the button answers.
    void enterPressesTheMainButtonOnce()
    {
        MainFrm *main = openMain();
        QVERIFY(main);
        WindowHub::open(FormId::SearchROM, main);
        SearchROM *w = SearchROM::existing();
        QVERIFY(activate(w));
        QCOMPARE(QApplication::focusWidget(), w->CRYTextBox1());
        QTest::keyClicks(w->CRYTextBox1(), "tetris");
        // Uses Key_Enter rather than Return. A count of two would mean both the text box and the
        // main button had acted.
        press(Qt::Key_Enter);
        QCOMPARE(m_opener->opened.size(), 1);
        // The window closes after the event loop runs, so the check retries.
        QTRY_VERIFY(!SearchROM::existing());
    }

    // From the list, Tab goes through the title bar and the toolbar (every
    // window is a Tab or two away), then the selected game's actions, then the
    // paging buttons, and back to the list; Shift+Tab the same way back.
    void tabRunsThroughTheMainWindowInOrder_data()
    {
        // panel names the state to set up before tabbing ("" for none, a button to click, or zip
        // rows that move the selection), and actions lists the buttons Tab is expected to reach
        // between the toolbar and the paging buttons.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("a game's tag") << "" << QStringList{"ID3_Menu", "Edit_Menu", "SkinButton16"};
        QTest::newRow("the tag editor") << "Edit_Menu" << QStringList{"ID3_Menu",       "Edit_Menu",    "EditID3Title",
                                                                      "EditID3Company", "EditID3Info",  "skinButton19",
                                                                      "skinButton11",   "SkinButton10", "SkinButton9"};
        QTest::newRow("an archive") << "zip" << QStringList{"SkinButton13", "SkinButton18", "SkinButton17"};
        QTest::newRow("a game after an archive")
            << "zip, then a game" << QStringList{"ID3_Menu", "Edit_Menu", "SkinButton16"};
    }

    void tabRunsThroughTheMainWindowInOrder()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, actions);
        // Adds an archive holding one 1000-byte entry next to the ROMs that openMain creates, so
        // the zip rows have an archive to select.
        QVERIFY(Fixtures::makeZip(m_home->roms() + "/d.zip", {{"d.gb", QByteArray(1000, 'd')}}));
        MainFrm *main = openMain();
        QVERIFY(main);
        QAbstractItemView *rows = rowsView(main->ListView1());
        // End moves the selection to the last row; the "then a game" row follows it with Home,
        // back to the first row.
        if (panel.startsWith(u"zip"))
            press(Qt::Key_End);
        if (panel == u"zip, then a game")
            press(Qt::Key_Home);
        else if (!panel.isEmpty() && !panel.startsWith(u"zip"))
            QTest::mouseClick(main->button(panel), Qt::LeftButton, {}, QPoint(4, 4));
        // Focus goes back to the list because the click on the panel button moved it away.
        rows->setFocus();
        QCOMPARE(QApplication::focusWidget(), rows);

        QStringList order{"SkinButton12", "SkinButton2", "skinButton1", "SkinButton3", "SkinButton4",
                          "SkinButton5",  "SkinButton6", "SkinButton7", "SkinButton8"};
        order << actions << QStringList{"skinButton14", "skinButton15", "Refresh", "Searcher"};
        // Zipper joins the cycle only in the plain zip row, not in the row that returns to a game.
        if (panel == u"zip")
            order << "Zipper";
        // The forward pass ends on the list, so the backward pass starts from the same place and
        // must visit the same names in reverse.
        for (const bool back : {false, true}) {
            QStringList went;
            // At most 40 presses: a cycle that never returns to the list ends with a different
            // went, so QCOMPARE fails instead of looping forever.
            for (int i = 0; i < 40; ++i) {
                press(back ? Qt::Key_Backtab : Qt::Key_Tab);
                QWidget *now = QApplication::focusWidget();
                if (now == rows)
                    break;
                // A step that leaves no widget focused is recorded as an empty name.
                went << (now ? now->objectName() : QString());
            }
            QStringList expected = order;
            if (back)
                std::reverse(expected.begin(), expected.end());
            QCOMPARE(went, expected);
            // Confirms the loop stopped by reaching the list and not by hitting the cap.
            QCOMPARE(QApplication::focusWidget(), rows);
        }
    }

    // No button shows the keyboard while the mouse is used; once Tab has
    // moved it, the button that has it is marked, in every window Tab reaches.
    void theButtonWithTheKeyboardIsMarked_data()
    {
        QTest::addColumn<FormId>("id");
        QTest::newRow("main window") << FormId::Main;
        QTest::newRow("online database") << FormId::OnlineDB;
        QTest::newRow("web links") << FormId::WebLinks;
        QTest::newRow("gallery") << FormId::Gallery;
        QTest::newRow("About") << FormId::About;
        QTest::newRow("ROM web search") << FormId::SearchROM;
        QTest::newRow("control panel") << FormId::ControlPanel;
        QTest::newRow("settings") << FormId::Settings;
        QTest::newRow("language manager") << FormId::LangManager;
        QTest::newRow("jump-to-game") << FormId::AdvSearch;
        QTest::newRow("mini mode") << FormId::Mini;
        QTest::newRow("add-ROMs assistant") << FormId::Assistant;
    }

    // Compares each button's rendered image with its plain image, so a focus mark counts only if
    // it changes what is drawn.
    void theButtonWithTheKeyboardIsMarked()
    {
        QFETCH(FormId, id);
        MainFrm *main = openMain();
        QVERIFY(main);
        QWidget *form = main;
        if (id != FormId::Main) {
            WindowHub::open(id, main);
            form = existingForm(id);
            QVERIFY(form && form->isVisible());
            QVERIFY(activate(form));
        }
        // Grabs every button once before any focus change; these images are the plain look that
        // every later grab is compared with.
        const QList<skinButton *> buttons = form->findChildren<skinButton *>();
        QHash<skinButton *, QImage> plain;
        for (skinButton *b : buttons)
            plain.insert(b, b->grab().toImage());

        // The mouse's and the program's focus show nothing.
        for (skinButton *b : buttons) {
            // Hidden, disabled and ShowFocusRect buttons are left out of the mouse check.
            if (!b->isVisible() || !b->isEnabled() || b->ShowFocusRect())
                continue;
            // Gives focus the way a mouse click would, and the button must still look exactly as
            // it did before.
            b->setFocus(Qt::MouseFocusReason);
            QVERIFY(b->hasFocus());
            QCOMPARE(b->grab().toImage(), plain.value(b));
        }
        // Qt sets WA_KeyboardFocusChange on a window once focus moves by keyboard; here it must
        // still be unset after mouse-only focus.
        QVERIFY(!form->testAttribute(Qt::WA_KeyboardFocusChange));

        // Tab to the first button: it alone is marked.
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        // Clears focus and activates the form again so that Tab starts from nothing focused.
        QVERIFY(activate(form));
        skinButton *marked = nullptr;
        // Presses Tab until a skinButton holds focus, giving up after 40 presses.
        for (int i = 0; i < 40 && !marked; ++i) {
            press(Qt::Key_Tab);
            marked = qobject_cast<skinButton *>(QApplication::focusWidget());
        }
        QVERIFY(marked);
        for (skinButton *b : buttons)
            QVERIFY2((b->grab().toImage() != plain.value(b)) == (b == marked), qPrintable(b->objectName()));
    }

    void gameListIsReachableWithTabAndTakesTheKeyboardOnAClick()
    {
        MainFrm *main = openMain();
        QVERIFY(main);
        QAbstractItemView *rows = rowsView(main->ListView1());
        // The list starts with the keyboard; Tab leaves it and comes round to it again.
        QCOMPARE(QApplication::focusWidget(), rows);
        // The list holds focus first, and one Tab must leave it before the loop brings focus back
        // within 40 presses.
        press(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != rows);
        for (int i = 0; i < 40 && QApplication::focusWidget() != rows; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rows);

        // Puts focus on Refresh so the click on the list has to take the keyboard away from it.
        main->button("Refresh")->setFocus();
        // A click on the view's row 2 selects list index 1. Down then moves to index 2, which
        // proves the list now receives keys.
        clickRow(main->ListView1(), 2);
        QCOMPARE(QApplication::focusWidget(), rows);
        QCOMPARE(main->Games()->listIndex(), 1);
        press(Qt::Key_Down);
        QCOMPARE(main->Games()->listIndex(), 2);
    }
};

KESTRIX_TEST_MAIN(TestSkinForm)
#include "tst_skinform.moc"
