#include "TestSupport.h"

#include "core/GameList.h"
#include "core/GameSelection.h"

namespace
{

// Games "g01.gb" ... in a folder of no importance: the selection reads no file.
QStringList games(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("g%1.gb").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

constexpr int TenRows = 10 * GameList::RowHeight;

} // namespace

// The one selection: what a selection step changes, what it reports, when the
// main window's handler runs, and which row and page show the selected game.
class GameSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void steps_data()
    {
        QTest::addColumn<int>("count");    // games listed
        QTest::addColumn<int>("start");    // index selected before the step
        QTest::addColumn<QString>("step"); // "index N" or "row N"
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("index");   // afterwards
        QTest::addColumn<int>("handled"); // runs of the handler during the step
        QTest::addColumn<int>("row");     // the marked row afterwards
        QTest::addColumn<int>("top");     // the list's top in a clip box of ten rows

        QTest::newRow("first") << 25 << -1 << "index 0" << true << 0 << 1 << 1 << 1;
        QTest::newRow("tenth: first page") << 25 << 0 << "index 9" << true << 9 << 1 << 10 << 1;
        QTest::newRow("eleventh: second page") << 25 << 0 << "index 10" << true << 10 << 1 << 11 << -329;
        QTest::newRow("last: third page") << 25 << 0 << "index 24" << true << 24 << 1 << 25 << -659;
        QTest::newRow("the same again runs the handler") << 25 << 3 << "index 3" << true << 3 << 1 << 4 << 1;
        QTest::newRow("-1 clears without the handler") << 25 << 3 << "index -1" << true << -1 << 0 << 0 << 1;
        // Past the last game (the mini window's next at the end) nothing changes.
        QTest::newRow("count is refused") << 25 << 24 << "index 25" << false << 24 << 0 << 25 << -659;
        QTest::newRow("below -1 is refused") << 25 << 3 << "index -2" << false << 3 << 0 << 4 << 1;
        QTest::newRow("empty list") << 0 << -1 << "index 0" << false << -1 << 0 << 0 << 1;
        QTest::newRow("row 1") << 25 << -1 << "row 1" << true << 0 << 1 << 1 << 1;
        QTest::newRow("row 21") << 25 << 0 << "row 21" << true << 20 << 1 << 21 << -659;
        QTest::newRow("row 0 stands for no game") << 25 << 5 << "row 0" << false << 5 << 0 << 6 << 1;
        QTest::newRow("row past the end") << 25 << 5 << "row 26" << false << 5 << 0 << 6 << 1;
    }

    void steps()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(QString, step);
        QFETCH(bool, done);
        QFETCH(int, index);
        QFETCH(int, handled);
        QFETCH(int, row);
        QFETCH(int, top);

        GameSelection s;
        s.setList(QStringLiteral("/lib"), games(count));
        QVERIFY(s.setListIndex(start));
        int runs = 0;
        int seen = -2;
        // The handler finds the new selection already in place.
        s.setHandler([&] {
            ++runs;
            seen = s.listIndex();
        });

        const int n = step.section(u' ', 1).toInt();
        QCOMPARE(step.startsWith(u"row") ? s.selectRow(n) : s.setListIndex(n), done);
        QCOMPARE(s.listIndex(), index);
        QCOMPARE(runs, handled);
        if (handled)
            QCOMPARE(seen, index);
        QCOMPARE(s.markedRow(), row);
        QCOMPARE(s.topInView(TenRows), top);
        QCOMPARE(s.fileName(), index >= 0 ? games(count).at(index) : QString());
        QCOMPARE(s.filePath(), index >= 0 ? "/lib/" + games(count).at(index) : QString());
    }

    void rowsAndGames_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("game"); // -1: none
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("last") << 3 << 2;
        QTest::newRow("0") << 0 << -1;
        QTest::newRow("past the end") << 4 << -1;
        QTest::newRow("negative") << -1 << -1;
    }

    void rowsAndGames()
    {
        QFETCH(int, row);
        QFETCH(int, game);
        GameSelection s;
        s.setList(QStringLiteral("/lib"), games(3));
        QCOMPARE(s.gameOfRow(row), game);
        if (game >= 0)
            QCOMPARE(s.rowOfGame(game), row);
        else
            QCOMPARE(s.rowOfGame(row - 1), 0);
    }

    // A new list (a refresh, a changed folder) starts with nothing selected and runs no handler.
    void newListClearsTheSelection()
    {
        GameSelection s;
        int runs = 0;
        s.setHandler([&] { ++runs; });
        s.setList(QStringLiteral("/lib/"), games(3));
        QVERIFY(s.setListIndex(2));
        QCOMPARE(s.filePath(), QStringLiteral("/lib/g03.gb"));
        s.setList(QStringLiteral("/other"), games(2));
        QCOMPARE(runs, 1);
        QCOMPARE(s.listIndex(), -1);
        QCOMPARE(s.fileName(), QString());
        QCOMPARE(s.filePath(), QString());
        QCOMPARE(s.path(), QStringLiteral("/other"));
        QCOMPARE(s.entries(), games(2));
        QCOMPARE(s.list(1), QStringLiteral("g02.gb"));
        QCOMPARE(s.list(2), QString());
    }

    // The page follows the clip box the list pages in, not a page size of its own.
    void topInViewFollowsTheClipBox_data()
    {
        QTest::addColumn<int>("rowsPerPage");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("top");
        QTest::newRow("5 rows, row 5") << 5 << 4 << 1;
        QTest::newRow("5 rows, row 6") << 5 << 5 << 1 - 5 * GameList::RowHeight;
        QTest::newRow("15 rows, row 16") << 15 << 15 << 1 - 15 * GameList::RowHeight;
        QTest::newRow("15 rows, row 15") << 15 << 14 << 1;
    }

    void topInViewFollowsTheClipBox()
    {
        QFETCH(int, rowsPerPage);
        QFETCH(int, game);
        QFETCH(int, top);
        GameSelection s;
        s.setList(QStringLiteral("/lib"), games(40));
        QVERIFY(s.setListIndex(game));
        QCOMPARE(s.topInView(rowsPerPage * GameList::RowHeight), top);
    }
};

KESTRIX_TEST_MAIN(GameSelectionTest)
#include "tst_gameselection.moc"
