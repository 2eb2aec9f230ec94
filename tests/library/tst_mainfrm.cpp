/*
 * Checks the main window against a fresh test home per test: how it lists, sorts and gives icons
 * to the ROM files, fills its panels, counters and their shadows, pages and marks rows, reads
 * emus.dat and starts the emulator, reads the tray and banner settings, and tells of file names it
 * cannot list. init resets the settings and program-wide values the tests read, points the product
 * server at an address the tests treat as down, and records message boxes; cleanup unloads the
 * window before dropping the recorder and the home. Each test creates its files first and only
 * then calls MainFrm::instance(), so the window reads them as it loads. play() joins the window's
 * Play handler to the recording emulator fixture through a hold file and a watching timer.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/TrayIcon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace
{

// A local address with no banner server in these tests; bannerServerDownChangesNothing expects
// loads from it to fail.
const QString kNoServer = QStringLiteral("http://127.0.0.1:9");

QString caption(MainFrm *f, const char *name)
{
    // A missing label yields a marked text instead of a null dereference, so the comparison fails
    // showing the label's name.
    CaptionLabel *l = f->label(QLatin1String(name));
    return l ? l->Caption() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

void makeFile(const QString &path, qint64 size)
{
    QVERIFY(!Fixtures::makeRom(path, size).isEmpty());
}

// The recording emulator, named in emus.dat under a folder with a blank in its name.
QString writeEmulator(const TestHome &home)
{
    // The folder name has a blank, and emus.dat names the script with backslashes relative to
    // emuladores; emulatorListFile shows such a path ending up under the home's emuladores folder
    // with slashes.
    const QString dir = home.path() + QStringLiteral("/emuladores/emu dir");
    Fixtures::recordingEmulator(dir);
    home.writeFile(QStringLiteral("emuladores/emus.dat"), "Test#\\emu dir\\emu.sh\r\n");
    return dir;
}

// Plays the selected game; lets the emulator end once it has recorded, and notes
// whether the window was minimised while it ran.
struct PlayRun {
    // ran becomes true once the emulator has written args.txt, minimisedDuring is the window's
    // state at that moment, and args are the arguments it recorded.
    bool ran = false;
    bool minimisedDuring = false;
    QStringList args;
};

PlayRun play(MainFrm *f, const QString &emuDir)
{
    PlayRun run;
    // A leftover args.txt from an earlier play would count as a run at once.
    QFile::remove(emuDir + QStringLiteral("/args.txt"));
    // The hold file exists while the emulator runs; the timer deletes it once args.txt shows the
    // emulator has started and recorded.
    QFile hold(emuDir + QStringLiteral("/hold"));
    hold.open(QIODevice::WriteOnly);
    hold.close();
    QTimer watch;
    // The timer can only fire while Label15_Click runs the event loop, and only the first sighting
    // of args.txt is recorded.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (run.ran || !QFile::exists(emuDir + QStringLiteral("/args.txt")))
            return;
        run.ran = true;
        run.minimisedDuring = f->isMinimized();
        QFile::remove(emuDir + QStringLiteral("/hold"));
    });
    watch.start(10);
    f->Label15_Click();
    // Removed again in case the timer never fired, so no emulator is left waiting.
    QFile::remove(emuDir + QStringLiteral("/hold"));
    run.args = Fixtures::recordedArguments(emuDir);
    return run;
}

} // namespace

class MainFrmTest : public QObject
{
    Q_OBJECT

private slots:
    // Icon, Tray and zip are removed so rows that set no value see the defaults; EmulatorPath is
    // program-wide and cleared so a test sees only the path its own emus.dat gives.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        for (const char *key : {"Icon", "Tray", "zip"})
            Settings::remove(QLatin1String(key));
        Settings::setValue(QStringLiteral("ProductServer"), kNoServer);
        TestSupport::useLanguage("eng");
        Program::EmulatorPath.clear();
        // The C locale gives sizes a decimal point unless a data row sets another locale.
        QLocale::setDefault(QLocale::c());
    }

    void cleanup()
    {
        // The locale is reset because zipPanel changes the default.
        MainFrm::unload();
        m_msgs.reset();
        m_home.reset();
        QLocale::setDefault(QLocale::c());
    }

    void threeGamesInNameOrderWithIcons()
    {
        // Written out of order: the list sorts them by name, and each row gets the ImageList1
        // image for its extension.
        for (const char *n : {"b.gba", "a.gb", "c.zip"})
            makeFile(m_home->roms() + u'/' + QLatin1String(n), 4096);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(f->ListView1()->count(), 3);
        QCOMPARE(f->ListView1()->text(1), QString("a"));
        QCOMPARE(f->ListView1()->text(2), QString("b"));
        QCOMPARE(f->ListView1()->text(3), QString("c"));
        QCOMPARE(rowIcon(f->ListView1(), 1), listImage(f->ImageList1(), "gb"));
        QCOMPARE(rowIcon(f->ListView1(), 2), listImage(f->ImageList1(), "gba"));
        QCOMPARE(rowIcon(f->ListView1(), 3), listImage(f->ImageList1(), "zip"));
        QCOMPARE(caption(f, "TotalRom"), QString("0003"));
        QCOMPARE(caption(f, "Label39"), QString("0003")); // its shadow
        // No game is selected after load (index −1), yet the position reads #1/3.
        QCOMPARE(f->Games()->listIndex(), -1);
        QCOMPARE(caption(f, "Label41"), QString("#1/3"));

        // Rows count from 1 while listIndex counts from 0, so row 2 is b.gba; a non-archive leaves
        // Zipper disabled and the ZIP panel Picture1(2) hidden.
        clickRow(f->ListView1(), 2);
        QCOMPARE(f->Games()->fileName(), QString("b.gba"));
        QCOMPARE(caption(f, "Label41"), QString("#2/3"));
        QVERIFY(!f->button("Zipper")->isEnabled());
        QVERIFY(f->Picture1(2)->isHidden());
    }

    void typeWordsIgnoreCaseAndNeverBorrowIcons()
    {
        // Extensions in capitals still match their icons, and the order ignores case: a, b, Game,
        // My Game, though by character code G and M come before a and b.
        makeFile(m_home->roms() + "/My Game.GBA", 4096);
        // Listed as a, the name up to its first dot; its row stays without an icon rather than
        // taking another row's.
        makeFile(m_home->roms() + "/a.bin.gb", 500000); // no icon of its own
        makeFile(m_home->roms() + "/b.gbc", 4096);
        makeFile(m_home->roms() + "/Game.ZIP", 1000);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(f->ListView1()->count(), 4);
        QCOMPARE(f->ListView1()->text(1), QString("a"));
        QVERIFY(rowIcon(f->ListView1(), 1).isNull());
        QCOMPARE(rowIcon(f->ListView1(), 2), listImage(f->ImageList1(), "gbc"));
        QCOMPARE(rowIcon(f->ListView1(), 3), listImage(f->ImageList1(), "zip"));
        QCOMPARE(f->ListView1()->text(4), QString("My Game"));
        QCOMPARE(rowIcon(f->ListView1(), 4), listImage(f->ImageList1(), "gba"));

        // Game.ZIP shows the ZIP panel; choosing My Game.GBA hides it and titles the info panel
        // ROM.TAG Info.
        clickRow(f->ListView1(), 3);
        QCOMPARE(f->Games()->fileName(), QString("Game.ZIP"));
        QVERIFY(!f->Picture1(2)->isHidden());
        clickRow(f->ListView1(), 4);
        QCOMPARE(f->Games()->fileName(), QString("My Game.GBA"));
        QVERIFY(f->Picture1(2)->isHidden());
        QCOMPARE(caption(f, "Label17"), QString::fromUtf8("\xC2\xBB ROM.TAG Info"));
    }

    void zipPanel_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("size");
        // The same size in two locales; only the decimal mark changes.
        QTest::newRow("point") << "C"
                               << "3.29MB";
        QTest::newRow("comma") << "de_DE"
                               << "3,29MB";
    }

    void zipPanel()
    {
        QFETCH(QString, locale);
        QFETCH(QString, size);
        QLocale::setDefault(QLocale(locale));
        // 3456789 bytes is about 3.297 times 1048576, written 3.29; big.zip sorts before rom.gb,
        // so index 0 is the archive.
        makeFile(m_home->roms() + "/big.zip", 3456789);
        makeFile(m_home->roms() + "/rom.gb", 32768);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        QCOMPARE(caption(f, "Label10"), QString("big.zip"));
        QCOMPARE(caption(f, "Label14"), QString("big.zip"));
        QCOMPARE(caption(f, "Label8"), size);
        QCOMPARE(caption(f, "Label20"), size);
        QCOMPARE(caption(f, "Label17"), QString::fromUtf8("\xC2\xBB ZIP Info"));
        // An archive enables Zipper and disables the ID3 and edit tabs; selecting the ROM reverses
        // all three.
        QVERIFY(f->button("Zipper")->isEnabled());
        QVERIFY(!f->button("ID3_Menu")->isEnabled());
        QVERIFY(!f->button("Edit_Menu")->isEnabled());
        QVERIFY(!f->Picture1(2)->isHidden());

        f->Games()->setListIndex(1);
        QVERIFY(f->Picture1(2)->isHidden());
        QVERIFY(!f->button("Zipper")->isEnabled());
        QVERIFY(f->button("ID3_Menu")->isEnabled());
        QVERIFY(f->button("Edit_Menu")->isEnabled());
        QCOMPARE(caption(f, "Label41"), QString("#2/2"));
    }

    void zipPanelCoversTheOtherPanels()
    {
        makeFile(m_home->roms() + "/a.gb", 32768);
        makeFile(m_home->roms() + "/b.zip", 1000);
        MainFrm *f = MainFrm::instance();
        const QRect panel = f->Picture1(2)->geometry();
        // Whichever panel lies under it, the ZIP panel looks the same.
        QImage shown[2];
        // Each pass opens one tab under a plain ROM, then selects the archive and grabs the
        // panel's area; shown[0] is taken over ID3_Menu's panel and shown[1] over Edit_Menu's.
        for (const char *tab : {"ID3_Menu", "Edit_Menu"}) {
            f->Games()->setListIndex(0);
            QTest::mouseClick(f->button(tab), Qt::LeftButton);
            f->Games()->setListIndex(1);
            QVERIFY(!f->Picture1(2)->isHidden());
            shown[tab[0] == 'E'] = f->grab(panel).toImage();
        }
        // Picture1(1) is still not hidden beneath the ZIP panel, so equal grabs mean the ZIP panel
        // covers it.
        QVERIFY(!f->Picture1(1)->isHidden());
        QCOMPARE(shown[1], shown[0]);
    }

    void emptyLibrary()
    {
        MainFrm *w = MainFrm::instance();
        // No files: the counter reads 0000, the position #0/0, and the tag panel shows its no-data
        // texts.
        QCOMPARE(caption(w, "TotalRom"), QString("0000"));
        QCOMPARE(caption(w, "Label41"), QString("#0/0"));
        QCOMPARE(w->Games()->listIndex(), -1);
        QCOMPARE(w->ListView1()->count(), 0);
        QCOMPARE(caption(w, "GameTitle"), LangText("globals", "nodisp"));
        QCOMPARE(caption(w, "GameInfo"), LangText("globals", "na"));
        int assistantAsked = 0;
        // Counts only requests for the assistant owned by this window.
        WindowHub::setHook([&assistantAsked, w](FormId id, QWidget *owner) {
            assistantAsked += id == FormId::Assistant && owner == w;
            return true;
        });
        // A refresh of an empty library must not ask, so the single request counted below comes
        // from Form_Load.
        w->Refresh_Click();
        QCOMPARE(w->Games()->listIndex(), -1);
        // Every load of an empty library asks for the assistant.
        w->Form_Load();
        WindowHub::setHook({});
        QCOMPARE(assistantAsked, 1);
        // Play with nothing selected does nothing.
        const QString emuDir = writeEmulator(*m_home);
        w->Refresh_Click();
        w->Label15_Click();
        QVERIFY(!QFile::exists(emuDir + "/args.txt"));
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void tenThousandFilesPageToTheEnd()
    {
        // Five-digit names keep name order equal to number order, so row 10000 is g09999.
        for (int i = 0; i < 10000; ++i)
            makeFile(m_home->roms() + QStringLiteral("/g%1.gb").arg(i, 5, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        // Past four digits the counter reads +9999.
        QCOMPARE(caption(f, "TotalRom"), QString("+9999"));
        QCOMPARE(f->label("TotalRom")->ForeColor(), quint32(0xFFFF));
        QCOMPARE(f->ListView1()->count(), 10000);
        // Each row is 33 pixels high: 10000 × 33 = 330000.
        QCOMPARE(f->ListView1()->height(), 330000);
        // The last page, rows 9991 to 10000, lies 999 pages down; the extra presses show that
        // paging stops there.
        for (int i = 0; i < 1005; ++i)
            f->skinButton15_MouseDown();
        // The last rows are reachable: the last one lies inside the clip box.
        const QPoint last =
            rowsView(f->ListView1())->viewport()->mapTo(f->Picture2(), rowRect(f->ListView1(), 10000).topLeft());
        QVERIFY2(last.y() >= 0 && last.y() < f->Picture2()->height(), qPrintable(QString::number(last.y())));
        QCOMPARE(f->ListView1()->text(10000), QString("g09999"));
        QCOMPARE(f->Games()->gameOfRow(10000), 9999);
    }

    // The position counter at the last of a million games shows every character,
    // and so does its shadow.
    void positionCounterShowsWhole()
    {
        makeFile(m_home->roms() + "/a.gb", 0);
        MainFrm *f = MainFrm::instance();
        for (CaptionLabel *l : {f->label("Label41"), f->shadowOf("Label41")}) {
            QVERIFY(l);
            l->setCaption(QStringLiteral("#1000000/1000000"));
            const QImage shot = l->grab().toImage();
            // The caption is set to the right: its first column shows ink only when it is cut off there.
            int inkAtLeft = 0;
            // Column 0 is scanned for opaque, light pixels; any would mean the start of the text
            // is clipped.
            for (int y = 0; y < shot.height(); ++y)
                inkAtLeft += qAlpha(shot.pixel(0, y)) > 0 && qGray(shot.pixel(0, y)) > 100;
            QCOMPARE(inkAtLeft, 0);
            int ink = 0;
            // The whole label must hold some ink, so an empty grab cannot pass.
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    ink += qAlpha(shot.pixel(x, y)) > 0;
            QVERIFY(ink > 0);
        }
    }

    void pagingByTenRows()
    {
        for (int i = 1; i <= 25; ++i)
            makeFile(m_home->roms() + QStringLiteral("/r%1.gba").arg(i, 2, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        skinButton *down = f->button("skinButton15");
        skinButton *up = f->button("skinButton14");
        // The list's top sits at 1 in its clip box; a page of ten 33-pixel rows moves it by 330.
        QCOMPARE(f->ListView1()->y(), 1);
        // Paging moves the list only: the selected game stays the one marked.
        clickRow(f->ListView1(), 3);
        const auto selectionKept = [f] { return f->Games()->listIndex() == 2 && f->ListView1()->selectedRow() == 3; };
        QVERIFY(selectionKept());
        QTest::mousePress(down, Qt::LeftButton);
        QTest::mouseRelease(down, Qt::LeftButton);
        // 1 − 330 = −329; a second page gives −659, the page starting at row 21, and with 25 rows
        // a further press leaves it there.
        QCOMPARE(f->ListView1()->y(), -329);
        QTest::mousePress(down, Qt::LeftButton);
        QTest::mouseRelease(down, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), -659);
        // Calling the MouseDown handler directly behaves as a press.
        f->skinButton15_MouseDown();
        QCOMPARE(f->ListView1()->y(), -659);
        QVERIFY(selectionKept());
        // Rows 21 to 25 are the ones inside the clip box.
        for (int row : {20, 21, 25}) {
            const QPoint top =
                rowsView(f->ListView1())->viewport()->mapTo(f->Picture2(), rowRect(f->ListView1(), row).topLeft());
            // At top −659, row 21 starts at −659 + 33 × 20 = 1 and row 20 at −32.
            QCOMPARE(top.y() >= 0, row >= 21);
        }
        // Up pages back one page per click and stops at 1.
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), -329);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), 1);
        f->skinButton14_Click();
        QCOMPARE(f->ListView1()->y(), 1);
        QVERIFY(selectionKept());
    }

    void markedRowStaysInView_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("row"); // the row marked afterwards; 0 for the one pressed
        // Down from row 10 goes to 11 on the second page; Page Down from row 2 marks 11, the first
        // row of the next page; End marks 25.
        QTest::newRow("drag below the list") << "drag" << 0;
        QTest::newRow("Down past row 10") << "down" << 11;
        QTest::newRow("End") << "end" << 25;
        QTest::newRow("Page Down") << "pagedown" << 11;
        QTest::newRow("Home") << "home" << 1;
    }

    // However the mark moves, the list shows it, and Delete removes the game
    // the user sees marked.
    void markedRowStaysInView()
    {
        QFETCH(QString, route);
        QFETCH(int, row);
        for (int i = 1; i <= 25; ++i)
            makeFile(m_home->roms() + QStringLiteral("/r%1.gba").arg(i, 2, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        ListView *list = f->ListView1();
        QAbstractItemView *rows = rowsView(list);
        const auto centre = [list](int r) { return rowRect(list, r).center(); };
        if (route == u"drag") {
            // The press marks row 2; the drag then moves the mark through rows 5, 10 and 13.
            QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, centre(2));
            // Below the clip box, where row 13 lies unseen.
            for (int r : {5, 10, 13}) {
                // Each move carries the held left button in its button state and is sent straight
                // to the viewport.
                QMouseEvent drag(QEvent::MouseMove, centre(r), rows->viewport()->mapToGlobal(centre(r)), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(rows->viewport(), &drag);
            }
            QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, centre(13));
        } else if (route == u"down") {
            clickRow(list, 10);
            QTest::keyClick(rows, Qt::Key_Down);
        } else {
            clickRow(list, 2);
            const Qt::Key key = route == u"end" ? Qt::Key_End : route == u"pagedown" ? Qt::Key_PageDown : Qt::Key_Home;
            // Home is pressed from the end, so the mark has to move back to row 1.
            if (key == Qt::Key_Home)
                QTest::keyClick(rows, Qt::Key_End);
            QTest::keyClick(rows, key);
        }
        const int marked = list->selectedRow();
        QVERIFY(marked > 0);
        if (row > 0)
            QCOMPARE(marked, row);
        QCOMPARE(f->Games()->listIndex(), marked - 1);
        QCOMPARE(caption(f, "Label41"), QStringLiteral("#%1/25").arg(marked));
        // The list's top is that of the marked row's page of ten.
        QCOMPARE(list->y(), 1 - 330 * ((marked - 1) / 10));
        const QRect shown(rows->viewport()->mapTo(f->Picture2(), rowRect(list, marked).topLeft()),
                          rowRect(list, marked).size());
        QVERIFY2(shown.top() >= 0 && shown.top() < f->Picture2()->height(), qPrintable(QString::number(shown.top())));

        // The game shown marked must be the selected file.
        const QString name = f->Games()->fileName();
        QCOMPARE(list->text(marked) + QStringLiteral(".gba"), name);
        // The delete question is answered Yes in advance; Edit_Menu opens the tab holding
        // SkinButton9, the delete button.
        m_msgs->queueAnswer(MsgBox::AnswerYes);
        QTest::mouseClick(f->button("Edit_Menu"), Qt::LeftButton);
        QTest::mouseClick(f->button("SkinButton9"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_home->roms() + u'/' + name));
        // 25 files less the deleted one.
        QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files).size(), 24);
    }

    // Page Up and Page Down move one page of ten, as the paging buttons do,
    // and mark the first row of the page they show.
    void pageKeysMoveOnePage()
    {
        for (int i = 1; i <= 25; ++i)
            makeFile(m_home->roms() + QStringLiteral("/r%1.gba").arg(i, 2, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        QAbstractItemView *rows = rowsView(f->ListView1());
        clickRow(f->ListView1(), 3);
        // Each step gives the key, then the expected list top and marked row; the third key in
        // each direction shows that paging stops at the ends.
        const std::pair<Qt::Key, std::pair<int, int>> steps[] = {
            {Qt::Key_PageDown, {-329, 11}}, {Qt::Key_PageDown, {-659, 21}}, {Qt::Key_PageDown, {-659, 21}},
            {Qt::Key_PageUp, {-329, 11}},   {Qt::Key_PageUp, {1, 1}},       {Qt::Key_PageUp, {1, 1}},
        };
        for (const auto &[key, expected] : steps) {
            QTest::keyClick(rows, key);
            QCOMPARE(f->ListView1()->y(), expected.first);
            QCOMPARE(f->ListView1()->selectedRow(), expected.second);
            QCOMPARE(f->Games()->listIndex(), expected.second - 1);
        }
        // The paging buttons still move the list only.
        QTest::mouseClick(f->button("skinButton15"), Qt::LeftButton);
        // Paged to −329 while the mark stays on row 1.
        QCOMPARE(f->ListView1()->y(), -329);
        QCOMPARE(f->ListView1()->selectedRow(), 1);
    }

    // A list taller than a widget may be pages, marks and draws as one that fits:
    // the widget's limit is lowered so that 25 rows pass it.
    void pagingPastTheWidgetLimit()
    {
        for (int i = 1; i <= 25; ++i)
            makeFile(m_home->roms() + QStringLiteral("/r%1.gba").arg(i, 2, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        ListView *list = f->ListView1();
        // 12 rows of 33 make 396 pixels, less than the 25 × 33 = 825 the rows lay out to.
        list->setHeightLimit(12 * 33);
        QCOMPARE(list->laidOutHeight(), 825);
        QVERIFY(list->height() <= 12 * 33);
        QAbstractItemView *rows = rowsView(list);
        // The marked row stands inside the clip box, at its place on the page of ten, and
        // inside the widget, where it is drawn.
        const auto markedShown = [&](int top) {
            const int marked = list->selectedRow();
            const QPoint at = rows->viewport()->mapTo(f->Picture2(), rowRect(list, marked).topLeft());
            // Checks the list top, the row's place as top + 33 per row above it, that the viewport
            // draws the whole row, and that the selection and the file name agree.
            return list->top() == top && at.y() == top + 33 * (marked - 1) &&
                   rows->viewport()->rect().contains(rowRect(list, marked)) && f->Games()->listIndex() == marked - 1 &&
                   list->text(marked) + ".gba" == f->Games()->fileName();
        };
        clickRow(list, 3);
        QVERIFY(markedShown(1));
        // End marks row 25 on the third page (top −659); Page Up then marks 11 at −329, and Page
        // Down 21 again.
        QTest::keyClick(rows, Qt::Key_End);
        QCOMPARE(list->selectedRow(), 25);
        QVERIFY(markedShown(-659));
        QCOMPARE(caption(f, "Label41"), QString("#25/25"));
        QTest::keyClick(rows, Qt::Key_PageUp);
        QCOMPARE(list->selectedRow(), 11);
        QVERIFY(markedShown(-329));
        QTest::keyClick(rows, Qt::Key_PageDown);
        QCOMPARE(list->selectedRow(), 21);
        QVERIFY(markedShown(-659));
        // The paging buttons move the rows only, and stop at either end.
        QTest::mouseClick(f->button("skinButton14"), Qt::LeftButton);
        QTest::mouseClick(f->button("skinButton14"), Qt::LeftButton);
        QTest::mouseClick(f->button("skinButton14"), Qt::LeftButton);
        // From the third page two presses reach the top and the third stays there; rows 1 to 10
        // are shown while the mark stays on row 21.
        QCOMPARE(list->top(), 1);
        QCOMPARE(rows->viewport()->mapTo(f->Picture2(), rowRect(list, 1).topLeft()).y(), 1);
        QVERIFY(rows->viewport()->rect().contains(rowRect(list, 10)));
        QCOMPARE(list->selectedRow(), 21);
        QTest::keyClick(rows, Qt::Key_Home);
        QVERIFY(markedShown(1));
    }

    void emulatorListFile()
    {
        // Name, path and one extra field separated by #; the path is read relative to emuladores
        // with backslashes turned into slashes, and the extra field does not change it.
        m_home->writeFile("emuladores/emus.dat", "Emu#\\bin\\emu.exe#x\r\n");
        MainFrm::instance();
        QCOMPARE(Program::EmulatorPath, m_home->path() + "/emuladores/bin/emu.exe");
    }

    void loadTextsTooltipsAndShadows()
    {
        makeFile(m_home->roms() + "/a.gb", 4096);
        MainFrm *f = MainFrm::instance();
        // Texts come from the eng language file, Label38 repeats Label13, and Label1 adds the
        // program's title prefix.
        QCOMPARE(caption(f, "Label13"), QString::fromUtf8("\xC2\xBB ") + LangText("MainMenu", "gamelist"));
        QCOMPARE(caption(f, "Label38"), caption(f, "Label13"));
        QCOMPARE(caption(f, "Label1"), Program::TitlePrefix + LangText("MainMenu", "maintitle"));
        QCOMPARE(caption(f, "Label16"), LangText("MainMenu", "totalrom"));
        QCOMPARE(caption(f, "Label46"), LangText("MainMenu", "edittag"));
        QCOMPARE(f->button("SkinButton16")->Caption(), LangText("MainMenu", "loadrom"));
        QCOMPARE(f->button("SkinButton9")->Caption(), LangText("MainMenu", "delrom"));
        QCOMPARE(caption(f, "Label17"), QString::fromUtf8("\xC2\xBB ROM.TAG Info"));
        QCOMPARE(f->button("ID3_Menu")->ForeColor(), quint32(0xC000));
        // These tooltips are compared with fixed texts while the language is eng, so they do not
        // come from the language file.
        const QList<QPair<QString, QString>> tips = {
            {"skinButton1", "!"},
            {"SkinButton2", "Minimizar"},
            {"Refresh", "Refresh"},
            {"Searcher", QString::fromUtf8("B\xC3\xBAsqueda Avanzada")},
            {"Zipper", "Navegador .ZIP"},
            {"SkinButton12", "Cambiar a MiniRix"},
            {"SkinButton3", "OnLine DataBase"},
            {"SkinButton4", QString::fromUtf8("Galer\xC3\xAD"
                                              "a de Im\xC3\xA1genes")},
            {"SkinButton5", "Acerca de..."},
            {"SkinButton6", "Buscar ROMs"},
            {"SkinButton7", "WebList"},
            {"SkinButton8", QString::fromUtf8("Configuraci\xC3\xB3n")},
        };
        for (const auto &[name, tip] : tips)
            QCOMPARE(f->button(name)->toolTip(), tip);
        QVERIFY(f->URL_Linker());
        // The same 478 by 504 size that the clamp test in tst_mainbuttons uses.
        QCOMPARE(f->size(), QSize(478, 504));
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        // The selection is no widget; the hidden file list that reads the folder lies outside.
        const QList<FileListBox *> lists = f->findChildren<FileListBox *>();
        QCOMPARE(lists.size(), 1);
        QVERIFY(!lists.first()->geometry().intersects(f->rect()));
        // Label15, whose click handler plays the selected game, also lies outside the window.
        QVERIFY(!f->label("Label15")->geometry().intersects(f->rect()));
    }

    // Tag texts longer than the panel end in "..." on the panel and its shadow;
    // the mini window still reads the whole title.
    void longTagTextsEndInAnEllipsis()
    {
        const QString title = QStringLiteral("The Legend of Zelda: Link's Awakening DX");
        const QString company = QStringLiteral("Nintendo Research & Development 1 (EAD)");
        QFile rom(m_home->roms() + "/zelda.gbc");
        QVERIFY(rom.open(QIODevice::WriteOnly));
        // 4096 bytes of filler, then the tag line built by Fixtures::tagLine; the title and
        // company are longer than the panel.
        rom.write(QByteArray(4096, 'x') + Fixtures::tagLine(company, title, "14/12/1998", "Wind fish", 4096));
        rom.close();
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        // The label holds the whole title; only its drawing is shortened.
        QCOMPARE(caption(f, "GameTitle"), title);
        for (const char *name : {"GameTitle", "GameAutor", "Label35"})
            QVERIFY2(drawsShortened(f->label(QLatin1String(name))), name);
    }

    void trayIcon_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tray");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        // Unset values give 0.dat and a shown icon; Tray accepts 0, 1, true and False.
        QTest::newRow("defaults") << QString() << QString() << "0.dat" << true;
        QTest::newRow("hidden") << "3"
                                << "0"
                                << "3.dat" << false;
        QTest::newRow("word true") << "6"
                                   << "true"
                                   << "6.dat" << true;
        // Outside 0 to 6, or no number: colour 0, never a path from an unchecked value.
        QTest::newRow("out of range") << "9"
                                      << "False"
                                      << "0.dat" << false;
        QTest::newRow("path in the value") << "../../x"
                                           << "1"
                                           << "0.dat" << true;
    }

    void trayIcon()
    {
        QFETCH(QString, icon);
        QFETCH(QString, tray);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        if (!icon.isNull())
            Settings::setValue("Icon", icon);
        if (!tray.isNull())
            Settings::setValue("Tray", tray);
        MainFrm *f = MainFrm::instance();
        // The icon file is data/tray/<n>.dat under the home, n taken from Icon.
        QCOMPARE(f->TrayIcon1()->iconFile(), m_home->path() + "/data/tray/" + file);
        QCOMPARE(f->TrayIcon1()->isShown(), shown);
        // A Tray value that is no Boolean leaves the flag as it was.
        Settings::setValue("Tray", "perhaps");
        // Form_Load reads the settings again.
        f->Form_Load();
        QCOMPARE(f->TrayIcon1()->isShown(), shown);
    }

    void shippedTrayIconsAreImages()
    {
        // Each of the seven colours 0 to 6 ships as a loadable image despite its .dat ending.
        for (int i = 0; i < 7; ++i) {
            const QImage img(m_home->path() + QStringLiteral("/data/tray/%1.dat").arg(i));
            QVERIFY2(!img.isNull(), qPrintable(QString::number(i)));
        }
    }

    void bannerFromTheProductServer()
    {
        // A GIF body served under the .swf name; the movie plays it and reports its four frames.
        QFile gif(QStringLiteral(KESTRIX_SOURCE_DIR "/tests/library/data/banner.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        const QByteArray body = gif.readAll();
        TestHttpServer server;
        server.setAnswer("/banner.swf", {200, body});
        // The trailing slash on the setting still yields a single slash before banner.swf.
        Settings::setValue("ProductServer", server.baseUrl() + "/");
        MainFrm *f = MainFrm::instance();
        QVERIFY(f->isVisible());
        QCOMPARE(f->ShockwaveFlash1()->movieAddress(), server.baseUrl() + "/banner.swf");
        QTRY_VERIFY(f->ShockwaveFlash1()->isPlaying());
        QCOMPARE(f->ShockwaveFlash1()->frameCount(), 4);
        QCOMPARE(server.requests(), QStringList{"/banner.swf"});
        // Loading again does not fetch again.
        f->Form_Load();
        // A request made after the load step reaches the server after any the load step made.
        QNetworkAccessManager probe;
        std::unique_ptr<QNetworkReply> probed(probe.get(QNetworkRequest(QUrl(server.baseUrl() + "/probe"))));
        QTRY_VERIFY(server.requests().contains("/probe"));
        // Only the first load's request reached the server.
        QCOMPARE(server.requests().count("/banner.swf"), 1);
    }

    void bannerServerDownChangesNothing()
    {
        makeFile(m_home->roms() + "/a.gb", 4096);
        MainFrm *f = MainFrm::instance();
        // loaded reports false for a failed fetch; the movie does not play and no message box
        // appears.
        QSignalSpy loaded(f->ShockwaveFlash1(), &FlashMovie::loaded);
        f->ShockwaveFlash1()->setMovie(kNoServer + "/banner.swf");
        f->ShockwaveFlash1()->play();
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(!f->ShockwaveFlash1()->isPlaying());
        // The list still works after the banner has failed.
        clickRow(f->ListView1(), 1);
        QCOMPARE(caption(f, "Label41"), QString("#1/1"));
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void focusRunsTheLoadStepAgain()
    {
        for (const char *n : {"a.gb", "b.gb", "c.gb"})
            makeFile(m_home->roms() + u'/' + QLatin1String(n), 0);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(2);
        // A click on the skin between the list and the panels takes no focus and reloads nothing.
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(244, 300));
        QCOMPARE(f->Games()->listIndex(), 2);
        // A new file shows only after a load step.
        makeFile(m_home->roms() + "/d.gb", 0);
        // FocusIn runs the load step: the list is read again with d.gb, and the selection goes
        // back to the first game, #1/4.
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(f, &in);
        QCOMPARE(f->ListView1()->count(), 4);
        QCOMPARE(f->Games()->listIndex(), 0);
        QCOMPARE(caption(f, "Label41"), QString("#1/4"));
        QCOMPARE(f->ListView1()->selectedRow(), 1);
    }

    // While the exit question is open the disabled window takes no input and
    // reloads nothing, so the selection and typed edits stay.
    void disabledWindowRunsNoLoadStep()
    {
        for (const char *n : {"a.gb", "b.gb", "c.gb"})
            makeFile(m_home->roms() + u'/' + QLatin1String(n), 0);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(2);
        // Disabled as the exit question leaves it; activation and a click must not reload, so
        // index 2 stays.
        f->setEnabled(false);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(f, &activate);
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(244, 300));
        QCOMPARE(f->Games()->listIndex(), 2);
        f->setEnabled(true);
    }

    void playHandsTheRomToTheEmulator()
    {
        const QString emuDir = writeEmulator(*m_home);
        // Blank and quotes in the name: the emulator must receive the whole path as one argument.
        makeFile(m_home->roms() + "/My Game \"1\".gba", 32768);
        MainFrm *f = MainFrm::instance();
        // The blank in the folder name survives into EmulatorPath.
        QCOMPARE(Program::EmulatorPath, emuDir + "/emu.sh");
        clickRow(f->ListView1(), 1);
        const PlayRun run = play(f, emuDir);
        QVERIFY(run.ran);
        QCOMPARE(run.args, QStringList{m_home->roms() + "/My Game \"1\".gba"});
        // Minimised while the emulator runs and restored once it ends, with no message box.
        QVERIFY(run.minimisedDuring);
        QVERIFY(!f->isMinimized());
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void doubleClickOnARowPlays()
    {
        const QString emuDir = writeEmulator(*m_home);
        makeFile(m_home->roms() + "/a.gb", 4096);
        makeFile(m_home->roms() + "/b.gb", 4096);
        MainFrm *f = MainFrm::instance();
        doubleClickRow(f->ListView1(), 2);
        // The double click starts the emulator; QTRY waits for its record.
        QTRY_VERIFY(QFile::exists(emuDir + "/args.txt"));
        QCOMPARE(Fixtures::recordedArguments(emuDir), QStringList{m_home->roms() + "/b.gb"});
    }

    void zipPlay_data()
    {
        // With zip set to 1, Play clicks Zipper to open the ZIP browser instead of the emulator;
        // unset or 0 hands the archive to the emulator.
        QTest::addColumn<QString>("zipSetting");
        QTest::addColumn<bool>("browser");
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
    }

    void zipPlay()
    {
        QFETCH(QString, zipSetting);
        QFETCH(bool, browser);
        if (!zipSetting.isNull())
            Settings::setValue("zip", zipSetting);
        const QString emuDir = writeEmulator(*m_home);
        makeFile(m_home->roms() + "/Game.ZIP", 2000);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        QSignalSpy zipper(f->button("Zipper"), &skinButton::Click);
        const PlayRun run = play(f, emuDir);
        QCOMPARE(zipper.count(), browser ? 1 : 0);
        QCOMPARE(run.ran, !browser);
        if (!browser) {
            QCOMPARE(run.args, QStringList{m_home->roms() + "/Game.ZIP"});
            // Unlike a ROM, an archive handed to the emulator does not minimise the window.
            QVERIFY(!run.minimisedDuring);
        }
    }

    // One row per language, from TestSupport.
    void failedStartIsTold_data() { TestSupport::addLanguageRows(); }

    void failedStartIsTold()
    {
        QFETCH(QByteArray, language);
        TestSupport::useLanguage(language.constData());
        // Names a file that does not exist, so the start fails.
        m_home->writeFile("emuladores/emus.dat", "Gone#\\nothing\\here\r\n");
        makeFile(m_home->roms() + "/a.gba", 4096);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        f->Label15_Click();
        QCOMPARE(m_msgs->shown.size(), 1);
        QVERIFY(m_msgs->shown.first().text.contains(m_home->path() + "/emuladores/nothing/here"));
        // In the language of the program, from its language file.
        const QString said = LangText("Globals", "noemulator");
        QVERIFY(!said.isEmpty());
        // The text is the noemulator message, a blank line, then the full path that was tried.
        QCOMPARE(m_msgs->shown.first().text, said + "\n\n" + m_home->path() + "/emuladores/nothing/here");
        QCOMPARE(m_msgs->shown.first().title, Program::TitlePrefix + LangText("Globals", "emulator"));
        QVERIFY(!f->isMinimized());
    }

    // The list is read again at start, on refresh and after a delete (on a
    // fresh window): the same names are told once a run, a new one again.
    void namesThatAreNoValidTextAreToldOnceARun()
    {
        // Creates a file whose name bytes are not valid text, through the system call, so the
        // bytes reach the file system as given.
        const auto makeRaw = [this](const QByteArray &name) {
            const int fd =
                ::open((QFile::encodeName(m_home->roms()) + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        };
        const QString unlisted = LangText("MainMenu", "unlisted");
        // Collects boxes whose text ends with the part of unlisted after its %1 placeholder, so
        // only the unlisted-names message counts, whatever number it names.
        const auto told = [&] {
            QStringList out;
            for (const MsgBoxRecorder::Shown &s : m_msgs->shown)
                if (s.text.endsWith(unlisted.section("%1", 1)))
                    out << s.text;
            return out;
        };
        makeFile(m_home->roms() + "/a.gba", 4096);
        makeFile(m_home->roms() + "/b.gba", 4096);
        makeRaw("b\xff.gb");
        makeRaw("c\xfe.gbc");
        MainFrm *f = MainFrm::instance();
        QCOMPARE(f->Games()->listCount(), 2);
        // Two such names give one box counting 2.
        QVERIFY(unlisted.arg(2).startsWith("2 file(s)"));
        QCOMPARE(told(), QStringList{unlisted.arg(2)});
        QCOMPARE(m_msgs->shown.last().title, Program::TitlePrefix + LangText("MainMenu", "gamelist"));

        // Refresh, load and refresh again read the same two names: no new box.
        f->Refresh_Click();
        f->Form_Load();
        f->Refresh_Click();
        QCOMPARE(told().size(), 1);

        // Deleting the selected game destroys this window, which QPointer shows by turning null;
        // instance() then gives a new window that lists only b.gba.
        QPointer<MainFrm> before = f;
        f->Games()->setListIndex(0);
        m_msgs->queueAnswer(MsgBox::AnswerYes);
        QTest::mouseClick(f->button("SkinButton9"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_home->roms() + "/a.gba"));
        QTRY_VERIFY(!before);
        f = MainFrm::instance();
        QCOMPARE(f->Games()->listCount(), 1);
        // The new window reads the same two names and tells nothing more.
        QCOMPARE(told().size(), 1);

        // One of them gone: still nothing new to tell.
        QCOMPARE(::unlink((QFile::encodeName(m_home->roms()) + "/b\xff.gb").constData()), 0);
        f->Refresh_Click();
        QCOMPARE(told().size(), 1);

        // The new name makes two unreadable names again, a set not told before, so a second box
        // counts 2; another refresh adds none.
        makeRaw("d\xfd.gb");
        f->Refresh_Click();
        QCOMPARE(told(), (QStringList{unlisted.arg(2), unlisted.arg(2)}));
        f->Refresh_Click();
        QCOMPARE(told().size(), 2);
    }

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
};

KESTRIX_TEST_MAIN(MainFrmTest)
#include "tst_mainfrm.moc"
