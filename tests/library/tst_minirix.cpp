/*
 * Checks the mini window MiniRix, which sits in front of a hidden main window. Each test writes
 * ROM files into a fresh TestHome and opens the window pair through WindowHub. It then clicks the
 * mini window's buttons and checks its labels, size, position and pin state. init removes the
 * Mini, OnTop, Intro and Start settings so that each row sets only what it tests. cleanup unloads
 * both windows and flushes deferred deletes before the home folder goes. openMini stops the scroll
 * timer, so only tick() moves the title and every caption step can be predicted.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "app/StartProgram.h"
#include "controls/skinButton.h"
#include "core/GameList.h"
#include "core/Lang.h"
#include "core/MiniMode.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"

#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace
{

// Separator put after the scrolled title: Text1 always holds the upper-cased title or file name
// followed by Seam.
const QString Seam = QString::fromUtf8(" \xC2\xB7\xC2\xB7\xC2\xB7 ");

// The rows of the main window's list whose top lies inside its clip box.
QPair<int, int> shownRows(MainFrm *main)
{
    const int top = main->ListView1()->y();
    // Rounds -top up to whole rows and adds one, so rows count from 1. For example, with a row
    // height of 16 and top at -160, first = (160 + 15) / 16 + 1 = 11.
    const int first = qMax(0, -top + GameList::RowHeight - 1) / GameList::RowHeight + 1;
    // Last row whose top lies inside Picture2. In the same example, with a height of 160, last =
    // (159 + 160) / 16 + 1 = 20, giving the pair (11, 20).
    const int last = (main->Picture2()->height() - 1 - top) / GameList::RowHeight + 1;
    // Capped at the list's count so that a short list never reports rows past its end.
    return {first, qMin(last, main->ListView1()->count())};
}

// Counts the times a window is shown.
class ShowWatcher : public QObject
{
public:
    // Installs itself as the widget's event filter, so onShow runs for every Show event the widget
    // gets from then on.
    ShowWatcher(QWidget *w, std::function<void()> onShow) : m_onShow(std::move(onShow)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        // Returning false lets the Show event go on to the widget, so watching does not change how
        // the window shows.
        return false;
    }

private:
    std::function<void()> m_onShow;
};

} // namespace

// Each slot is one test; the _data slots feed rows to the slot of the same name through QFETCH.
class TestMiniRix : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleScrollsOneCharacterPerTick_data();
    void titleScrollsOneCharacterPerTick();
    void dataOfATaggedRom();
    void untaggedArchiveShowsItsFileName();
    void nextAndPreviousStopAtTheEnds();
    void backShowsTheMainWindowOnTheMiniGame();
    void noGameShowsEmptyValues();
    void startSettingOneOpensTheMiniWindow();
    void placementFromTheSetting_data();
    void placementFromTheSetting();
    void pinStateFromTheSettingAndButtons_data();
    void pinStateFromTheSettingAndButtons();
    void expandAndCollapse();
    void releaseSnapsToTheEdges_data();
    void releaseSnapsToTheEdges();
    void playRestoresTheMiniWindow();
    void stepOntoAVanishedGameTellsAndRereads();

private:
    QString writeRom(const QString &name, qint64 size, const QString &company = QString(),
                     const QString &title = QString(), const QString &info = QString());
    /// Main window loaded and hidden, first game selected, mini window shown.
    MiniRix *openMini();
    void tick(MiniRix *mini);

    // A fresh temporary home for each test, holding the roms folder and settings; cleanup resets
    // it last.
    std::unique_ptr<TestHome> m_home;
};

void TestMiniRix::init()
{
    m_home = std::make_unique<TestHome>();
    // English texts, so format names like "GB Classic" and message texts compare against English
    // literals.
    TestSupport::useLanguage("eng");
    // Missing keys are themselves a tested case (the "missing" rows), so every test starts with
    // none of these four set.
    for (const char *key : {"Mini", "OnTop", "Intro", "Start"})
        Settings::remove(QLatin1String(key));
}

void TestMiniRix::cleanup()
{
    // Clears any start hook so that later tests run the default start routes.
    StartRoutes::setHook({});
    MiniRix::unload();
    MainFrm::unload();
    // Deferred deletes are flushed so that the unloaded windows are really destroyed before the
    // home folder they read from is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_home.reset();
}

QString TestMiniRix::writeRom(const QString &name, qint64 size, const QString &company, const QString &title,
                              const QString &info)
{
    // An empty title writes no tag at all, which makes the ROM untagged; the year is fixed and
    // does not enter any check.
    const QByteArray tag =
        title.isEmpty() ? QByteArray() : Fixtures::tagLine(company, title, QStringLiteral("2004"), info, size);
    // Returns the written file's path, which some tests later delete to simulate a vanished game.
    return Fixtures::makeRom(m_home->roms() + u'/' + name, size, tag);
}

MiniRix *TestMiniRix::openMini()
{
    // Loads the main window hidden, selects its first game and shows the mini window; existing()
    // stays null if that failed.
    WindowHub::openMainHiddenThenMini();
    MiniRix *mini = MiniRix::existing();
    if (mini)
        mini->Timer1()->stop(); // the test gives the ticks
    return mini;
}

void TestMiniRix::tick(MiniRix *mini)
{
    // Calls the timer's slot directly, one scroll step per call, in place of the stopped timer.
    mini->Timer1_Timer();
}

void TestMiniRix::titleScrollsOneCharacterPerTick_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown"); // after each tick
    // Seventeen characters are more than fit, so each tick moves the first character to the end,
    // with Seam between the end of the title and its start.
    QTest::newRow("17 characters scroll")
        << "ABCDEFGHIJKLMNOPQ"
        << QStringList{"BCDEFGHIJKLMNOPQ" + Seam, "CDEFGHIJKLMNOPQ" + Seam + "A", "DEFGHIJKLMNOPQ" + Seam + "AB"};
    // Sixteen characters fit, so the upper-cased title stands still and no Seam is shown.
    QTest::newRow("16 characters stand still")
        << "Abcdefghijklmnop" << QStringList{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"};
}

void TestMiniRix::titleScrollsOneCharacterPerTick()
{
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    writeRom(QStringLiteral("game.gb"), 4096, QStringLiteral("Nintendo"), title);
    MiniRix *mini = openMini();
    QVERIFY(mini && mini->isVisible());
    // The scroll timer runs at 500 ms even though openMini stopped it.
    QCOMPARE(mini->Timer1()->interval(), 500);
    for (const QString &s : shown) {
        tick(mini);
        QCOMPARE(mini->Label(1)->Caption(), s);
    }
    // The title label is opaque: each step is drawn on its own background, not over the last.
    const QImage label = mini->Label(1)->grab().toImage();
    // A pixel near the bottom-right corner must be the label's own background colour, proving the
    // label paints its background each step.
    QCOMPARE(label.pixelColor(label.width() - 2, label.height() - 2), QColor(0x4E, 0x4D, 0x64));
    // A full round brings the text back to its start.
    if (title.size() == 17) {
        // Three ticks are done; ticks 4 to 22 complete 22 in all, which the test treats as one
        // full round of title plus Seam.
        for (int i = 3; i < 22; ++i)
            tick(mini);
        QCOMPARE(mini->Text1()->text(), title + Seam);
    }
}

void TestMiniRix::dataOfATaggedRom()
{
    // 1048576 bytes show as "1024 KB", size divided by 1024; company and info come from the tag.
    writeRom(QStringLiteral("game.gb"), 1048576, QStringLiteral("Nintendo"), QStringLiteral("Tetris"),
             QStringLiteral("Hi"));
    // An untagged .gba after it in name order, for the second half of the test.
    writeRom(QStringLiteral("other.gba"), 4096);
    MiniRix *mini = openMini();
    QVERIFY(mini);
    // Position in the list, counting from 1 and padded to four digits.
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0001"));
    QCOMPARE(mini->Label(4)->Caption(), QStringLiteral("GB Classic"));
    QCOMPARE(mini->Label(5)->Caption(), QStringLiteral("1024 KB"));
    QCOMPARE(mini->Label(6)->Caption(), QStringLiteral("Nintendo"));
    QCOMPARE(mini->Label(7)->Caption(), QStringLiteral("Hi"));
    QCOMPARE(mini->Text1()->text(), QStringLiteral("TETRIS") + Seam);

    // An untagged ROM after it: its own format, no company or info.
    click(mini, "skinButton1", {8, 8});
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0002"));
    QCOMPARE(mini->Label(4)->Caption(), QStringLiteral("GB Advance"));
    QCOMPARE(mini->Label(5)->Caption(), QStringLiteral("4 KB"));
    QCOMPARE(mini->Label(6)->Caption(), QString());
    QCOMPARE(mini->Label(7)->Caption(), QString());
}

void TestMiniRix::untaggedArchiveShowsItsFileName()
{
    writeRom(QStringLiteral("Alpha.gb"), 4096, QStringLiteral("Nintendo"), QStringLiteral("Alpha"),
             QStringLiteral("Hi"));
    // A zip whose one entry is a ROM; the archive carries no tag, so only its file name can be
    // shown.
    QVERIFY(Fixtures::makeZip(m_home->roms() + QStringLiteral("/Puzzle.zip"),
                              {{QStringLiteral("puzzle.gb"), QByteArray(4096, 'p')}}));
    MiniRix *mini = openMini();
    QVERIFY(mini);
    QCOMPARE(mini->Label(6)->Caption(), QStringLiteral("Nintendo"));
    click(mini, "skinButton1", {8, 8});
    // Puzzle.zip sorts after Alpha.gb, so one step forward selects it.
    QCOMPARE(MainFrm::existing()->Games()->fileName(), QStringLiteral("Puzzle.zip"));
    QCOMPARE(mini->Label(4)->Caption(), QStringLiteral("ZIP File"));
    QCOMPARE(mini->Label(6)->Caption(), QString());
    QCOMPARE(mini->Label(7)->Caption(), QString());
    QCOMPARE(mini->Text1()->text(), QStringLiteral("PUZZLE.ZIP") + Seam);
    tick(mini);
    // "PUZZLE.ZIP" is ten characters, few enough to stand still, so the caption loses its Seam
    // after a tick.
    QCOMPARE(mini->Label(1)->Caption(), QStringLiteral("PUZZLE.ZIP"));

    // The load step tells the English not-available text apart as well.
    MiniRix::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowHub::open(FormId::Mini);
    QCOMPARE(MiniRix::existing()->Text1()->text(), QStringLiteral("PUZZLE.ZIP") + Seam);
}

void TestMiniRix::nextAndPreviousStopAtTheEnds()
{
    for (const char *name : {"a.gb", "b.gb", "c.gb"})
        writeRom(QLatin1String(name), 2048 + 1024);
    MiniRix *mini = openMini();
    GameSelection *games = MainFrm::existing()->Games();
    QCOMPARE(games->listIndex(), 0);
    // Edit_Menu steps back; on the first game it leaves the index at 0.
    click(mini, "Edit_Menu", {8, 8});
    QCOMPARE(games->listIndex(), 0);
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0001"));
    click(mini, "skinButton1", {8, 8});
    click(mini, "skinButton1", {8, 8});
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0003"));
    QCOMPARE(mini->Text1()->text(), QStringLiteral("C.GB") + Seam);
    // On the last game a further step forward keeps the index at 2.
    click(mini, "skinButton1", {8, 8});
    QCOMPARE(games->listIndex(), 2);
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0003"));
    QCOMPARE(mini->Text1()->text(), QStringLiteral("C.GB") + Seam);
    click(mini, "Edit_Menu", {8, 8});
    QCOMPARE(games->listIndex(), 1);
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0002"));
    // The main window's counter shows position/count from 1, here 2 of 3.
    QCOMPARE(MainFrm::existing()->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#2/3"));
}

void TestMiniRix::backShowsTheMainWindowOnTheMiniGame()
{
    // Zero-padded names g01 to g25, so name order matches number order.
    for (int i = 1; i <= 25; ++i)
        writeRom(QStringLiteral("g%1.gb").arg(i, 2, 10, QLatin1Char('0')), 100);
    MainFrm *main = MainFrm::instance();
    main->Games()->setListIndex(0);
    QVERIFY(main->isVisible());
    // The main window's mini-mode button swaps the windows.
    QTest::mouseClick(main->button(QStringLiteral("SkinButton12")), Qt::LeftButton);
    MiniRix *mini = MiniRix::existing();
    QVERIFY(mini && mini->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(WindowHub::visibleMiniWindow(), mini);

    // Eleven steps from index 0 reach index 11, shown as #0012.
    for (int i = 0; i < 11; ++i)
        click(mini, "skinButton1", {8, 8});
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0012"));
    // SkinButton3 closes the mini window and brings back the main window.
    click(mini, "SkinButton3", {8, 8});
    QTRY_VERIFY(!MiniRix::existing());
    QVERIFY(main->isVisible());
    QVERIFY(!WindowHub::visibleMiniWindow());
    QCOMPARE(main->Games()->listIndex(), 11);
    // The list view numbers rows from 1, so list index 11 is row 12.
    QCOMPARE(main->ListView1()->selectedRow(), 12);
    // The main list scrolls so that rows 11 to 20 are shown, with the selected row 12 among them.
    QCOMPARE(shownRows(main), qMakePair(11, 20));
    QCOMPARE(main->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#12/25"));

    // Closed by the window system, it goes back the same way.
    QTest::mouseClick(main->button(QStringLiteral("SkinButton12")), Qt::LeftButton);
    QVERIFY(!main->isVisible());
    // close() returns false, yet the window still goes away shortly after and the main window
    // comes back on the same game.
    QVERIFY(!MiniRix::existing()->close());
    QTRY_VERIFY(!MiniRix::existing());
    QVERIFY(main->isVisible());
    QCOMPARE(main->Games()->listIndex(), 11);
}

void TestMiniRix::noGameShowsEmptyValues()
{
    // No ROMs are written, so the library is empty and nothing is selected.
    MiniRix *mini = openMini();
    QVERIFY(mini && mini->isVisible());
    tick(mini);
    QCOMPARE(mini->Label(1)->Caption(), QString());
    for (int n = 3; n <= 7; ++n)
        QCOMPARE(mini->Label(n)->Caption(), QString());
    // Next, previous and play on an empty list must all leave the window as it is.
    click(mini, "skinButton1", {8, 8});
    click(mini, "Edit_Menu", {8, 8});
    click(mini, "SkinButton2", {8, 8}); // play with nothing selected does nothing

    // A selected file that has gone behind the program's back.
    MiniRix::unload();
    MainFrm::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString path = writeRom(QStringLiteral("gone.gb"), 4096, QStringLiteral("Nintendo"), QStringLiteral("Gone"));
    mini = openMini();
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0001"));
    // The file is removed after loading; the list is then re-read and ROMData is called directly,
    // so every label ends blank.
    QVERIFY(QFile::remove(path));
    mini->RefreshMyList();
    mini->ROMData();
    tick(mini);
    QCOMPARE(mini->Label(1)->Caption(), QString());
    for (int n = 3; n <= 7; ++n)
        QCOMPARE(mini->Label(n)->Caption(), QString());
}

void TestMiniRix::startSettingOneOpensTheMiniWindow()
{
    writeRom(QStringLiteral("first.gb"), 4096, QStringLiteral("Nintendo"), QStringLiteral("First"));
    writeRom(QStringLiteral("second.gb"), 4096);
    // Intro set to 0 and Start to 1; StartProgram then opens the mini window over a hidden main
    // window.
    Settings::setValue(QStringLiteral("Intro"), QStringLiteral("0"));
    Settings::setValue(QStringLiteral("Start"), QStringLiteral("1"));
    StartProgram();
    MainFrm *main = MainFrm::existing();
    MiniRix *mini = MiniRix::existing();
    QVERIFY(main && mini);
    QVERIFY(!main->isVisible());
    QVERIFY(mini->isVisible());
    QCOMPARE(main->Games()->listIndex(), 0);
    QCOMPARE(mini->Text1()->text(), QStringLiteral("FIRST") + Seam);
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0001"));
    // A start opens the mini window collapsed.
    QCOMPARE(mini->height(), MiniMode::CollapsedHeight);
}

void TestMiniRix::placementFromTheSetting_data()
{
    QTest::addColumn<QString>("mini");
    QTest::addColumn<QString>("corner");
    // Only the value 1, also written as 1.0, or a missing setting puts the window top-right; 0
    // puts it top-left, and other values leave it where it is.
    QTest::newRow("0: top-left") << "0"
                                 << "left";
    QTest::newRow("1: top-right") << "1"
                                  << "right";
    QTest::newRow("missing: top-right") << ""
                                        << "right";
    QTest::newRow("1.0: top-right") << "1.0"
                                    << "right";
    QTest::newRow("2: where it is") << "2"
                                    << "none";
    QTest::newRow("0.5: where it is") << "0.5"
                                      << "none";
}

void TestMiniRix::placementFromTheSetting()
{
    QFETCH(QString, mini);
    QFETCH(QString, corner);
    if (!mini.isEmpty())
        Settings::setValue(QStringLiteral("Mini"), mini);
    MiniRix *w = openMini();
    const QRect screen = w->screen()->geometry();
    if (corner == u"left")
        QCOMPARE(w->pos(), screen.topLeft());
    else if (corner == u"right")
        QCOMPARE(w->pos(), QPoint(screen.right() + 1 - MiniMode::Width, screen.top()));
    // Moving away and then reapplying the setting shows whether the setting moves the window at
    // all.
    w->move(123, 45);
    w->placeBySetting();
    if (corner == u"none")
        QCOMPARE(w->pos(), QPoint(123, 45));
    else
        QVERIFY(w->pos() != QPoint(123, 45));
}

void TestMiniRix::pinStateFromTheSettingAndButtons_data()
{
    QTest::addColumn<QString>("onTop");
    QTest::addColumn<bool>("pinned");
    // Only "1" pins the window; missing or non-numeric values leave it unpinned.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("missing") << "" << false;
    QTest::newRow("not a number") << "yes" << false;
}

void TestMiniRix::pinStateFromTheSettingAndButtons()
{
    QFETCH(QString, onTop);
    QFETCH(bool, pinned);
    if (!onTop.isEmpty())
        Settings::setValue(QStringLiteral("OnTop"), onTop);
    MiniRix *mini = openMini();
    // By reference: the window is made again below.
    const auto check = [&mini](bool on) {
        QCOMPARE(mini->button("SkinButton7")->isVisible(), on);  // unpin
        QCOMPARE(mini->button("SkinButton9")->isVisible(), !on); // pin
        QCOMPARE(mini->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        QVERIFY(mini->isVisible());
    };
    check(pinned);
    // Clicks whichever of the pin and unpin buttons is currently shown, flipping the state.
    click(mini, pinned ? "SkinButton7" : "SkinButton9", {8, 8});
    check(!pinned);
    // The buttons do not write the setting; the next load follows it again.
    QCOMPARE(Settings::value(QStringLiteral("OnTop")), onTop);
    MiniRix::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A reload reads OnTop again, so the state returns to what the setting says.
    WindowHub::open(FormId::Mini);
    mini = MiniRix::existing();
    check(pinned);
}

void TestMiniRix::expandAndCollapse()
{
    MiniRix *mini = openMini();
    // 300 by 23 collapsed; SkinButton4 expands the window to 134 high, and SkinButton10 collapses
    // it.
    QCOMPARE(mini->size(), QSize(300, 23));
    QVERIFY(!mini->button("SkinButton10")->isVisible());
    click(mini, "SkinButton4", {8, 8});
    QCOMPARE(mini->size(), QSize(300, 134));
    QVERIFY(mini->isExpanded());
    QVERIFY(!mini->button("SkinButton4")->isVisible());
    QVERIFY(mini->button("SkinButton6")->isVisible());
    click(mini, "SkinButton10", {8, 8});
    QCOMPARE(mini->size(), QSize(300, 23));
    // Expanded again before the unload, so that the reload proves every load starts collapsed.
    click(mini, "SkinButton4", {8, 8});
    // Every load starts collapsed.
    MiniRix::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowHub::open(FormId::Mini);
    QCOMPARE(MiniRix::existing()->size(), QSize(300, 23));
    QVERIFY(MiniRix::existing()->button("SkinButton4")->isVisible());
}

void TestMiniRix::releaseSnapsToTheEdges_data()
{
    // Window positions relative to the screen's corners; 13 pixels (195
    // twips) from an edge snap onto it, 14 (210 twips) do not.
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QPoint>("fromTopLeft"); // where the window is dropped, from the top-left corner
    QTest::addColumn<QPoint>("fromBottomRight");
    // l, r, t, b: which edges it ends on; u: its top 800 twips (53 pixels) above the
    // screen's bottom, where a top within 400 twips (26.7 pixels) of it goes; "-" none
    QTest::addColumn<QString>("expect");
    // 13 pixels equal 195 twips at 15 twips a pixel, inside the snap distance; 14 pixels, or 210
    // twips, are outside it.
    QTest::newRow("left 13") << false << QPoint(13, 100) << QPoint() << "l";
    QTest::newRow("left 14") << false << QPoint(14, 100) << QPoint() << "-";
    QTest::newRow("top 13") << false << QPoint(100, 13) << QPoint() << "t";
    QTest::newRow("top 14") << false << QPoint(100, 14) << QPoint() << "-";
    QTest::newRow("right 13") << false << QPoint() << QPoint(13, 200) << "r";
    QTest::newRow("right 14") << false << QPoint() << QPoint(14, 200) << "-";
    // The collapsed window is 23 pixels high: its top is 23 more from the bottom.
    QTest::newRow("bottom 13 stays") << false << QPoint() << QPoint(100, 13) << "-";
    // With y 4 the top is 23 + 4 = 27 pixels above the bottom, past 26.7, so it stays; with y 3 it
    // is 26 and goes up to 53.
    QTest::newRow("top 27 above the bottom stays") << false << QPoint() << QPoint(100, 4) << "-";
    QTest::newRow("top 26 above the bottom goes up") << false << QPoint() << QPoint(100, 3) << "u";
    QTest::newRow("past the bottom goes up") << false << QPoint() << QPoint(100, -10) << "u";
    // Expanded, the window is 134 high; only a drop at or past the bottom, or with its top close
    // to it, ends on the bottom edge.
    QTest::newRow("bottom 13 expanded stays") << true << QPoint() << QPoint(100, 13) << "-";
    QTest::newRow("past the bottom expanded") << true << QPoint() << QPoint(100, -60) << "b";
    QTest::newRow("top near the bottom expanded") << true << QPoint() << QPoint(100, -120) << "b";
    QTest::newRow("past the corner") << false << QPoint(-50, -50) << QPoint() << "lt";
}

void TestMiniRix::releaseSnapsToTheEdges()
{
    QFETCH(bool, expanded);
    QFETCH(QPoint, fromTopLeft);
    QFETCH(QPoint, fromBottomRight);
    QFETCH(QString, expect);
    // Mini 2 keeps the load from placing the window, so only the drag moves it.
    Settings::setValue(QStringLiteral("Mini"), QStringLiteral("2"));
    MiniRix *w = openMini();
    if (expanded)
        click(w, "SkinButton4", {8, 8});
    const QRect screen = w->screen()->geometry();
    const QSize size = w->size();
    // Starts well away from every edge, so that the drop is a real move.
    w->move(screen.topLeft() + QPoint(200, 200));
    // From the bottom-right, the offset is the gap between the window's right and bottom edges and
    // the screen's, since bottomRight() + 1 is just past the screen.
    const QPoint drop = fromBottomRight.isNull() ? screen.topLeft() + fromTopLeft
                                                 : screen.bottomRight() + QPoint(1, 1) -
                                                       QPoint(size.width(), size.height()) - fromBottomRight;

    // Grabbed anywhere on the window: over the data labels when expanded.
    QWindow *win = w->windowHandle();
    // Local grab point: when expanded it is over the data labels, showing the whole window is a
    // drag handle.
    const QPoint grab = expanded ? QPoint(60, 70) : QPoint(150, 10);
    const QPoint pointerAtPress = w->pos() + grab;
    QTest::mousePress(win, Qt::LeftButton, {}, grab);
    // The pointer moves by the same amount the window should move, so the window lands at drop.
    const QPoint pointer = pointerAtPress + (drop - w->pos());
    // Mouse positions are given in window coordinates, taken from the window's current position.
    QTest::mouseMove(win, pointer - w->pos());
    QCOMPARE(w->pos(), drop); // follows the pointer
    QTest::mouseRelease(win, Qt::LeftButton, {}, pointer - w->pos());

    // Starts from the drop point and overrides only the axes named in expect.
    QPoint want = drop;
    if (expect.contains(u'l'))
        want.setX(screen.left());
    if (expect.contains(u'r'))
        want.setX(screen.right() + 1 - size.width());
    if (expect.contains(u't'))
        want.setY(screen.top());
    if (expect.contains(u'b'))
        want.setY(screen.bottom() + 1 - size.height());
    // 53 pixels is 800 twips at 15 twips a pixel.
    if (expect.contains(u'u'))
        want.setY(screen.bottom() + 1 - 53);
    QCOMPARE(w->pos(), want);
}

// Playing from the mini window takes the mini window down and back; the
// hidden main window is never shown meanwhile.
void TestMiniRix::playRestoresTheMiniWindow()
{
    const QString rom = writeRom(QStringLiteral("a game.gba"), 4096);
    const QString emuDir = m_home->path() + QStringLiteral("/emuladores/emu");
    Fixtures::recordingEmulator(emuDir);
    // Registers the recording script as an emulator in emus.dat.
    m_home->writeFile(QStringLiteral("emuladores/emus.dat"), "Test#\\emu\\emu.sh\r\n");
    MiniRix *mini = openMini();
    QVERIFY(mini && mini->isVisible());
    MainFrm *main = MainFrm::existing();
    QVERIFY(!main->isVisible());
    int mainShown = 0;
    bool miniDownWhileRunning = false;
    ShowWatcher watcher(main, [&] { ++mainShown; });
    // The hold file is removed by the watch timer only once args.txt shows the emulator has
    // started, so the mini window's state is sampled while it runs.
    QFile hold(emuDir + QStringLiteral("/hold"));
    QVERIFY(hold.open(QIODevice::WriteOnly));
    hold.close();
    QTimer watch;
    // Polled every 10 ms during the click, which does not return until the emulator has ended.
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!QFile::exists(emuDir + QStringLiteral("/args.txt")))
            return;
        miniDownWhileRunning = mini->isMinimized();
        QFile::remove(emuDir + QStringLiteral("/hold"));
    });
    watch.start(10);
    click(mini, "SkinButton2", {8, 8});
    watch.stop();
    // The emulator got the ROM's full path as its only argument.
    QCOMPARE(Fixtures::recordedArguments(emuDir), QStringList{rom});
    QVERIFY(miniDownWhileRunning);
    // Lets the restore of the mini window take effect before it is checked.
    QCoreApplication::processEvents();
    QVERIFY(mini->isVisible());
    QVERIFY(!mini->isMinimized());
    QVERIFY(!main->isVisible());
    // The watcher counted no Show of the main window at any point in the run.
    QCOMPARE(mainShown, 0);
}

// A game removed behind the program's back is told as gone and leaves the
// list, instead of showing blanks and staying listed.
void TestMiniRix::stepOntoAVanishedGameTellsAndRereads()
{
    MsgBoxRecorder boxes;
    for (const char *name : {"a.gb", "b.gb", "c.gb"})
        writeRom(QLatin1String(name), 4096);
    MiniRix *mini = openMini();
    MainFrm *main = MainFrm::existing();
    QCOMPARE(main->Games()->listCount(), 3);
    // b.gb is removed after the list was read, so the next step lands on a game that no longer
    // exists.
    QVERIFY(QFile::remove(m_home->roms() + QStringLiteral("/b.gb")));
    click(mini, "skinButton1", {8, 8});
    // Exactly one message box, saying that b.gb is gone.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.last().text, LangText("MainMenu", "filegone").arg(QStringLiteral("b.gb")));
    // The list is re-read without b.gb, and the selection goes back to a.gb as #0001.
    QCOMPARE(main->Games()->listCount(), 2);
    QVERIFY(!main->isVisible());
    QVERIFY(mini->isVisible());
    QCOMPARE(main->Games()->fileName(), QStringLiteral("a.gb"));
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0001"));
    // The next step now reaches c.gb, which has become the second game.
    click(mini, "skinButton1", {8, 8});
    QCOMPARE(main->Games()->fileName(), QStringLiteral("c.gb"));
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0002"));
}

// Provides main() for this test class.
KESTRIX_TEST_MAIN(TestMiniRix)
#include "tst_minirix.moc"
