/*
 * Tests the online database code in several parts. It splits one entry's text into seven fields
 * and parses a cache file's bytes, line by line, in a single-byte code page. It filters a fixed
 * sample by system, game, company, author, kind and age against a fixed Today, reads dates in the
 * server's or the locale's order, and decides whether a downloaded body may replace the cache. It
 * also writes and reads back the cache file. The last tests check that RomTagCheck counts the same
 * line size as RomTag::buildLine, and that it refuses fields it cannot store, naming the field and
 * the first character at fault.
 */
#include "TestSupport.h"

#include "core/OnlineDb.h"
#include "core/RomTag.h"
#include "core/RomTagCheck.h"

using OnlineDb::Filters;
using OnlineDb::KindFilter;

// Registered so that Filters and PendingTag values can be stored in QTest data columns.
Q_DECLARE_METATYPE(Filters)
Q_DECLARE_METATYPE(PendingTag)

namespace
{

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Lines as a file holds them, "|" standing for the section sign (the byte A7).
QByteArray line(const char *text)
{
    // Replaces every '|' in place, so the sample text stays readable while its bytes match those
    // of a real file.
    return QByteArray(text).replace('|', '\xA7');
}

// A fixed day for the age filters and for date reading, so the results do not depend on when the
// tests run.
const QDate Today(2024, 3, 10);

QList<OLDBEntry> sample()
{
    // Seven entries, each chosen to split the filters. They mix case in system names ("BYN" and
    // "gba" are never listed under the defaults), use "user" in lower case, include day-first and
    // month-first dates, a two-digit year, and dates 0 and 2 days before Today.
    return OnlineDb::parse(line("advance|Golden Sun|Nintendo|01/02/2004|RPG|SYSTEM|Ana\r\n"
                                "byn|Tetris|Nintendo|8/3/2024|Puzzle|SYSTEM|Luis\r\n"
                                "color|TETRIS|Nintendo|10/03/2024|Color|user|Marta\r\n"
                                "BYN|Upper|Nintendo|08/03/2024|x|SYSTEM|Ana\r\n"
                                "color|Tetris DX|Nintendo|21/10/1998|DX|SYSTEM|ana\r\n"
                                "gba|Metroid|Nintendo|08/03/2024|x|SYSTEM|Ana\r\n"
                                "byn|Zelda|Nintendo Co|3/8/24|Link|USER|Pau\r\n"));
}

// Keeps the entries' order, so each expected list also checks that filtering keeps the file's
// order.
QStringList games(const QList<OLDBEntry> &entries)
{
    QStringList out;
    for (const OLDBEntry &e : entries)
        out << e.Game;
    return out;
}

} // namespace

