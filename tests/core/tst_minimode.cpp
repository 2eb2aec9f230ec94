/*
 * Checks the pure helpers behind the mini-mode window and the jump-to-game search. MiniMode turns
 * a title into scrolling text, names a file's format, prints sizes and numbers, snaps the window
 * to the screen's edges and picks its place. GameJump parses a typed row number, tests for an
 * empty name and finds the list top that shows a row. The page-top tests tie GameJump::pageTop to
 * GameList::pageDown, so a jump lands on the same page as the paging buttons.
 */
#include "TestSupport.h"

#include "core/GameJump.h"
#include "core/MiniMode.h"

// The rules of the mini-mode window and of the jump-to-game search.
class MiniModeTest : public QObject
{
    Q_OBJECT

private slots:
    void scrollText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A separator of five characters is added after the title, as the lengths below bear out.
        const QString sep = QString::fromUtf8(" \xC2\xB7\xC2\xB7\xC2\xB7 ");
        QTest::newRow("capitals") << "Puzzle.zip"
                                  << "PUZZLE.ZIP" + sep;
        QTest::newRow("accents") << QString::fromUtf8("Pok\xC3\xA9mon") << QString::fromUtf8("POK\xC3\x89MON") + sep;
        // An empty title gives empty text, with no separator.
        QTest::newRow("empty") << ""
                               << "";
    }

    void scrollText()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QCOMPARE(MiniMode::scrollText(title), text);
    }

    void rotationScrollsLongTitlesOnly()
    {
        const QString sep = MiniMode::separator();
        // 17 characters: one step per tick, back at the start after 22.
        QString text = MiniMode::scrollText("abcdefghijklmnopq");
        // 17 title characters plus the 5-character separator make 22, one more than the 21 that
        // visiblePart shows, so the text rotates one character per call.
        QCOMPARE(text.size(), 22);
        text = MiniMode::rotate(text);
        QCOMPARE(MiniMode::visiblePart(text), "BCDEFGHIJKLMNOPQ" + sep);
        for (int i = 1; i < 22; ++i)
            text = MiniMode::rotate(text);
        QCOMPARE(text, MiniMode::scrollText("abcdefghijklmnopq"));
        // 16 characters fill the label exactly and stand still.
        const QString still = MiniMode::scrollText("abcdefghijklmnop");
        // 16 characters plus the separator fill all 21 places, so rotate returns the text
        // unchanged.
        QCOMPARE(still.size(), 21);
        QCOMPARE(MiniMode::rotate(still), still);
    }

    void format_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::newRow("gb") << "game.gb"
                            << "GB Classic";
        QTest::newRow("gba") << "game.gba"
                             << "GB Advance";
        QTest::newRow("agb") << "game.agb"
                             << "GB Advance";
        QTest::newRow("gbc") << "game.gbc"
                             << "GB Color";
        QTest::newRow("cgb") << "game.cgb"
                             << "GB Color";
        QTest::newRow("zip") << "Puzzle.zip"
                             << "ZIP File";
        QTest::newRow("capitals") << "GAME.GBA"
                                  << "GB Advance";
        // As in the game list, the part between the first and second dot decides the format, not
        // the trailing zip.
        QTest::newRow("second dot") << "name.gba.zip"
                                    << "GB Advance";
        // With no file size to go by, a .bin name is named GB Advance.
        QTest::newRow("bin") << "name.bin.gb"
                             << "GB Advance";
        QTest::newRow("unknown") << "notes.txt"
                                 << "";
        QTest::newRow("no dot") << "game"
                                << "";
        QTest::newRow("none") << ""
                              << "";
    }

    void format()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        QCOMPARE(MiniMode::formatName(file), format);
    }

    void sizeAndNumber()
    {
        // Sizes are whole kilobytes of 1024 bytes, cut down: 1500000 / 1024 = 1464.8 gives 1464,
        // and 1023 gives 0.
        QCOMPARE(MiniMode::sizeText(1048576), QString("1024 KB"));
        QCOMPARE(MiniMode::sizeText(1500000), QString("1464 KB"));
        QCOMPARE(MiniMode::sizeText(1023), QString("0 KB"));
        QCOMPARE(MiniMode::numberText(1), QString("#0001"));
        QCOMPARE(MiniMode::numberText(42), QString("#0042"));
        QCOMPARE(MiniMode::numberText(9999), QString("#9999"));
        // Past four digits the '#' is dropped, and 0 gives empty text.
        QCOMPARE(MiniMode::numberText(10000), QString("10000"));
        QCOMPARE(MiniMode::numberText(0), QString());
    }

    void snap_data()
    {
        // A 300 x 23 window (or 300 x 134 expanded) on an 800 x 600 screen at
        // 100, 50: 13 pixels are 195 twips and snap, 14 are 210 and stay. A top
        // within 400 twips (26.7 pixels) of the bottom goes to 800 twips (53.3
        // pixels) above it, unless the window would then reach below the screen.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("to");
        // Offsets are relative to the screen's top-left corner, so the screen at 100, 50 also
        // tests that the offset is added back.
        const auto rows = [](const QRect &screen, const char *name, int x, int y, int h, int toX, int toY) {
            QTest::newRow(name) << screen << QRect(screen.topLeft() + QPoint(x, y), QSize(300, h))
                                << screen.topLeft() + QPoint(toX, toY);
        };
        const QRect small(100, 50, 800, 600);
        rows(small, "left 13", 13, 100, 23, 0, 100);
        rows(small, "left 14", 14, 100, 23, 14, 100);
        rows(small, "left past edge", -40, 100, 23, 0, 100);
        // The window's right edge is 800 - 487 - 300 = 13 pixels from the screen's, so it moves to
        // x = 500.
        rows(small, "right 13", 487, 100, 23, 500, 100);
        rows(small, "right 14", 486, 100, 23, 486, 100);
        rows(small, "top 13", 200, 13, 23, 200, 0);
        rows(small, "top 14", 200, 14, 23, 200, 14);
        rows(small, "bottom 13 stays", 200, 564, 23, 200, 564);
        rows(small, "top 27 above the bottom stays", 200, 573, 23, 200, 573);
        // 600 - 574 = 26 pixels are under 26.7, so the top goes to 600 - 53.3 = 546.7, rounded to
        // 547; at 573 the gap is 27 and nothing moves.
        rows(small, "top 26 above the bottom goes up", 200, 574, 23, 200, 547);
        rows(small, "collapsed below the screen goes up", 200, 590, 23, 200, 547);
        rows(small, "expanded, bottom 13 stays", 200, 453, 134, 200, 453);
        // Expanded, 547 + 134 would pass 600, so the window instead sits on the bottom at 600 -
        // 134 = 466.
        rows(small, "expanded, hanging below", 200, 500, 134, 200, 466);
        rows(small, "expanded, top near the bottom", 200, 590, 134, 200, 466);
        rows(small, "corner", 3, 580, 23, 0, 547);
        const QRect large(0, 0, 1024, 768);
        rows(large, "1024 x 768, top 740 stays", 300, 740, 23, 300, 740);
        rows(large, "1024 x 768, top 760 goes to 714.7", 300, 760, 23, 300, 715);
        // 768 - 760 = 8 pixels is near the bottom; 715 + 134 would pass 768, so the expanded
        // window sits at 768 - 134 = 634.
        rows(large, "1024 x 768, expanded top 760 sits on the bottom", 300, 760, 134, 300, 634);
    }

    void snap()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, window);
        QFETCH(QPoint, to);
        QCOMPARE(MiniMode::snapped(window, screen), to);
    }

    void placement()
    {
        const QRect screen(0, 0, 1024, 768);
        // The first argument 0 places the window at the screen's top-left, 1 at its top-right
        // (1024 - 300 = 724), and 2 has no place.
        QCOMPARE(MiniMode::placement(0, QSize(300, 23), screen), std::optional<QPoint>(QPoint(0, 0)));
        QCOMPARE(MiniMode::placement(1, QSize(300, 23), screen), std::optional<QPoint>(QPoint(724, 0)));
        QVERIFY(!MiniMode::placement(2, QSize(300, 23), screen));
    }

    void pageTop_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");
        // As the paging buttons show them: from top 1, one clip box per page.
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("11") << 11 << -329;
        QTest::newRow("20") << 20 << -329;
        QTest::newRow("25") << 25 << -659;
        // Row 100 is on the tenth page: (100 - 1) / 10 = 9 whole pages of 330 pixels above it.
        QTest::newRow("100") << 100 << 1 - 9 * 330;
        QTest::newRow("1000") << 1000 << 1 - 99 * 330;
        // 10001 rows go past the 10000 used in the paging test and still give the exact page.
        QTest::newRow("10001") << 10001 << 1 - 1000 * 330;
    }

    void pageTop()
    {
        QFETCH(int, row);
        QFETCH(int, top);
        QCOMPARE(GameJump::pageTop(row, 10 * GameList::RowHeight), top);
    }

    // The jump lands on the page the paging buttons reach, whatever the clip
    // box's height: both take the page from it.
    void pageTopIsWherePagingShowsTheRow_data()
    {
        QTest::addColumn<int>("rowsPerPage");
        QTest::newRow("5") << 5;
        QTest::newRow("10") << 10;
        QTest::newRow("15") << 15;
    }

    void pageTopIsWherePagingShowsTheRow()
    {
        QFETCH(int, rowsPerPage);
        const int clip = rowsPerPage * GameList::RowHeight;
        constexpr int Rows = 60;
        for (int row = 1; row <= Rows; ++row) {
            int top = 1;
            // Down until the row's top is inside the clip box (its bottom pixel may not be).
            while (top + (row - 1) * GameList::RowHeight >= clip)
                top = GameList::pageDown(top, Rows * GameList::RowHeight, clip);
            // The loop pages down until the row's top pixel is inside the clip box, and pageTop
            // must reach the same top in one call.
            QCOMPARE(GameJump::pageTop(row, clip), top);
        }
    }

    void numberRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row"); // 0: none
        QTest::newRow("plain") << "11" << 11;
        QTest::newRow("blanks") << " 5 " << 5;
        QTest::newRow("leading zero") << "007" << 7;
        QTest::newRow("last") << "25" << 25;
        QTest::newRow("past end") << "26" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("word") << "five" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge") << "99999999999" << 0;
    }

    void numberRow()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        // With 25 games only whole numbers from 1 to 25 are rows, blanks and leading zeros aside;
        // anything else, including a number too big for an int, gives no row, mapped here to 0.
        QCOMPARE(GameJump::numberRow(text, 25).value_or(0), row);
    }

    void emptyNames()
    {
        QVERIFY(GameJump::nameIsEmpty(""));
        QVERIFY(GameJump::nameIsEmpty(" "));
        // Only an empty name or a single space counts as empty; two spaces do not.
        QVERIFY(!GameJump::nameIsEmpty("  "));
        QVERIFY(!GameJump::nameIsEmpty("g"));
    }
};

KESTRIX_TEST_MAIN(MiniModeTest)
#include "tst_minimode.moc"
