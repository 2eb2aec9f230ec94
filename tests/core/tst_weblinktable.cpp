#include "FileCutter.h"
#include "TestSupport.h"

#include "core/WebLinkTable.h"

namespace
{
constexpr char CutChild[] = "KESTRIX_CUT_CHILD";
}

class WebLinkTableTest : public QObject
{
    Q_OBJECT

private slots:
    // The table reads a link file as the record list does, line kept for the delete.
    void readsAsTheRecordList_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("CR LF, empty lines") << QByteArray("\r\nA;http://a/;system\r\n\r\nB;http://b/;perso\r\n");
        QTest::newRow("lone CR and LF, no last line end") << QByteArray("A;a;system\rB;b;perso\nC;c;perso");
        QTest::newRow("too few fields") << QByteArray("no fields\r\nA;a\r\n;;\r\n");
        QTest::newRow("fourth field") << QByteArray("A;a;perso;extra\r\n");
        QTest::newRow("code page letters") << QByteArray("Pok\xE9mon \x80;http://p/;perso\r\n");
        QTest::newRow("empty") << QByteArray();
    }

    void readsAsTheRecordList()
    {
        QFETCH(QByteArray, file);
        WebLinkTable table;
        table.appendFile(file);
        const QList<WebLinkRecord> expected = WebLinks::parseLinks(file);
        QCOMPARE(table.size(), expected.size());
        for (qsizetype i = 0; i < table.size(); ++i) {
            const WebLinkRecord r = table.record(i);
            QCOMPARE(r.WebName, expected[i].WebName);
            QCOMPARE(r.WebUrl, expected[i].WebUrl);
            QCOMPARE(r.WebKind, expected[i].WebKind);
            QCOMPARE(r.line, expected[i].line);
            QCOMPARE(table.name(i), expected[i].WebName);
            QCOMPARE(table.kind(i), expected[i].WebKind);
        }
    }

    // Two files one after the other, the first without a last line end; kinds filtered.
    void filesFollowEachOther()
    {
        WebLinkTable table;
        const auto system = [](QStringView kind) { return kind == u"system"; };
        table.appendFile("A;a;system\r\nX;x;other\r\nB;b;system", system);
        table.appendFile("C;c;system\r\n", system);
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.record(1).line, QStringLiteral("B;b;system"));
        QCOMPARE(table.record(2).WebName, QStringLiteral("C"));
        table.clear();
        QVERIFY(table.isEmpty());
    }

    // Another program rewriting url.dat while it is read: the reader sees part of
    // it or all of it, and never faults. Run in a child, so a fault fails the test.
    void aLinkFileRewrittenWhileReadIsNoFault()
    {
        if (!qEnvironmentVariableIsSet(CutChild)) {
            TestSupport::checkRowInChild(CutChild);
            return;
        }
        QByteArray links;
        for (int i = 0; i < 200000; ++i)
            links += "Link " + QByteArray::number(i) + ";http://example.org/" + QByteArray::number(i) + ";system\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath("url.dat");
        QVERIFY(FileCutter::readWhileCut(path, links, [&] {
            WebLinkTable table;
            table.appendPath(path);
            QVERIFY(table.size() <= 200000);
        }));
    }
};

KESTRIX_TEST_MAIN(WebLinkTableTest)
#include "tst_weblinktable.moc"