class OnlineDbTest : public QObject
{
    Q_OBJECT

private slots:
    // The input is already decoded text, so the separator here is the section sign in UTF-8, not
    // the single byte used in files.
    void splitEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("seven") << u8("byn\xC2\xA7Tetris\xC2\xA7Nintendo\xC2\xA7"
                                     "01/02/2004\xC2\xA7Puzzle\xC2\xA7SYSTEM\xC2\xA7Luis")
                               << QStringList{"byn", "Tetris", "Nintendo", "01/02/2004", "Puzzle", "SYSTEM", "Luis"};
        // Only the kind field is upper-cased: "user" becomes "USER", while the other lower-case
        // fields stay as written.
        QTest::newRow("kind upper-cased") << u8("color\xC2\xA7"
                                                "a\xC2\xA7"
                                                "b\xC2\xA7"
                                                "c\xC2\xA7"
                                                "d\xC2\xA7user\xC2\xA7"
                                                "e")
                                          << QStringList{"color", "a", "b", "c", "d", "USER", "e"};
        // Nine fields: "f" and "g" are dropped, not joined onto the author.
        QTest::newRow("nine fields") << u8("byn\xC2\xA7"
                                           "a\xC2\xA7"
                                           "b\xC2\xA7"
                                           "c\xC2\xA7"
                                           "d\xC2\xA7USER\xC2\xA7"
                                           "e\xC2\xA7"
                                           "f\xC2\xA7g")
                                     << QStringList{"byn", "a", "b", "c", "d", "USER", "e"};
        // Fields that are not there come back as empty strings, so every entry has all seven.
        QTest::newRow("three fields") << u8("byn\xC2\xA7"
                                            "a\xC2\xA7"
                                            "b")
                                      << QStringList{"byn", "a", "b", "", "", "", ""};
        // Six separators give seven empty fields.
        QTest::newRow("empty fields") << u8("\xC2\xA7\xC2\xA7\xC2\xA7\xC2\xA7\xC2\xA7\xC2\xA7")
                                      << QStringList{"", "", "", "", "", "", ""};
        // Text without a separator becomes the system field whole.
        QTest::newRow("no sign") << u8("just text") << QStringList{"just text", "", "", "", "", "", ""};
    }

    void splitEntry()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        const OLDBEntry e = OnlineDb::splitEntry(text);
        // Compared in the order the text holds the fields: system, game, company, date, info,
        // kind, author.
        QCOMPARE((QStringList{e.System, e.Game, e.Company, e.Date, e.Info, e.Kind, e.Author}), fields);
    }

    void parseLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("systems");
        QTest::newRow("crlf") << line("byn|a\r\ncolor|b\r\n") << QStringList{"byn", "color"};
        QTest::newRow("lone lf") << line("byn|a\ncolor|b\nadvance|c") << QStringList{"byn", "color", "advance"};
        QTest::newRow("lone cr") << line("byn|a\rcolor|b\r") << QStringList{"byn", "color"};
        // An empty line and a line of one blank are both skipped, and the final CR LF adds no
        // entry.
        QTest::newRow("empty and one-blank lines skipped") << line("\r\n \r\nbyn|a\r\n\r\n") << QStringList{"byn"};
        // Two blanks are kept as a line, giving an entry whose system field is two blanks.
        QTest::newRow("two blanks are a line") << line("  \r\n") << QStringList{"  "};
        // Written without line(), so the separator is the raw byte A7, and the byte E9 is read
        // through the code page as é.
        QTest::newRow("code page") << QByteArray("Pok\xE9mon\xA7x") << QStringList{u8("Pok\xC3\xA9mon")};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }

    void parseLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, systems);
        QStringList got;
        for (const OLDBEntry &e : OnlineDb::parse(bytes))
            got << e.System;
        QCOMPARE(got, systems);
    }

    void shortLineTakesNothingFromTheLineBefore()
    {
        // The short second line follows a full one, so any field carried over from the earlier
        // line would show up in the comparison below.
        const auto entries = OnlineDb::parse(line("byn|Full|Co|1/1/2000|Info|USER|Ann\r\ncolor|Short\r\n"));
        QCOMPARE(entries.size(), 2);
        // The short line's five missing fields are empty, not copied from the full line before it.
        QCOMPARE(entries[1], (OLDBEntry{"color", "Short", "", "", "", "", ""}));
    }

    void filters_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("listed");
        const Filters all;
        // Default filters list only systems written exactly byn, color or advance, so Upper
        // ("BYN") and Metroid ("gba") drop out.
        QTest::newRow("defaults") << all << QStringList{"Golden Sun", "Tetris", "TETRIS", "Tetris DX", "Zelda"};
        Filters f = all;
        f.classic = f.color = f.advance = false;
        f.game = QStringLiteral("Tetris");
        // With no system ticked nothing is listed, even though the game name matches.
        QTest::newRow("no system ticked") << f << QStringList{};
        f = all;
        f.color = false;
        QTest::newRow("color unticked") << f << QStringList{"Golden Sun", "Tetris", "Zelda"};
        f = all;
        f.game = QStringLiteral("tetris");
        // The game name must match the whole field in any case: "tetris" lists Tetris and TETRIS
        // but not Tetris DX.
        QTest::newRow("game whole field, any case") << f << QStringList{"Tetris", "TETRIS"};
        f.game = QStringLiteral("tetr");
        // A prefix alone matches nothing.
        QTest::newRow("game part is no match") << f << QStringList{};
        f = all;
        f.company = QStringLiteral("NINTENDO CO");
        // "NINTENDO CO" matches only Zelda's "Nintendo Co", not the plain "Nintendo" of the
        // others.
        QTest::newRow("company") << f << QStringList{"Zelda"};
        f = all;
        f.author = QStringLiteral("ANA");
        // Upper and Metroid also have the author Ana but are already dropped by their system.
        QTest::newRow("author any case") << f << QStringList{"Golden Sun", "Tetris DX"};
        f = all;
        f.kind = KindFilter::SystemOnly;
        // Only entries whose kind is SYSTEM are kept; TETRIS (user) and Zelda (USER) go.
        QTest::newRow("option 0") << f << QStringList{"Golden Sun", "Tetris", "Tetris DX"};
        f.kind = KindFilter::UserOnly;
        QTest::newRow("option 1: user in lower case counts") << f << QStringList{"TETRIS", "Zelda"};
        f = all;
        f.age = QStringLiteral("0");
        // An age lists only entries dated exactly that many days before Today. Age 0 keeps TETRIS,
        // dated 10/03/2024.
        QTest::newRow("age 0 is today") << f << QStringList{"TETRIS"};
        f.age = QStringLiteral("2");
        // Age 2 means 8 March 2024. Tetris's "8/3/2024" matches, and Upper's "08/03/2024" would
        // too but is dropped by its system.
        QTest::newRow("age 2, either digit count") << f << QStringList{"Tetris"};
        f.age = QStringLiteral(" 2 ");
        QTest::newRow("age with blanks") << f << QStringList{"Tetris"};
        f.age = QStringLiteral("word");
        // A word switches the age filter off, giving the same list as the defaults.
        QTest::newRow("age word is off") << f << QStringList{"Golden Sun", "Tetris", "TETRIS", "Tetris DX", "Zelda"};
        // A fraction gives a date with a time of day, which no entry's date is.
        f.age = QStringLiteral("1.5");
        QTest::newRow("age fraction lists nothing") << f << QStringList{};
        f.age = QStringLiteral("1,5");
        // The Spanish locale's decimal comma is read as a fraction too, so this row lists nothing,
        // just like "1.5".
        QTest::newRow("age fraction with the locale's comma lists nothing") << f << QStringList{};
        f.age = QStringLiteral("2.0");
        // A fraction part of zero leaves a whole day count, so this behaves like "2".
        QTest::newRow("age 2.0 is two days") << f << QStringList{"Tetris"};
        f.age = QStringLiteral("99999999999999999999");
        // A number too large for any date yields no match, rather than turning the filter off.
        QTest::newRow("age past every date lists nothing") << f << QStringList{};
        f.age = QStringLiteral("1.5.2");
        QTest::newRow("age with two points is off")
            << f << QStringList{"Golden Sun", "Tetris", "TETRIS", "Tetris DX", "Zelda"};
        f.age = QStringLiteral(".");
        QTest::newRow("age point alone is off")
            << f << QStringList{"Golden Sun", "Tetris", "TETRIS", "Tetris DX", "Zelda"};
        // A whole number followed by a NUL is no number: the conversion must not stop at it.
        f.age = QString::fromUtf8("0\0x", 3);
        QTest::newRow("age with a NUL is off")
            << f << QStringList{"Golden Sun", "Tetris", "TETRIS", "Tetris DX", "Zelda"};
        f.age = QStringLiteral("2");
        f.kind = KindFilter::UserOnly;
        // The filters combine. Age 2 picks only Tetris, whose kind is SYSTEM, so UserOnly leaves
        // nothing.
        QTest::newRow("age and kind") << f << QStringList{};
    }

    void filters()
    {
        QFETCH(Filters, filters);
        QFETCH(QStringList, listed);
        // A fixed Today and a Spanish locale, so date reading and the comma fraction behave the
        // same on any machine.
        const OnlineDb::EntryFilter filter(filters, Today, QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(games(OnlineDb::filtered(sample(), filter)), listed);
    }

    void entryDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        // A four-digit year is read day first whatever the locale, so even the US locale gives 1
        // February 2004.
        QTest::newRow("server day first") << "01/02/2004" << us << QDate(2004, 2, 1);
        QTest::newRow("server short digits") << "8/3/2024" << us << QDate(2024, 3, 8);
        // A two-digit year falls through to the locale's own order, which is month first in the US
        // and gives 8 March 2024.
        QTest::newRow("locale month first") << "3/8/24" << us << QDate(2024, 3, 8);
        // In Spain's day-first order, the year 99 is placed at 1999.
        QTest::newRow("locale two-digit year, last century") << "31/12/99" << es << QDate(1999, 12, 31);
        // An impossible day gives a null date rather than rolling over into March.
        QTest::newRow("impossible day") << "31/02/2004" << es << QDate();
        QTest::newRow("word") << "yesterday" << es << QDate();
        QTest::newRow("empty") << "" << es << QDate();
    }

    void entryDate()
    {
        QFETCH(QString, text);
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QCOMPARE(OnlineDb::entryDate(text, locale, Today), date);
    }

    void downloadsThatMayReplaceTheCache_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("usable");
        QTest::newRow("entries") << line("byn|a\r\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        // A line that holds only a blank counts as no entry, so the body is refused.
        QTest::newRow("blank") << QByteArray(" \r\n") << false;
        QTest::newRow("web page") << QByteArray("\r\n<!DOCTYPE html><html>Not Found</html>") << false;
        QTest::newRow("error text") << QByteArray("Database error: too many connections") << false;
        // A body in UTF-8 rather than in the code page is refused.
        QTest::newRow("the file in UTF-8") << QByteArray("byn\xC2\xA7Tetris\xC2\xA7N\r\n") << false;
        // Only lower-case system names count, so "gba" and "BYN" leave no known system.
        QTest::newRow("no known system") << line("gba|Metroid\r\nBYN|Tetris") << false;
        // A lone CR ends the note line, and one entry with a known system after it is enough.
        QTest::newRow("entry after a note") << line("Updated today\rcolor|Zelda DX") << true;
    }

    void downloadsThatMayReplaceTheCache()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, usable);
        QCOMPARE(OnlineDb::isUsableDownload(body), usable);
    }

    void cacheHoldsTheBodyAndCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(OnlineDb::CacheName);
        const QByteArray body = line("byn|Tetris\nadvance|x");
        QVERIFY(OnlineDb::writeCache(path, body));
        // The body is stored byte for byte, its inner lone LF kept, with CR LF added after its
        // unended last line.
        QCOMPARE(fileBytes(path), body + "\r\n");
        // Reading the file back parses it into its two entries.
        QCOMPARE(OnlineDb::readCache(path)->size(), 2);
        QVERIFY(!OnlineDb::readCache(dir.filePath("missing")).has_value());
        // A folder that does not exist makes the write fail instead of creating the folders.
        QVERIFY(!OnlineDb::writeCache(dir.filePath("no/such/folder/x.dat"), body));
    }

    void systemNames()
    {
        // Each system's name has its own spacing. Lookup is case-sensitive, so "BYN" gives an
        // empty name.
        QCOMPARE(OnlineDb::systemName("byn"), "GameBoy ");
        QCOMPARE(OnlineDb::systemName("color"), "GameBoy Color ");
        QCOMPARE(OnlineDb::systemName("advance"), " GameBoy Advance");
        QCOMPARE(OnlineDb::systemName("BYN"), "");
    }

    void lineSizeMatchesTheWriters_data()
    {
        QTest::addColumn<PendingTag>("tag");
        QTest::newRow("full") << PendingTag{"Golden Sun", "Nintendo", "10/03/2024", "RPG"};
        QTest::newRow("empties become blanks") << PendingTag{"", "", "1/2/24", ""};
        QTest::newRow("code page letters") << PendingTag{u8("Pok\xC3\xA9mon"), u8("Nintendo\xE2\x82\xAC"), "x", "y"};
    }

    void lineSizeMatchesTheWriters()
    {
        QFETCH(PendingTag, tag);
        // Empty company, title and info are replaced by one blank before building, while the date
        // is passed as it is, so both sides count the same bytes.
        auto blank = [](const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
        const QByteArray built = RomTag::buildLine(blank(tag.TagCompany), blank(tag.TagTitle), tag.TagDate,
                                                   blank(tag.TagInfo), QStringLiteral("32768"));
        // The length 32768 has five digits, the same text that was built above.
        QCOMPARE(RomTagCheck::lineSize(tag, 32768), built.size());
    }

    void tagRefusals_data()
    {
        QTest::addColumn<PendingTag>("tag");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("field");
        QTest::addColumn<QChar>("character");
        // 7 marker + 4 date + 5 length + 5 signs + 2 line end + 1 blank company + 1 blank info = 25.
        const QString fits = QString(1025 - 25, u'x');
        QTest::newRow("storable") << PendingTag{u8("Pok\xC3\xA9mon"), "Nintendo", "1/2/2004", "Info"}
                                  << int(RomTagRefusal::None) << int(RomTagRefusal::NoField) << QChar();
        // The first character in the title that the code page cannot hold is reported, while é
        // alone passes.
        QTest::newRow("title outside the code page")
            << PendingTag{u8("Pok\xC3\xA9mon \xE2\x98\x83"), "Nintendo", "1/2/2004", "Info"}
            << int(RomTagRefusal::Unstorable) << int(RomTagRefusal::Title) << QChar(0x2603);
        // The section sign can be encoded, but it is refused because it separates the fields.
        QTest::newRow("section sign in info")
            << PendingTag{"T", "C", "1/2/2004",
                          u8("a\xC2\xA7"
                             "b")}
            << int(RomTagRefusal::Unstorable) << int(RomTagRefusal::Info) << QChar(0xA7);
        // Both company and title hold characters that cannot be stored. The company is checked
        // first and reported with its own character.
        QTest::newRow("company before title")
            << PendingTag{u8("\xD0\x96"), u8("\xE4\xB8\x80"), "d", "i"} << int(RomTagRefusal::Unstorable)
            << int(RomTagRefusal::Company) << QChar(0x4E00);
        // RomTag::AuthorMark() passes the check as a company.
        QTest::newRow("author mark company") << PendingTag{"T", RomTag::AuthorMark(), "d", "i"}
                                             << int(RomTagRefusal::None) << int(RomTagRefusal::NoField) << QChar();
        // A 1000-byte title plus the fixed 25 bytes makes exactly 1025, which is accepted. One
        // more byte makes it TooLong.
        QTest::newRow("1025 bytes fit") << PendingTag{fits, "", "1234", ""} << int(RomTagRefusal::None)
                                        << int(RomTagRefusal::NoField) << QChar();
        QTest::newRow("1026 bytes do not") << PendingTag{fits + u'x', "", "1234", ""} << int(RomTagRefusal::TooLong)
                                           << int(RomTagRefusal::NoField) << QChar();
    }

    void tagRefusals()
    {
        QFETCH(PendingTag, tag);
        QFETCH(int, reason);
        QFETCH(int, field);
        QFETCH(QChar, character);
        // 12345 is the stored length, five digits long, matching the 5 length bytes counted in the
        // 25.
        const RomTagRefusal r = RomTagCheck::check(tag, 12345);
        QCOMPARE(int(r.reason), reason);
        QCOMPARE(int(r.field), field);
        QCOMPARE(r.character, character);
        // lineBytes is checked only for a TooLong refusal, where it must give the full 1026 bytes.
        if (r.reason == RomTagRefusal::TooLong)
            QCOMPARE(r.lineBytes, 1026);
    }
};

KESTRIX_TEST_MAIN(OnlineDbTest)
#include "tst_onlinedb.moc"
