#include "FileCutter.h"
#include "TestSupport.h"

#include "core/OnlineDbTable.h"

namespace
{

// "|" stands for the section sign (the byte A7).
QByteArray bytes(const char *text)
{
    return QByteArray(text).replace('|', '\xA7');
}

QList<OLDBEntry> entries(const OnlineDbTable &table)
{
    QList<OLDBEntry> out;
    for (qsizetype i = 0; i < table.size(); ++i)
        out << table.entry(i);
    return out;
}

constexpr char CutChild[] = "KESTRIX_CUT_CHILD";

} // namespace

class OnlineDbTableTest : public QObject
{
    Q_OBJECT

private slots:
    // The table reads every file as the entry list does, with and without a filter.
    void readsAsTheEntryList_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("CR LF, blank lines") << bytes("byn|Tetris|Nintendo|01/02/2004|i|user|Ana\r\n\r\n \r\n"
                                                     "color|Zelda|N|d|x|SYSTEM|Pau\r\n");
        QTest::newRow("lone CR and LF, no last line end") << bytes("advance|A|B|C|D|E|F\rbyn|G|H\nbyn|I|J|K|L|M|N");
        QTest::newRow("fields past the seventh") << bytes("byn|A|B|C|D|SYSTEM|F|extra|more\r\n");
        QTest::newRow("code page letters") << bytes("byn|Pok\xE9mon \x80|B|C|D|user|\x9F\r\n");
        QTest::newRow("empty") << QByteArray();
    }

    void readsAsTheEntryList()
    {
        QFETCH(QByteArray, file);
        QCOMPARE(entries(OnlineDbTable::parse(file)), OnlineDb::parse(file));
        OnlineDb::Filters f;
        f.kind = OnlineDb::KindFilter::UserOnly;
        const OnlineDb::EntryFilter filter(f, QDate(2024, 3, 10));
        QCOMPARE(entries(OnlineDbTable::parse(file, &filter)), OnlineDb::parse(file, &filter));
    }

    void viewsAndAppendedEntries()
    {
        OnlineDbTable table = OnlineDbTable::parse(bytes("byn|Tetris|Nintendo|01/02/2004|i|user|Ana\r\n"));
        QCOMPARE(table.view(0).Kind, u"user"); // as written; the entry upper-cases it
        QCOMPARE(table.entry(0).Kind, QStringLiteral("USER"));
        const OLDBEntry added{"advance", "Golden Sun", "Camelot", "1/1/2001", "RPG", "SYSTEM", "Luis"};
        table.append(added);
        QCOMPARE(table.size(), 2);
        QCOMPARE(table.entry(1), added);
        QCOMPARE(table.view(0).Author, u"Ana");
    }

    void unreadableCacheGivesNothing()
    {
        QVERIFY(!OnlineDbTable::readCache(QStringLiteral("/nonexistent/online_db.dat")));
    }

    // Another program rewriting the cache while it is read: the reader sees part
    // of it or all of it, and never faults. Run in a child, so a fault fails the test.
    void aCacheRewrittenWhileReadIsNoFault()
    {
        if (!qEnvironmentVariableIsSet(CutChild)) {
            TestSupport::checkRowInChild(CutChild);
            return;
        }
        QByteArray cache;
        for (int i = 0; i < 100000; ++i)
            cache += bytes("advance|Game ") + QByteArray::number(i) + bytes("|Company|01/02/2004|Info|user|Ana\r\n");
        QTemporaryDir dir;
        const QString path = dir.filePath("online_db.dat");
        QVERIFY(FileCutter::readWhileCut(path, cache, [&] {
            const std::optional<OnlineDbTable> table = OnlineDbTable::readCache(path);
            QVERIFY(!table || table->size() <= 100000);
        }));
    }
};

KESTRIX_TEST_MAIN(OnlineDbTableTest)
#include "tst_onlinedbtable.moc"
