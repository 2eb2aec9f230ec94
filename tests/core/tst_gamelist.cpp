/*
 * Checks the static helpers of GameList that build the game list: the icon and caption picked for
 * a file name, the four-digit counters, the position text, the ZIP size text, the emulator path
 * read from emus.dat, and the page-by-page scrolling of the list. Each test calls the helpers
 * directly, with no window, and data-driven tests share one body per table. Only icons and
 * emulatorLine touch the disk, through a temporary folder or a TestHome.
 */
#include "TestSupport.h"

#include "core/GameList.h"
#include "core/Paths.h"

class GameListTest : public QObject
{
    Q_OBJECT

private slots:
    // Icon numbers by extension: 1 for gba/agb, 2 for gb, 3 for gbc/cgb, 4 for zip and 0 for
    // anything else, with the extension's case ignored.
    void icons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("icon");
        QTest::newRow("gba") << "b.gba" << 0LL << 1;
        QTest::newRow("agb") << "b.agb" << 0LL << 1;
        QTest::newRow("gb") << "a.gb" << 0LL << 2;
        QTest::newRow("gbc") << "a.gbc" << 0LL << 3;
        QTest::newRow("cgb") << "a.cgb" << 0LL << 3;
        QTest::newRow("zip") << "c.zip" << 0LL << 4;
        QTest::newRow("capitals") << "My Game.GBA" << 0LL << 1;
        QTest::newRow("capital zip") << "Game.ZIP" << 0LL << 4;
        // With two dots the gb between them decides, not the trailing zip.
        QTest::newRow("second dot") << "a.gb.zip" << 0LL << 2;
        QTest::newRow("unknown") << "readme.txt" << 0LL << 0;
        QTest::newRow("no dot") << "noext" << 0LL << 0;
        // For a name with a .bin part the file's size on disk picks the icon, so these rows pin
        // sizes on either side of the steps: 1024000 gives 1, 1500000 gives 2, 3000000 gives 3,
        // and both 500000 and 2048000 give 0.
        QTest::newRow("bin exact") << "x.bin.gb" << 1024000LL << 1;
        QTest::newRow("bin mid") << "x.bin.gb" << 1500000LL << 2;
        QTest::newRow("bin big") << "x.bin.gb" << 3000000LL << 3;
        QTest::newRow("bin small") << "x.bin.gb" << 500000LL << 0;
        QTest::newRow("bin at 2048") << "x.BIN.gb" << 2048000LL << 0;
    }

    void icons()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(int, icon);
        QTemporaryDir dir;
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is really created at the row's size, since the helper looks the file up in
        // dir.path() rather than taking a size.
        QVERIFY(f.resize(size));
        f.close();
        const GameList::Row row = GameList::row(name, dir.path());
        QCOMPARE(row.icon, icon);
        QCOMPARE(row.file, name);
    }

    void rowTextIsTheNameBeforeTheDotCutTo30()
    {
        QCOMPARE(GameList::row("My Game.GBA", "/nowhere").text, QString("My Game"));
        // A 40-character name before the dot keeps only its first 30 characters.
        QCOMPARE(GameList::row(QString(40, u'n') + ".gba", "/nowhere").text, QString(30, u'n'));
        // The caption ends at the first dot, so "a.b.gba" shows just "a".
        QCOMPARE(GameList::row("a.b.gba", "/nowhere").text, QString("a"));
        // A backslash is an ordinary character of a file name here, not a folder separator.
        QCOMPARE(GameList::row("AC\\DC.gba", "/nowhere").text, QString("AC\\DC"));
    }

    void counters_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yellow");
        // Counts are padded to four digits.
        QTest::newRow("0") << 0 << "0000" << false;
        QTest::newRow("7") << 7 << "0007" << false;
        QTest::newRow("123") << 123 << "0123" << false;
        QTest::newRow("9999") << 9999 << "9999" << false;
        // From 10000 on, the text is capped at "+9999" and countOverflows reports true.
        QTest::newRow("10000") << 10000 << "+9999" << true;
    }

    void counters()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(bool, yellow);
        QCOMPARE(GameList::countText(count), text);
        QCOMPARE(GameList::countOverflows(count), yellow);
    }

    void position()
    {
        // The index is zero-based and the shown position one-based, so index 2 of 120 prints
        // "#3/120"; no selection (-1) or an empty list both print "#0/0".
        QCOMPARE(GameList::positionText(2, 120), QString("#3/120"));
        QCOMPARE(GameList::positionText(-1, 0), QString("#0/0"));
        QCOMPARE(GameList::positionText(0, 0), QString("#0/0"));
    }

    void zipSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // 3456789 bytes are 3.2966 MB, shown as 3.29 because the digits are cut, not rounded, and
        // the locale supplies the decimal mark.
        QTest::newRow("3456789") << 3456789LL << "C"
                                 << "3.29MB";
        QTest::newRow("comma locale") << 3456789LL << "de_DE"
                                      << "3,29MB";
        QTest::newRow("ten exact") << 10LL * 1024 * 1024 << "C"
                                   << "10MB";
        QTest::newRow("zero") << 0LL << "C"
                              << "0MB";
        QTest::newRow("half") << 512LL * 1024 << "C"
                              << "0.5MB";
        // 100 bytes are far below 0.01 MB yet print as plain digits rather than in exponent form.
        QTest::newRow("tiny, no exponent") << 100LL << "C"
                                           << "0.00MB";
        // 12345 MB keeps only four characters, as does "0.00" above.
        QTest::newRow("huge cut") << 12345LL * 1024 * 1024 << "C"
                                  << "1234MB";
    }

    void zipSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(GameList::zipSizeText(bytes, QLocale(locale)), text);
    }

    void emulatorLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // relative to the program folder, or as is with '='
        // Only the first line counts and only its second '#' field, a backslash path that is
        // turned into a path under the program folder's emuladores directory.
        QTest::newRow("extra fields ignored")
            << QByteArray("Emu#\\bin\\emu.exe#x\r\nother#\\y\r\n") << "/emuladores/bin/emu.exe";
        QTest::newRow("shipped") << QByteArray("mGBA#\\mgba\\mgba\r\n") << "/emuladores/mgba/mgba";
        QTest::newRow("no hash kept as read") << QByteArray("plain\r\n") << "=plain";
        // An empty file, or a line without '#', leaves the value passed in or the line as read.
        QTest::newRow("empty file keeps previous") << QByteArray() << "=previous";
    }

    void emulatorLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        TestHome home;
        home.writeFile("emuladores/emus.dat", bytes);
        const QString got = GameList::readEmulatorPath("previous");
        // A leading '=' in the expected column marks a value compared as is, without the home path
        // in front.
        if (expected.startsWith(u'='))
            QCOMPARE(got, expected.mid(1));
        else
            QCOMPARE(got, home.path() + expected);
    }

    void missingEmulatorFileKeepsPrevious()
    {
        TestHome home;
        // With no emus.dat written, the argument comes back unchanged.
        QCOMPARE(GameList::readEmulatorPath("before"), QString("before"));
    }

    void paging()
    {
        // Ten rows tall, which the numbers below show to be 330 pixels.
        constexpr int Clip = 10 * GameList::RowHeight;
        // 25 rows: two pages down reach rows 21-25 and stop; up comes back.
        const int h = 25 * GameList::RowHeight;
        int top = 1;
        top = GameList::pageDown(top, h, Clip);
        // 25 rows are 825 pixels: one page down moves the top from 1 by 330 to -329, the next to
        // -659, and a third is refused because rows 21 to 25 already fill the last page.
        QCOMPARE(top, -329);
        top = GameList::pageDown(top, h, Clip);
        QCOMPARE(top, -659);
        QCOMPARE(GameList::pageDown(top, h, Clip), -659);
        top = GameList::pageUp(top, Clip);
        QCOMPARE(top, -329);
        top = GameList::pageUp(top, Clip);
        QCOMPARE(top, 1);
        QCOMPARE(GameList::pageUp(top, Clip), 1);
        // Ten rows or fewer never page.
        QCOMPARE(GameList::pageDown(1, 10 * GameList::RowHeight, Clip), 1);
        // A list far beyond 992 rows still pages to its end.
        const int big = 10000 * GameList::RowHeight;
        int t = 1, pages = 0;
        for (int next = GameList::pageDown(t, big, Clip); next != t; next = GameList::pageDown(t, big, Clip)) {
            t = next;
            ++pages;
        }
        // 10000 rows take 999 page steps from the first page, 1000 pages of ten rows in all.
        QCOMPARE(pages, 999);
        // After the last step the list's bottom edge lies inside the clip box plus one row: here
        // -329669 + 330000 = 331.
        QVERIFY(t + big > 0 && t + big <= Clip + GameList::RowHeight);
    }
};

KESTRIX_TEST_MAIN(GameListTest)
#include "tst_gamelist.moc"
