/*
 * Checks WebLinks, which reads, edits and checks the semicolon-separated link files and builds web
 * addresses. Records are parsed from single lines and from whole files decoded through the code
 * page. appendRecord and removeLine are run on real files in a temporary folder and judged by the
 * exact bytes left afterwards. Field checks, kinds, the outcome of a download of new links,
 * address filtering, counter text and search addresses are checked as pure functions.
 */
#include "TestSupport.h"

#include "core/WebLinks.h"

#include <QDir>
#include <QFile>

using WebLinks::FieldCheck;
using WebLinks::RemoveResult;
using WebLinks::UpdateOutcome;

// These let QTest hold the WebLinks enums in data columns and compare them.
Q_DECLARE_METATYPE(FieldCheck)
Q_DECLARE_METATYPE(RemoveResult)
Q_DECLARE_METATYPE(UpdateOutcome)

namespace
{

// Opens for writing, which empties any existing file, and returns true only when every byte is
// written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class WebLinksTest : public QObject
{
    Q_OBJECT

private slots:
    // A record needs at least three ';'-separated fields; further fields are dropped from the
    // record, and empty fields are accepted.
    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isRecord");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("three") << "Emu;http://emu/;system" << true << QStringList{"Emu", "http://emu/", "system"};
        QTest::newRow("fourth ignored") << "A;http://a/;perso;x" << true << QStringList{"A", "http://a/", "perso"};
        QTest::newRow("empty fields") << ";;" << true << QStringList{"", "", ""};
        QTest::newRow("two fields") << "A;http://a/" << false << QStringList{};
        QTest::newRow("empty") << "" << false << QStringList{};
    }

    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, isRecord);
        QFETCH(QStringList, fields);
        const auto r = WebLinks::parseLine(line);
        QCOMPARE(r.has_value(), isRecord);
        if (!r)
            return;
        QCOMPARE((QStringList{r->WebName, r->WebUrl, r->WebKind}), fields);
        // The record keeps the whole source line, fourth field included, which is what removeLine
        // later matches on.
        QCOMPARE(r->line, line);
    }

    void parseLinksSkipsWhatHoldsNoRecord()
    {
        // Holds an empty first line, a code-page é, a line without fields, lone CR and LF ends and
        // no final line end; only the three full records come out, in file order.
        const QByteArray bytes("\r\nCaf\xE9;http://c/;system\r\nbroken\nB;http://b/;perso\rlast;http://l/;perso");
        const QList<WebLinkRecord> links = WebLinks::parseLinks(bytes);
        QStringList names;
        for (const WebLinkRecord &r : links)
            names << r.WebName;
        QCOMPARE(names, (QStringList{QString::fromUtf8("Caf\xC3\xA9"), "B", "last"}));
    }

    // A missing file and a folder both read as no links rather than as an error.
    void readLinksOfWhatCannotBeRead()
    {
        QTemporaryDir dir;
        QVERIFY(WebLinks::readLinks(dir.filePath("missing.dat")).isEmpty());
        QVERIFY(QDir(dir.path()).mkdir("folder.dat"));
        QVERIFY(WebLinks::readLinks(dir.filePath("folder.dat")).isEmpty());
    }

    // Only system and perso are known, matched without regard to case but not trimmed.
    void knownKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("known");
        QTest::newRow("system") << "system" << true;
        QTest::newRow("perso") << "perso" << true;
        QTest::newRow("capitals") << "PERSO" << true;
        QTest::newRow("other") << "web" << false;
        QTest::newRow("padded") << "perso " << false;
    }

    void knownKinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, known);
        QCOMPARE(WebLinks::isKnownKind(kind), known);
    }

    // ';' and '$' are reported as separators, and a line break or a character the code page cannot
    // hold as unstorable; empty text is accepted.
    void checkField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FieldCheck>("check");
        QTest::newRow("plain") << "http://b/" << FieldCheck::Ok;
        QTest::newRow("empty") << "" << FieldCheck::Ok;
        QTest::newRow("code page letters") << QString::fromUtf8("Pok\xC3\xA9mon \xE2\x82\xAC") << FieldCheck::Ok;
        QTest::newRow("semicolon") << "x;y" << FieldCheck::Separator;
        QTest::newRow("dollar") << "US$" << FieldCheck::Separator;
        QTest::newRow("line break") << "a\nb" << FieldCheck::Unstorable;
        QTest::newRow("not in code page") << QString::fromUtf8("\xD0\x96") << FieldCheck::Unstorable;
    }

    void checkField()
    {
        QFETCH(QString, text);
        QFETCH(FieldCheck, check);
        QCOMPARE(WebLinks::checkField(text), check);
    }

    // The appended bytes are the same in every row, CR LF then the record then CR LF, whatever the
    // file held; in "no final line end" that first CR LF ends the old last line.
    void appendRecord_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("missing file") << false << QByteArray() << "B" << QByteArray("\r\nB;http://b/;perso\r\n");
        QTest::newRow("empty file") << true << QByteArray() << "B" << QByteArray("\r\nB;http://b/;perso\r\n");
        QTest::newRow("after a record") << true << QByteArray("\r\nA;http://a/;perso\r\n") << "B"
                                        << QByteArray("\r\nA;http://a/;perso\r\n\r\nB;http://b/;perso\r\n");
        QTest::newRow("no final line end") << true << QByteArray("A;http://a/;perso") << "B"
                                           << QByteArray("A;http://a/;perso\r\nB;http://b/;perso\r\n");
        QTest::newRow("code page") << false << QByteArray() << QString::fromUtf8("Caf\xC3\xA9")
                                   << QByteArray("\r\nCaf\xE9;http://b/;perso\r\n");
    }

    void appendRecord()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QString, name);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("url_perso.dat");
        if (exists)
            QVERIFY(writeBytes(path, before));
        // Name, address, the personal kind and an empty line field.
        QVERIFY(WebLinks::appendRecord(path, {name, "http://b/", WebLinks::PersonalKind, {}}));
        QCOMPARE(fileBytes(path), after);
    }

    // A folder at the file path makes the append fail and is left as it was; a missing parent
    // folder also gives false.
    void appendRecordLeavesAnUnreadableFileAlone()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("url_perso.dat"));
        QVERIFY(!WebLinks::appendRecord(dir.filePath("url_perso.dat"), {"B", "http://b/", "perso", {}}));
        QVERIFY(QFileInfo(dir.filePath("url_perso.dat")).isDir());
        // A missing folder is a failure, not a crash.
        QVERIFY(!WebLinks::appendRecord(dir.filePath("no/url_perso.dat"), {"B", "http://b/", "perso", {}}));
    }

    // Only the first line equal to the given text is removed, and the rest is rewritten with CR LF
    // after each line, empty lines included.
    void removeLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<RemoveResult>("result");
        QTest::addColumn<QByteArray>("after");
        // The leading empty line survives as a lone CR LF.
        QTest::newRow("the one line") << QByteArray("\r\nMine;http://m/;perso\r\n") << "Mine;http://m/;perso"
                                      << RemoveResult::Removed << QByteArray("\r\n");
        QTest::newRow("first of two alike")
            << QByteArray("A;http://a/;perso\r\nA;http://a/;perso\r\nB;http://b/;perso\r\n") << "A;http://a/;perso"
            << RemoveResult::Removed << QByteArray("A;http://a/;perso\r\nB;http://b/;perso\r\n");
        QTest::newRow("rewritten with CR LF") << QByteArray("A;x;perso\nB;y;perso\nC;z;perso") << "B;y;perso"
                                              << RemoveResult::Removed << QByteArray("A;x;perso\r\nC;z;perso\r\n");
        // The comparison is on the whole line, so the fourth field must be given; removing the
        // only line leaves zero bytes.
        QTest::newRow("fourth field is part of the line")
            << QByteArray("A;x;perso;extra\r\n") << "A;x;perso;extra" << RemoveResult::Removed << QByteArray();
        QTest::newRow("code page") << QByteArray("Caf\xE9;x;perso\r\nB;y;perso\r\n")
                                   << QString::fromUtf8("Caf\xC3\xA9;x;perso") << RemoveResult::Removed
                                   << QByteArray("B;y;perso\r\n");
        // When nothing matches, the result is NotFound and the file keeps its LF ends untouched.
        QTest::newRow("not there") << QByteArray("A;x;perso\nB;y;perso") << "A;x;perso;extra" << RemoveResult::NotFound
                                   << QByteArray("A;x;perso\nB;y;perso");
    }

    void removeLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, line);
        QFETCH(RemoveResult, result);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("url_perso.dat");
        QVERIFY(writeBytes(path, before));
        QCOMPARE(WebLinks::removeLine(path, line), result);
        QCOMPARE(fileBytes(path), after);
    }

    // A missing file is NotFound and is not created; a folder in its place is Failed.
    void removeLineWithoutAFile()
    {
        QTemporaryDir dir;
        QCOMPARE(WebLinks::removeLine(dir.filePath("url_perso.dat"), "A;x;perso"), RemoveResult::NotFound);
        QVERIFY(!QFile::exists(dir.filePath("url_perso.dat")));
        QVERIFY(QDir(dir.path()).mkdir("folder.dat"));
        QCOMPARE(WebLinks::removeLine(dir.filePath("folder.dat"), "A;x;perso"), RemoveResult::Failed);
    }

    // The download counts only when it succeeded with status 200 and holds at least one record of
    // a known kind; a body identical to the current file is AlreadyLatest, and any other valid
    // body is Replace.
    void updateOutcome_data()
    {
        const QByteArray links("Kestrix;http://k/;system\r\n");
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<UpdateOutcome>("outcome");
        QTest::newRow("same") << links << true << 200 << links << UpdateOutcome::AlreadyLatest;
        QTest::newRow("new") << links << true << 200 << QByteArray("Emu;http://e/;system") << UpdateOutcome::Replace;
        QTest::newRow("no file yet") << QByteArray() << true << 200 << links << UpdateOutcome::Replace;
        // An empty body fails even when the current file is empty too, so emptiness never counts
        // as already latest.
        QTest::newRow("empty") << links << true << 200 << QByteArray() << UpdateOutcome::Failed;
        QTest::newRow("both empty") << QByteArray() << true << 200 << QByteArray() << UpdateOutcome::Failed;
        QTest::newRow("not found") << links << true << 404 << QByteArray("Nope;http://n/;system")
                                   << UpdateOutcome::Failed;
        QTest::newRow("transfer failed") << links << false << 0 << QByteArray() << UpdateOutcome::Failed;
        QTest::newRow("no record") << links << true << 200 << QByteArray("<html>moved</html>") << UpdateOutcome::Failed;
        // "a;b;c" parses as a record, but its kind c is unknown, so the body holds nothing usable.
        QTest::newRow("unknown kind only") << links << true << 200 << QByteArray("a;b;c\r\n") << UpdateOutcome::Failed;
    }

    void updateOutcome()
    {
        QFETCH(QByteArray, current);
        QFETCH(bool, ok);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(UpdateOutcome, outcome);
        QCOMPARE(WebLinks::updateOutcome(current, ok, status, body), outcome);
    }

    // Only http and https, in any case and with something after "://", are web addresses; blanks
    // inside are allowed, and every other scheme or a bare host is refused.
    void webAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << "http://gbdev.io/" << true;
        QTest::newRow("https, capitals") << "HTTPS://mgba.io/" << true;
        QTest::newRow("blank in query") << "http://s/?q=a b" << true;
        QTest::newRow("left at http://") << "http://" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mail") << "mailto:a@b.c" << false;
        QTest::newRow("no scheme") << "gbdev.io" << false;
        QTest::newRow("empty") << "" << false;
    }

    void webAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, web);
        QCOMPARE(WebLinks::isWebAddress(url), web);
    }

    // Values are padded with zeros to four digits; longer values are written whole.
    void counterText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0000";
        QTest::newRow("seven") << 7 << "0007";
        QTest::newRow("four digits") << 9999 << "9999";
        QTest::newRow("five digits") << 12345 << "12345";
    }

    void counterText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(WebLinks::counterText(value), text);
    }

    // The text is percent-encoded as UTF-8, keeping letters, digits and "-._~", so a blank becomes
    // %20 and é becomes %C3%A9; '+', '=', '/', '?', '#' and '&' are all encoded.
    void searchAddress_data()
    {
        const QString base = QStringLiteral("http://s/modules.php?name=Edonkey&d_op=search&query=");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "tetris" << base + "tetris";
        QTest::newRow("blanks, ampersand, accent")
            << QString::fromUtf8("Pok\xC3\xA9mon Red & Blue") << base + "Pok%C3%A9mon%20Red%20%26%20Blue";
        QTest::newRow("query signs") << "a+b=c/d?e#f" << base + "a%2Bb%3Dc%2Fd%3Fe%23f";
        QTest::newRow("unreserved") << "Zelda~1.0_x-y" << base + "Zelda~1.0_x-y";
    }

    void searchAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        // The base has no final slash; the expected address adds the modules.php path itself.
        QCOMPARE(WebLinks::searchAddress(QStringLiteral("http://s"), text), address);
    }
};

KESTRIX_TEST_MAIN(WebLinksTest)
#include "tst_weblinks.moc"
