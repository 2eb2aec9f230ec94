/*
 * Tests the ROM.TAG line kept at the end of a ROM image. The line is the marker ID3TAG and a
 * section sign, then company, title, date, info and the image's length, each ended by a section
 * sign, then CR LF. The display and presence tests check what ShowROMTag shows and HasROMTag
 * answers for many layouts: files under 2048 bytes, over-long lines, stacked lines, stray markers
 * and odd stored lengths. The writer tests check that Append, Replace, Remove and Save change a
 * file only when the display would read the result. On every refusal or failed write they must
 * leave the file byte for byte as it was, with a message in the user's language. Program::Pending
 * feeds the writers and Program::Shown receives what the display read; both are globals set before
 * each call.
 */
#include "RecordingView.h"
#include "TestSupport.h"

#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/RomTagCheck.h"

#include <QFile>
#include <QMap>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

namespace
{

// The marker is the text ID3TAG followed by the section sign A7, the byte the lines use as their
// separator.
const QByteArray Mark("ID3TAG\xA7", 7);
// Six bytes with a section sign inside them. A line whose company is these bytes has one separator
// more than a plain line, yet the display still reads them as a single company.
const QByteArray Author("Y\xF6\xA7PaL", 6);

// A ROM image with every byte value (section signs too) but no marker in it.
QByteArray rom(qsizetype size)
{
    // Uninitialized is enough, because the loop below writes every byte.
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

// Any tag line, also one whose fields no writer would produce.
QByteArray line(const QByteArray &company, const QByteArray &title, const QByteArray &date, const QByteArray &info,
                const QByteArray &length)
{
    // The fields are not checked, so a test can build lines a writer would refuse, such as a
    // length that is not a number, an empty length or a field holding a section sign.
    return Mark + company + '\xA7' + title + '\xA7' + date + '\xA7' + info + '\xA7' + length + "\xA7\r\n";
}

// A line of exactly `total` bytes, marker to line end, padded in its info field.
QByteArray lineOfSize(qsizetype total, const QByteArray &length)
{
    // base is the line's size with an empty info. With one-letter fields and a four-digit length
    // that is 7 + 3 + 4 + 5 signs + 2 = 21, so lineOfSize(1025, "4096") pads 1004 'i' bytes.
    const qsizetype base = line("C", "T", "D", "", length).size();
    return line("C", "T", "D", QByteArray(total - base, 'i'), length);
}

// A marker the display stops at but cannot read (no field ends after it), then a whole
// line whose length names its own place, then other data: the display shows no tag.
QByteArray unreadableMarkerFirst()
{
    // The stray marker is followed by 200 'x' bytes and no section sign, so nothing after it ends
    // a field. Then comes a whole line and 300 bytes of image data, which keep the line away from
    // the file's end.
    const QByteArray head = rom(32768) + Mark + QByteArray(200, 'x');
    return head + line("C", "Hidden", "D", "I", QByteArray::number(head.size())) + rom(300);
}

// Tag A at the end of the image, other data, then tag B: the display shows A.
QByteArray tagsAroundOtherData()
{
    // Tag A's length of 32768 is where A starts, and B's length is head.size(), where B starts, so
    // both lines are well formed with 300 bytes of image data between them.
    const QByteArray head = rom(32768) + line("CA", "A", "D", "I", "32768") + rom(300);
    return head + line("CB", "B", "D", "I", QByteArray::number(head.size()));
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncates first, so a row can shrink a file that an earlier row left larger under the same
    // name.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The arguments come in Pending's order (title, company, date, info), while line() and
// Fixtures::tagLine take the company first.
void setPending(const QString &title, const QString &company, const QString &date, const QString &info)
{
    Program::Pending = {title, company, date, info};
}

// Set in the children that run a write under a limit.
constexpr char ChildVar[] = "KESTRIX_ROMTAG_CHILD";

QString systemMessage(int error)
{
    // strerror text in the local encoding, the form looked for inside the writers' messages, such
    // as for EFBIG or ENOSPC.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Fills the rest of the disk a file lives on, one page at a time.
void fillDisk(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    // Unbuffered, so each page reaches the file system at once and the first short or failed write
    // ends the loop.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
}

} // namespace

class RomTagTest : public QObject
{
    Q_OBJECT

    TestHome m_home;
    // All ROM files share this folder, which lives as long as the test object. Names are reused
    // across tests, so each test writes its file afresh with writeAll.
    QTemporaryDir m_dir;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Runs the display into a fresh RecordingView, whose shown map holds the text each control
    // received. Program::Shown is updated by the same call.
    RecordingView show(const QString &path)
    {
        RecordingView v;
        ShowROMTag(path, v);
        return v;
    }

private slots:
    void initTestCase()
    {
        // A minimal language file with the two texts the display needs: "N/A" when no tag is shown
        // and "Unknown" when no system is named.
        Program::LangFilePath = m_home.writeFile("data/lang/t.kxl", "[Globals]\r\nnodisp=N/A\r\nunknown=Unknown\r\n");
    }

    void display_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // title, company, date, info, format, type word
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char *what, const QString &name, const QByteArray &bytes, const QStringList &e) {
            QTest::newRow(what) << name << bytes << e;
        };
        const QString na = "N/A";
        // A line with a blank company and a blank info, storing the length 32768.
        const QByteArray puzzle = Fixtures::tagLine(" ", "Puzzle", "01/02/2004", " ", 32768);
        const QByteArray r4k = rom(4096);

        // A 2047-byte file is one byte short of the size at which the display reads a tag. It
        // shows N/A and sizes the file itself, as 2 KB.
        row("2047 bytes: too short", "a.gb", rom(2047 - puzzle.size()) + puzzle,
            {na, "", "", na, "GameBoy [2KB]", "gb"});
        // At 2048 bytes the tag is read, and the size then comes from the stored 32768, which
        // rounds to 33 KB.
        row("2048 bytes: read", "a.gb", rom(2048 - puzzle.size()) + puzzle,
            {"Puzzle", " ", "01/02/2004", " ", "GameBoy [33KB]", "gb"});
        // The 1025-byte line is read, and its stored length of 4096 gives 4 KB.
        row("line of 1025 bytes", "a.gba", r4k + lineOfSize(1025, "4096"),
            {"T", "C", "D", QString(1025 - 21, 'i'), "GameBoy Advance [4KB]", "gba"});
        // A 1026-byte line is not read, so the size comes from the file: 4096 + 1026 = 5122 bytes,
        // shown as 5 KB.
        row("line of 1026 bytes", "a.gba", r4k + lineOfSize(1026, "4096"),
            {na, "", "", na, "GameBoy Advance [5KB]", "gba"});
        // The author-mark bytes are shown whole as the company, read through the code page.
        row("author mark", "p.gb", rom(32768) + line(Author, "Puzzle", "01/02/2004", " ", "32768"),
            {"Puzzle", QString::fromUtf8("Yö§PaL"), "01/02/2004", " ", "GameBoy [33KB]", "gb"});
        // A stored length of 1048576 shows as GameBoy and sets the type word ".gb", although the
        // name ends in .gba. It rounds to 1049 KB.
        row("1 MiB is a GameBoy", "x.gba", r4k + Fixtures::tagLine("C", "T", "D", "I", 1048576),
            {"T", "C", "D", "I", "GameBoy [1049KB]", ".gb"});
        // The stored lengths are rounded half to even: 2.5 thousand gives 2, and 3.5 thousand
        // gives 4.
        row("2500 rounds to even 2", "x.gbc", r4k + Fixtures::tagLine("C", "T", "D", "I", 2500),
            {"T", "C", "D", "I", "GameBoy Color [2KB]", "gbc"});
        row("3500 rounds to even 4", "x.gbc", r4k + Fixtures::tagLine("C", "T", "D", "I", 3500),
            {"T", "C", "D", "I", "GameBoy Color [4KB]", "gbc"});
        // At 2048000 bytes the name's extension decides the system. ".GBC" gives GameBoy Color and
        // keeps the type word in upper case.
        row("2048 KB named by type", "x.GBC", r4k + Fixtures::tagLine("C", "T", "D", "I", 2048000),
            {"T", "C", "D", "I", "GameBoy Color [2048KB]", "GBC"});
        // The same size with an extension no system owns is shown as the language's "Unknown".
        row("2048 KB unknown type", "x.bin", r4k + Fixtures::tagLine("C", "T", "D", "I", 2048000),
            {"T", "C", "D", "I", "Unknown [2048KB]", "bin"});
        // 3000000 bytes names GameBoy Color by size and sets ".gbc", overriding the .gb name.
        // Likewise, 8388608 names GameBoy Advance and rounds to 8389 KB.
        row("GBC by size", "x.gb", r4k + Fixtures::tagLine("C", "T", "D", "I", 3000000),
            {"T", "C", "D", "I", "GameBoy Color [3000KB]", ".gbc"});
        row("GBA by size", "x.gb", r4k + Fixtures::tagLine("C", "T", "D", "I", 8388608),
            {"T", "C", "D", "I", "GameBoy Advance [8389KB]", ".gba"});
        // A .zip name wins over any size, and the type word is lower case even for "x.ZIP".
        row("zip wins", "x.ZIP", r4k + Fixtures::tagLine("C", "T", "D", "I", 8388608),
            {"T", "C", "D", "I", "Formato .ZIP [8389KB]", ".zip"});
        // A dot in the folder name is not taken for the extension, and a stored length of 10
        // rounds to 0 KB.
        row("dotted folder, name decides", "v1.2/game.gba", r4k + Fixtures::tagLine("C", "T", "D", "", 10),
            {"T", "C", "D", "", "GameBoy Advance [0KB]", "gba"});
        // A length field that is not wholly digits makes the line unreadable, so the file's own
        // size is shown.
        row("length not a number", "x.gb", rom(33000) + line("C", "T", "D", "I", "12a"),
            {na, "", "", na, "GameBoy [33KB]", "gb"});
        // Only four fields and no closing section sign: the line is not read.
        row("four fields only", "x.gb",
            rom(33000) + Mark +
                "C\xA7T\xA7"
                "D\xA7"
                "12\r\n",
            {na, "", "", na, "GameBoy [33KB]", "gb"});
        // The company and title together spell the author-mark bytes. Having one separator fewer
        // than an author-mark line, it is read as company "Yö" and title "PaL".
        row("company and title spelling the author mark", "p.gb",
            rom(32768) + line("Y\xF6", "PaL", "01/02/2004", " ", "32768"),
            {"PaL", QString::fromUtf8("Yö"), "01/02/2004", " ", "GameBoy [33KB]", "gb"});
        const QByteArray unreadable = unreadableMarkerFirst();
        row("unreadable marker before a whole line", "x.gb", unreadable,
            {na, "", "", na, QString("GameBoy [%1KB]").arg(unreadable.size() / 1000), "gb"});
        row("two tags with other data between", "x.gb", tagsAroundOtherData(),
            {"A", "CA", "D", "I", "GameBoy [33KB]", "gb"});
        row("no tag 33000", "x.gb", rom(33000), {na, "", "", na, "GameBoy [33KB]", "gb"});
        // Without a tag the file size is cut down, so 33999 gives 33 KB, while a stored length is
        // rounded half to even.
        row("no tag 33999 rounds down", "x.gb", rom(33999), {na, "", "", na, "GameBoy [33KB]", "gb"});
        // Without a tag a .zip name still gives the zip format.
        row("no tag zip", "x.Zip", rom(1500 * 1000), {na, "", "", na, "Formato .ZIP [1500KB]", ".zip"});
        // The size alone names GameBoy here, but the type word stays the file's own "bin", unlike
        // the tagged rows, where it became ".gbc" or ".gba".
        row("no tag, size guess keeps the type word", "x.bin", rom(1500 * 1000),
            {na, "", "", na, "GameBoy [1500KB]", "bin"});
    }

    void display()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        // Creates folders such as "v1.2" for rows whose name holds one.
        QDir(m_dir.path()).mkpath(QFileInfo(file(name)).path());
        writeAll(file(name), bytes);
        // A stale format is set first, so a display that did not write Program::Shown would fail
        // the format check.
        Program::Shown.RomTagFormat = "Previous game";

        const RecordingView v = show(file(name));

        const QString &title = expected[0], &company = expected[1], &date = expected[2], &info = expected[3];
        // Rows whose title is N/A expect no tag. The edit fields and the stored title and info
        // must then be empty, while the company and date columns are already empty in those rows.
        const bool tagged = title != "N/A";
        QCOMPARE(v.shown.value("GameTitle"), title);
        QCOMPARE(v.shown.value("GameAutor"), company);
        QCOMPARE(v.shown.value("GameDate"), date);
        QCOMPARE(v.shown.value("GameInfo"), info);
        QCOMPARE(v.shown.value("GameFormat"), expected[4]);
        QCOMPARE(v.shown.value("EditID3Title"), tagged ? title : QString());
        QCOMPARE(v.shown.value("EditID3Company"), company);
        QCOMPARE(v.shown.value("EditID3Info"), tagged ? info : QString());
        // Exactly eight controls receive text.
        QCOMPARE(v.shown.size(), 8);

        const ShownTag &s = Program::Shown;
        QCOMPARE(s.RomTagTitle, tagged ? title : QString());
        QCOMPARE(s.RomTagCompany, company);
        QCOMPARE(s.RomTagDate, date);
        QCOMPARE(s.RomTagInfo, tagged ? info : QString());
        // Shown keeps the format and the size apart. Joined as "format [size KB]" they must give
        // the text that was shown.
        QCOMPARE(s.RomTagFormat + " [" + QString::number(s.RomTagSize) + "KB]", expected[4]);
        QCOMPARE(s.RomTagExt, expected[5]);
    }

    void displayOfMissingFile()
    {
        // Filled with other values first, so every field the display must reset can be seen to
        // change.
        Program::Shown = {"c", "d", "t", "i", "GameBoy Color", 999, ".gbc"};
        const RecordingView v = show(file("gone.gba"));
        QCOMPARE(v.shown.value("GameTitle"), QString("N/A"));
        QCOMPARE(v.shown.value("GameInfo"), QString("N/A"));
        QCOMPARE(v.shown.value("GameAutor"), QString());
        QCOMPARE(v.shown.value("EditID3Title"), QString());
        // With no file to read, the .gba name still names the system, at 0 KB.
        QCOMPARE(v.shown.value("GameFormat"), QString("GameBoy Advance [0KB]"));
        QCOMPARE(Program::Shown.RomTagSize, 0);
        QCOMPARE(Program::Shown.RomTagTitle, QString());
        QCOMPARE(Program::Shown.RomTagCompany, QString());

        // Nothing names a system: the language's "unknown".
        show(file("gone"));
        QCOMPARE(Program::Shown.RomTagFormat, QString("Unknown"));
    }

    // The presence test answers what the display reads, from the end of the file only:
    // no tag in a file too short for the display to show one.
    void presence_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("found");
        // 3 << 20 is 3 MiB of image data.
        const QByteArray big = rom(3 << 20);
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("marker only") << Mark << false;
        // The text ID3TAG without its section sign is not a marker.
        QTest::newRow("marker without its sign") << QByteArray("xxID3TAGxx") << false;
        QTest::newRow("no marker, 3 MiB") << big << false;
        QTest::newRow("tag at the end, 3 MiB") << big + Fixtures::tagLine("C", "T", "D", "I", 3145728) << true;
        // A marker at the very start, followed by 3 MiB of data, is not found.
        QTest::newRow("marker at the start") << Mark + big << false;
        // 980 bytes of image plus the tag make a file under 2048 bytes, so no tag is reported.
        QTest::newRow("tag in a 1000-byte file") << rom(980) + Fixtures::tagLine("c", "t", "d", "i", 980) << false;
        const QByteArray puzzle = Fixtures::tagLine(" ", "Puzzle", "01/02/2004", " ", 32768);
        QTest::newRow("tag in a 2047-byte file") << rom(2047 - puzzle.size()) + puzzle << false;
        QTest::newRow("tag in a 2048-byte file") << rom(2048 - puzzle.size()) + puzzle << true;
        // A line as long as the display's window, 1025 bytes, is still found, and one of 1026
        // bytes is not.
        QTest::newRow("line as long as the window") << rom(4096) + lineOfSize(1025, "4096") << true;
        QTest::newRow("line too long for the display") << rom(4096) + lineOfSize(1026, "4096") << false;
        QTest::newRow("length not a number") << rom(4096) + line("C", "T", "D", "I", "12a") << false;
        QTest::newRow("unreadable marker before a whole line") << unreadableMarkerFirst() << false;
        QTest::newRow("two tags with other data between") << tagsAroundOtherData() << true;
    }

    void presence()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, found);
        writeAll(file("p.gba"), bytes);
        QCOMPARE(HasROMTag(file("p.gba")), found);
    }

    void presenceOfMissingFile() { QVERIFY(!HasROMTag(file("gone.gba"))); }

    void appendRemoveReplaceRoundTrip()
    {
        const QString path = file("puzzle.gb");
        const QByteArray image = rom(32768);
        writeAll(path, image);

        // Company and info are empty here.
        setPending("Puzzle", "", "01/02/2004", "");
        QVERIFY(AppendROMTag(path).ok());
        // The line is 37 bytes: 7 marker, 1 blank company, 6 title, 10 date, 1 blank info, 5
        // length, 5 signs and 2 line end.
        const QByteArray expected = image + QByteArray("ID3TAG\xA7 \xA7Puzzle\xA7"
                                                       "01/02/2004\xA7 \xA7"
                                                       "32768\xA7\r\n");
        QCOMPARE(fileBytes(path).size(), 32768 + 37);
        QCOMPARE(fileBytes(path), expected);
        // Empty company and info are written as one blank each, and Pending is updated to match
        // what was written.
        QCOMPARE(Program::Pending.TagCompany, QString(" "));
        QCOMPARE(Program::Pending.TagInfo, QString(" "));
        QCOMPARE(Program::Pending.TagDate, QString("01/02/2004"));
        RecordingView v = show(path);
        QCOMPARE(v.shown.value("GameTitle"), QString("Puzzle"));
        // The stored 32768 rounds half to even to 33 KB.
        QCOMPARE(Program::Shown.RomTagSize, 33);

        QVERIFY(HasROMTag(path));
        QVERIFY(RemoveROMTag(path).ok());
        // Removal leaves exactly the image, with no stray line end.
        QCOMPARE(fileBytes(path), image);
        QVERIFY(!HasROMTag(path));

        QVERIFY(AppendROMTag(path).ok());
        // Appending again after the removal gives the same bytes as the first append.
        QCOMPARE(fileBytes(path), expected);

        setPending("Tetris", "Nintendo", "03/04/2005", "Blocks");
        QVERIFY(ReplaceROMTag(path).ok());
        // tagLine takes the company first, while setPending takes the title first.
        QCOMPARE(fileBytes(path), image + Fixtures::tagLine("Nintendo", "Tetris", "03/04/2005", "Blocks", 32768));
        v = show(path);
        QCOMPARE(v.shown.value("GameTitle"), QString("Tetris"));
        QCOMPARE(v.shown.value("GameAutor"), QString("Nintendo"));

        // The marker's text anywhere but at a field's end is plain text.
        setPending("ID3TAG Hero", "id3tag", "d", "The ID3TAGs");
        QVERIFY(ReplaceROMTag(path).ok());
        QCOMPARE(show(path).shown.value("GameTitle"), QString("ID3TAG Hero"));
        QCOMPARE(show(path).shown.value("GameAutor"), QString("id3tag"));

        // A title written in the code page's own letters comes back as it was.
        setPending(QString::fromUtf8("Pokémon – Edición €"), "", "d", "");
        QVERIFY(ReplaceROMTag(path).ok());
        QCOMPARE(show(path).shown.value("GameTitle"), QString::fromUtf8("Pokémon – Edición €"));
    }

    void authorMarkTag_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("remove") << false;
        QTest::newRow("replace") << true;
    }

    void authorMarkTag()
    {
        QFETCH(bool, replace);
        const QString path = file("author.gba");
        const QByteArray image = rom(32768);
        // An author-mark line, as another program might leave it.
        writeAll(path, image + line(Author, "Puzzle", "01/02/2004", " ", "32768"));
        if (!replace) {
            QVERIFY(RemoveROMTag(path).ok());
            // Removal takes the whole line, including the extra separator inside the author mark.
            QCOMPARE(fileBytes(path), image);
            return;
        }
        setPending("New", RomTag::AuthorMark(), "d", "i");
        QVERIFY(ReplaceROMTag(path).ok());
        // Replacing with AuthorMark() as the company writes the same six bytes back, so the new
        // line has the same shape as the old one.
        QCOMPARE(fileBytes(path), image + line(Author, "New", "d", "i", "32768"));
        const RecordingView v = show(path);
        QCOMPARE(v.shown.value("GameAutor"), RomTag::AuthorMark());
        QCOMPARE(v.shown.value("GameTitle"), QString("New"));
    }

    void companyAndTitleSpellingTheAuthorMark()
    {
        const QString path = file("spell.gb");
        const QByteArray image = rom(32768);
        writeAll(path, image);
        setPending("PaL", QString::fromUtf8("Yö"), "d", "i");
        const RomTagResult r = AppendROMTag(path);
        // The append is refused with BadField, and the file is left as it was.
        QCOMPARE(r.code, RomTagResult::BadField);
        QCOMPARE(fileBytes(path), image);

        // Such a tag written elsewhere can still be removed: with its line end, without
        // one (the mark's reading then ends in an empty length), and under a later line.
        const QByteArray spelled = line("Y\xF6", "PaL", "d", "i", "32768");
        // Confirms that the spelled line contains the author-mark bytes, the case these removals
        // must handle.
        QVERIFY(spelled.contains(Author));
        // chopped(2) drops the closing CR LF.
        const QByteArray unended = spelled.chopped(2);
        for (const QByteArray &tail : {spelled, unended, unended + line("C", "T", "D", "I", "32800")}) {
            writeAll(path, image + tail);
            const RomTagResult removed = RemoveROMTag(path);
            QVERIFY2(removed.ok(), qPrintable(removed.message));
            QCOMPARE(fileBytes(path), image);
        }
    }

    void storedLengthNeverCutsTheImage_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("replace");
        QTest::newRow("shorter, remove") << QByteArray("100") << false;
        QTest::newRow("shorter, replace") << QByteArray("100") << true;
        QTest::newRow("longer, remove") << QByteArray("99999") << false;
        QTest::newRow("longer, replace") << QByteArray("99999") << true;
        QTest::newRow("zero, replace") << QByteArray("0") << true;
    }

    // The stored length (100, 99999 or 0) never decides where the image ends. Removal and replace
    // keep all 32768 bytes before the line.
    void storedLengthNeverCutsTheImage()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, replace);
        const QString path = file("len.gb");
        const QByteArray image = rom(32768);
        writeAll(path, image + line("C", "T", "D", "I", stored));
        if (replace) {
            setPending("T2", "C2", "D2", "I2");
            QVERIFY(ReplaceROMTag(path).ok());
            // Replace writes the real image size, 32768, not the old stored value.
            QCOMPARE(fileBytes(path), image + Fixtures::tagLine("C2", "T2", "D2", "I2", 32768));
        } else {
            QVERIFY(RemoveROMTag(path).ok());
            QCOMPARE(fileBytes(path), image);
        }
    }

    void stackedTagLines_data()
    {
        QTest::addColumn<QByteArray>("lines");
        const QByteArray first = line("C1", "First", "D", "I", "32768");
        // Second's length is its own start, 32768 plus the first line's size, so both lines are
        // well formed.
        const QByteArray second = line("C2", "Second", "D", "I", QByteArray::number(32768 + first.size()));
        const QByteArray authored = line(Author, "First", "D", "I", "32768");
        QTest::newRow("two lines") << first + second;
        // The third line's length, 99, is not where it starts.
        QTest::newRow("three lines, the first with the author mark")
            << authored + second + line("C3", "Third", "D", "I", "99");
        // An extra CR LF between the lines is taken away along with them.
        QTest::newRow("extra line ends between them") << first + "\r\n" + second;
    }

    // The display shows the first of several lines; the writers take them all away.
    void stackedTagLines()
    {
        QFETCH(QByteArray, lines);
        const QString path = file("stacked.gb");
        const QByteArray image = rom(32768);
        // Each pass writes the file afresh, so removal and replace both start from the same
        // stacked lines.
        for (bool replace : {false, true}) {
            writeAll(path, image + lines);
            QCOMPARE(show(path).shown.value("GameTitle"), QString("First"));
            if (!replace) {
                QVERIFY(RemoveROMTag(path).ok());
                QCOMPARE(fileBytes(path), image);
                continue;
            }
            setPending("New", "Co", "D", "I");
            QVERIFY(ReplaceROMTag(path).ok());
            // All the old lines give way to one new line that carries the real image size.
            QCOMPARE(fileBytes(path), image + line("Co", "New", "D", "I", "32768"));
            QCOMPARE(show(path).shown.value("GameTitle"), QString("New"));
        }
    }

    void replaceKeepsTheStoredLengthText()
    {
        const QString path = file("zeros.gb");
        const QByteArray image = rom(32768);
        writeAll(path, image + line("C", "T", "D", "I", "032768"));
        setPending("T2", "C2", "D2", "I2");
        QVERIFY(ReplaceROMTag(path).ok());
        // The stored text "032768" is copied into the new line, not rewritten as 32768.
        QCOMPARE(fileBytes(path), image + line("C2", "T2", "D2", "I2", "032768"));
    }

    void replaceFindsTheTagAnywhere_data()
    {
        QTest::addColumn<qsizetype>("romSize");
        QTest::addColumn<QByteArray>("oldLine");
        QTest::newRow("2048-byte file") << qsizetype(2048 - 21) << Fixtures::tagLine("c", "t", "d", "i", 2027);
        QTest::newRow("line as long as the window") << qsizetype(4096) << lineOfSize(1025, "4096");
    }

    void replaceFindsTheTagAnywhere()
    {
        QFETCH(qsizetype, romSize);
        QFETCH(QByteArray, oldLine);
        const QString path = file("anywhere.gb");
        const QByteArray image = rom(romSize);
        writeAll(path, image + oldLine);
        setPending("New", "Co", "D", "");
        QVERIFY(ReplaceROMTag(path).ok());
        // The empty info becomes one blank, and the length is the image's real size.
        QCOMPARE(fileBytes(path), image + line("Co", "New", "D", " ", QByteArray::number(romSize)));
    }

    void fieldsThatCannotBeStored_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("bad");
        // which indexes title, company, date and info in that order, the same order as the pointer
        // array in the test.
        QTest::newRow("sign in title") << 0 << QString::fromUtf8("A§B") << "title" << QString::fromUtf8("§");
        QTest::newRow("sign in company") << 1 << QString::fromUtf8("§") << "company" << QString::fromUtf8("§");
        QTest::newRow("sign in date") << 2 << QString::fromUtf8("1§2") << "date" << QString::fromUtf8("§");
        QTest::newRow("sign in info") << 3 << QString::fromUtf8("x §") << "info" << QString::fromUtf8("§");
        QTest::newRow("greek in title") << 0 << QString::fromUtf8("Ωmega") << "title" << QString::fromUtf8("Ω");
        QTest::newRow("kana in info") << 3 << QString::fromUtf8("ポケモン") << "info" << QString::fromUtf8("ポ");
        // The marker's text at a field's end reads, with the separator after it, as a new tag.
        QTest::newRow("marker text ends title") << 0 << "Game ID3TAG"
                                                << "title"
                                                << "ID3TAG";
        QTest::newRow("marker text is company") << 1 << "ID3TAG"
                                                << "company"
                                                << "ID3TAG";
        QTest::newRow("marker text ends date") << 2 << "1ID3TAG"
                                               << "date"
                                               << "ID3TAG";
        QTest::newRow("marker text ends info") << 3 << "see ID3TAG"
                                               << "info"
                                               << "ID3TAG";
    }

    void fieldsThatCannotBeStored()
    {
        QFETCH(int, which);
        QFETCH(QString, value);
        QFETCH(QString, fieldName);
        QFETCH(QString, bad);
        const QString plain = file("plain.gb");
        const QString tagged = file("tagged.gb");
        const QByteArray image = rom(32768);
        const QByteArray taggedBytes = image + Fixtures::tagLine("C", "T", "D", "I", 32768);
        writeAll(plain, image);
        writeAll(tagged, taggedBytes);

        for (bool replace : {false, true}) {
            setPending("t", "c", "d", "i");
            // Pointers into Pending let one row set whichever field it names.
            QString *fields[] = {&Program::Pending.TagTitle, &Program::Pending.TagCompany, &Program::Pending.TagDate,
                                 &Program::Pending.TagInfo};
            *fields[which] = value;
            // Both an append on an untagged file and a replace on a tagged one must refuse, naming
            // the field and the text at fault.
            const RomTagResult r = replace ? ReplaceROMTag(tagged) : AppendROMTag(plain);
            QCOMPARE(r.code, RomTagResult::BadField);
            QVERIFY2(r.message.contains(fieldName) && r.message.contains(bad), qPrintable(r.message));
        }
        // Neither file may change after either refusal.
        QCOMPARE(fileBytes(plain), image);
        QCOMPARE(fileBytes(tagged), taggedBytes);
    }

    // A refusal reads in the user's language, from the shipped language files.
    void failuresSpeakTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        const QString sign = QString::fromUtf8("A§B");
        QTest::newRow("esp, vanished file")
            << "esp"
            << "t" << QString::fromUtf8("El archivo gone.gb no existe: se ha borrado o movido. No se ha escrito nada.");
        QTest::newRow("cat, vanished file")
            << "cat"
            << "t"
            << QString::fromUtf8("El fitxer gone.gb no existeix: s'ha esborrat o s'ha mogut. No s'ha escrit res.");
        QTest::newRow("eng, vanished file")
            << "eng"
            << "t"
            << "The file gone.gb does not exist: it was deleted or moved. Nothing was written.";
        QTest::newRow("esp, unstorable character")
            << "esp" << sign
            << QString::fromUtf8(
                   "El campo Título («A§B») no se puede guardar en el ROM.TAG: el carácter «§» separa sus "
                   "campos. No se ha escrito nada.");
        QTest::newRow("cat, unstorable character")
            << "cat" << sign
            << QString::fromUtf8(
                   "El camp Títol («A§B») no es pot desar al ROM.TAG: el caràcter «§» en separa els camps. "
                   "No s'ha escrit res.");
        QTest::newRow("eng, unstorable character")
            << "eng" << sign
            << QString::fromUtf8("The Title field (\"A§B\") cannot be stored in the ROM.TAG: the character \"§\" "
                                 "separates its fields. Nothing was written.");
        // A 1000-byte file: removal refuses, because the display shows no tag there.
        QTest::newRow("esp, short file")
            << "esp"
            << "remove"
            << QString::fromUtf8("short.gb mide 1000 bytes, y Kestrix solo muestra un ROM.TAG en un archivo de 2048 "
                                 "bytes o más: no muestra ninguno que cambiar. El archivo se ha dejado como estaba.");
        QTest::newRow("cat, short file")
            << "cat"
            << "remove"
            << QString::fromUtf8("short.gb fa 1000 bytes, i Kestrix només mostra un ROM.TAG en un fitxer de 2048 "
                                 "bytes o més: no en mostra cap per canviar. El fitxer s'ha deixat com estava.");
        QTest::newRow("eng, short file")
            << "eng"
            << "remove"
            << "short.gb is 1000 bytes long, and Kestrix shows a ROM.TAG only in a file of 2048 bytes or more: it "
               "shows none to change. The file was left as it was.";
        // The line for title "short" is 26 bytes: 7 marker, 1 + 5 + 1 + 1 field bytes, 4 length, 5
        // signs and 2 line end. That gives 1000 + 26 = 1026, still under 2048.
        QTest::newRow("esp, short result")
            << "esp"
            << "short"
            << QString::fromUtf8("Con este ROM.TAG, short.gb mediría 1026 bytes, y Kestrix solo muestra un ROM.TAG en "
                                 "un archivo de 2048 bytes o más: nunca se mostraría. No se ha escrito nada.");
        QTest::newRow("cat, short result")
            << "cat"
            << "short"
            << QString::fromUtf8("Amb aquest ROM.TAG, short.gb faria 1026 bytes, i Kestrix només mostra un ROM.TAG en "
                                 "un fitxer de 2048 bytes o més: no es mostraria mai. No s'ha escrit res.");
        QTest::newRow("eng, short result")
            << "eng"
            << "short"
            << "With this ROM.TAG, short.gb would be 1026 bytes long, and Kestrix shows a ROM.TAG only in a file of "
               "2048 bytes or more: it would never be shown. Nothing was written.";
    }

    void failuresSpeakTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        const QString before = Program::LangFilePath;
        // Restores the language path even when the QCOMPARE below returns early.
        const auto restore = qScopeGuard([&] { Program::LangFilePath = before; });
        // Loads the language file shipped for this language.
        Program::LangFilePath = Paths::langFile(language);
        // "short" and "remove" act on a file too short for the display to show a tag.
        const bool small = title == "short" || title == "remove";
        // Title "t" uses a file that is never written, so it is missing. "short" and "remove" get
        // 1000 bytes, and the sign title gets a 4096-byte untagged file.
        const QString path = file(title == "t" ? "gone.gb" : small ? "short.gb" : "plain.gb");
        if (title != "t")
            writeAll(path, rom(small ? 1000 : 4096));
        setPending(title, "c", "d", "i");
        // Only the "remove" rows call RemoveROMTag; every other row appends.
        QCOMPARE((title == "remove" ? RemoveROMTag(path) : AppendROMTag(path)).message, expected);
    }

    void writerErrorsLeaveTheFileAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        const QByteArray image = rom(32768);
        QTest::newRow("no tag") << image << int(RomTagResult::NoTag);
        // The display shows no tag for these: nothing to act on.
        QTest::newRow("length not a number") << image + line("C", "T", "D", "I", "abc") << int(RomTagResult::NoTag);
        // An empty length field is not a number, so no tag is shown.
        QTest::newRow("empty length") << image + line("C", "T", "D", "I", "") << int(RomTagResult::NoTag);
        QTest::newRow("too few fields") << image + Mark +
                                               "C\xA7T\xA7"
                                               "32768\xA7\r\n"
                                        << int(RomTagResult::NoTag);
        // A chance marker inside the image, with no tag after it, must not cut the game.
        QByteArray chance = image;
        // Overwrites seven bytes at offset 1000 of the image with the marker.
        chance.replace(1000, 7, Mark);
        QTest::newRow("marker inside the image") << chance << int(RomTagResult::NoTag);
        // 2 << 20 is 2 MiB, so this marker sits far from the file's end.
        QByteArray far = rom(2 << 20);
        far.replace(1000, 7, Mark);
        QTest::newRow("only marker far inside the image") << far << int(RomTagResult::NoTag);
        // The line is well formed and its length is where it starts, but 3000 bytes of data follow
        // it, and NoTag is expected.
        QTest::newRow("tag at its stored length, more data after it")
            << rom(4000) + line("C", "T", "D", "I", "4000") + rom(3000) << int(RomTagResult::NoTag);
        // Lines the display cannot read because of their length count as no tag.
        QTest::newRow("line longer than the window")
            << rom(4096) + lineOfSize(1026, "4096") << int(RomTagResult::NoTag);
        QTest::newRow("line far longer than the window")
            << rom(4096) + lineOfSize(3000, "4096") << int(RomTagResult::NoTag);
        QTest::newRow("unreadable marker before a whole line and other data")
            << unreadableMarkerFirst() << int(RomTagResult::NoTag);
        // The display shows a tag, but other data follows its line: never cut.
        QTest::newRow("tag followed by other data")
            << image + line("C", "T", "D", "I", "100") + rom(500) << int(RomTagResult::TagNotAtEnd);
        QTest::newRow("tag at its stored length, other data after the line end")
            << image + line("C", "T", "D", "I", "32768") + "xyz" << int(RomTagResult::TagNotAtEnd);
        QTest::newRow("tag at its stored length, other data instead of the line end")
            << image + Mark + "C\xA7T\xA7" + "D\xA7I\xA7" + "32768\xA7junk" << int(RomTagResult::TagNotAtEnd);
        QTest::newRow("two tags with other data between") << tagsAroundOtherData() << int(RomTagResult::TagNotAtEnd);
        // The shown tag's lines reach back less than the window: cut away or swapped
        // for one line, they would bring the older tag before them into view.
        const QByteArray older = image + line("C0", "Old", "D", "I", "32768") + rom(900);
        // The older line is 26 bytes, so older is 32768 + 26 + 900 = 33694 bytes. The five 23-byte
        // copies after it, 115 bytes in all, give OtherMarker.
        QTest::newRow("older tag in reach once this one is gone")
            << older + line("C", "T", "D", "I", QByteArray::number(older.size())).repeated(5)
            << int(RomTagResult::OtherMarker);
    }

    void writerErrorsLeaveTheFileAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        const QString path = file("bad.gb");
        writeAll(path, bytes);
        setPending("t", "c", "d", "i");
        // Remove and replace must both give the same code, and the file must be unchanged after
        // each.
        for (bool replace : {false, true}) {
            const RomTagResult r = replace ? ReplaceROMTag(path) : RemoveROMTag(path);
            QCOMPARE(int(r.code), code);
            QVERIFY(r.message.contains("bad.gb"));
            // The message agrees with what the display and the presence test say.
            if (code == RomTagResult::TagNotAtEnd)
                QVERIFY2(HasROMTag(path) && r.message.contains("not at the end"), qPrintable(r.message));
            if (code == RomTagResult::NoTag) {
                // NoTag must agree with the presence test and with a display showing N/A.
                QVERIFY(!HasROMTag(path));
                QCOMPARE(show(path).shown.value("GameTitle"), QString("N/A"));
            }
            QCOMPARE(fileBytes(path), bytes);
        }
    }

    // Save replaces the tag the display reads and appends when it reads none; a line
    // the display would not show afterwards is never written.
    void save_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("code");
        const auto newLine = [](qsizetype length) { return line("Co", "New", "D", "I", QByteArray::number(length)); };
        const QByteArray image = rom(32768);
        // With no tag shown, save appends a line whose length is the image size.
        QTest::newRow("no tag: appended") << image << image + newLine(32768) << int(RomTagResult::Ok);
        QTest::newRow("shown tag: replaced")
            << image + line("C", "T", "D", "I", "32768") << image + newLine(32768) << int(RomTagResult::Ok);
        // The old tag sits in a 1000-byte file, which the display does not read, so save refuses
        // instead of appending.
        QTest::newRow("tag in a 1000-byte file: not shown, so refused")
            << rom(980) + Fixtures::tagLine("c", "t", "d", "i", 980) << QByteArray() << int(RomTagResult::TooShort);
        QByteArray far = rom(2 << 20);
        far.replace(1000, 7, Mark);
        // The chance marker far inside the image is not a tag, so save appends with the full file
        // size as the length.
        QTest::newRow("marker far inside the image: appended")
            << far << far + newLine(far.size()) << int(RomTagResult::Ok);
        QTest::newRow("unreadable marker before a whole line and other data")
            << unreadableMarkerFirst() << QByteArray() << int(RomTagResult::OtherMarker);
        QTest::newRow("two tags with other data between")
            << tagsAroundOtherData() << QByteArray() << int(RomTagResult::TagNotAtEnd);
    }

    void save()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, code);
        const QString path = file("save.gb");
        writeAll(path, before);
        setPending("New", "Co", "D", "I");
        const RomTagResult r = SaveROMTag(path);
        QCOMPARE(int(r.code), code);
        // A result converts to false on failure. The message must name the file, and the bytes
        // must be unchanged.
        if (!r) {
            QVERIFY2(r.message.contains("save.gb"), qPrintable(r.message));
            QCOMPARE(fileBytes(path), before);
            return;
        }
        QCOMPARE(fileBytes(path), after);
        // The display is checked only where the result reaches RomTag::MinTaggedSize.
        if (after.size() >= RomTag::MinTaggedSize)
            QCOMPARE(show(path).shown.value("GameTitle"), QString("New"));
    }

    // Under 2048 bytes the display shows no tag: remove and replace have none to act on,
    // and a line is added only where the file grows to a size the display reads.
    void shortFiles_data()
    {
        QTest::addColumn<char>("op");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("after");
        // The old line is 7 + 2 + 5 + 4 + 10 + 4 + 5 + 2 = 39 bytes, so 1463 + 39 = 1502.
        const QByteArray tagged = rom(1463) + line("Co", "Title", "Date", "Info texts", "1463");
        QCOMPARE(tagged.size(), 1502);
        // A 31-byte line: the marker, C, Title12345, D, I, the length 2017 or 2016.
        const auto line31 = [](qsizetype length) {
            return line("C", "Title12345", "D", "I", QByteArray::number(length));
        };
        QCOMPARE(line31(2017).size(), 31);
        const int Ok = RomTagResult::Ok, Short = RomTagResult::TooShort;
        for (char op : {'D', 'R'}) {
            const QByteArray name = op == 'D' ? "remove, " : "replace, ";
            QTest::newRow(name + "tag in 1502 bytes") << op << tagged << Short << QByteArray();
            QTest::newRow(name + "no tag in 1000 bytes") << op << rom(1000) << Short << QByteArray();
            // 2016 + 31 = 2047 bytes, one short of the size at which the display reads a tag.
            QTest::newRow(name + "tag in 2047 bytes") << op << rom(2016) + line31(2016) << Short << QByteArray();
        }
        // 2017 + 31 = 2048 bytes, so removal works and leaves the 2017-byte image.
        QTest::newRow("remove, tag in 2048 bytes") << 'D' << rom(2017) + line31(2017) << Ok << rom(2017);
        // The old 24-byte line and the 20 LF bytes after it give way to the 31-byte new line,
        // making the file exactly 2048 bytes.
        QTest::newRow("replace, tag in 2048 bytes")
            << 'R' << rom(2017) + line("C", "Old", "D", "I", "2017") + QByteArray(20, '\n') << Ok
            << rom(2017) + line31(2017);
        // The old line was longer: the new file would be too short to show the new one.
        QTest::newRow("replace, leaving 2047 bytes")
            << 'R' << rom(2016) + line("C", "Old", "D", "A longer old info", "2016") << Short << QByteArray();
        for (char op : {'A', 'S'}) {
            const QByteArray name = op == 'A' ? "append, " : "save, ";
            QTest::newRow(name + "1000 bytes") << op << rom(1000) << Short << QByteArray();
            QTest::newRow(name + "tag in 1502 bytes") << op << tagged << Short << QByteArray();
            // Appending 31 bytes to 2016 gives 2047 and is refused, while appending to 2017 gives
            // 2048 and is written.
            QTest::newRow(name + "2016 bytes + 31") << op << rom(2016) << Short << QByteArray();
            QTest::newRow(name + "2017 bytes + 31") << op << rom(2017) << Ok << rom(2017) + line31(2017);
        }
        // Grown past the size, the display would show the old line before the new one.
        const QByteArray older = rom(2000) + line("Co", "T", "D", "I", "2000");
        // older is 2000 + 23 = 2023 bytes. With the new 31-byte line it would be 2054, which the
        // display reads.
        QTest::newRow("save, older tag in the window")
            << 'S' << older << int(RomTagResult::OtherMarker) << QByteArray();
    }

    void shortFiles()
    {
        QFETCH(char, op);
        QFETCH(QByteArray, before);
        QFETCH(int, code);
        QFETCH(QByteArray, after);
        const QString path = file("short.gb");
        writeAll(path, before);
        // A file under MinTaggedSize must show no tag before any writer runs.
        if (before.size() < RomTag::MinTaggedSize)
            QVERIFY(!HasROMTag(path));
        setPending("Title12345", "C", "D", "I");
        const RomTagResult r = op == 'D'   ? RemoveROMTag(path)
                               : op == 'R' ? ReplaceROMTag(path)
                               : op == 'A' ? AppendROMTag(path)
                                           : SaveROMTag(path);
        QCOMPARE(int(r.code), code);
        if (!r) {
            QVERIFY2(r.message.contains("short.gb"), qPrintable(r.message));
            // "2048" appears in the message exactly when the refusal is TooShort.
            QCOMPARE(r.message.contains("2048"), code == RomTagResult::TooShort);
            QCOMPARE(fileBytes(path), before);
            return;
        }
        QCOMPARE(fileBytes(path), after);
        // After a successful write, a tag is present unless the operation was a removal.
        QCOMPARE(HasROMTag(path), op != 'D');
        QCOMPARE(show(path).shown.value("GameTitle"), op == 'D' ? QString("N/A") : QString("Title12345"));
    }

    // Every writer refuses a line the display could not find again, before writing anything.
    void overLongLineIsRefused_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<int>("extra");
        QTest::newRow("append, one byte too long") << false << 1;
        QTest::newRow("replace, one byte too long") << true << 1;
        QTest::newRow("append, far too long") << false << 1000;
        // An extra of 0 makes the line exactly MaxReadableLine bytes long, which must still be
        // written.
        QTest::newRow("append, exactly as long as the window") << false << 0;
        QTest::newRow("replace, exactly as long as the window") << true << 0;
    }

    void overLongLineIsRefused()
    {
        QFETCH(bool, replace);
        QFETCH(int, extra);
        const QString path = file("long.gba");
        const QByteArray image = rom(32768);
        // Replace rows begin with a short tag line, while append rows begin with the bare image.
        const QByteArray before = replace ? image + line("C", "T", "D", "I", "32768") : image;
        writeAll(path, before);
        // Every field but the title makes 22 bytes of the line, with a five-digit length.
        const QString title(RomTagCheck::MaxReadableLine - 22 + extra, u't');
        setPending(title, "C", "D", "I");
        const RomTagResult r = replace ? ReplaceROMTag(path) : AppendROMTag(path);
        if (extra <= 0) {
            QVERIFY2(r.ok(), qPrintable(r.message));
            // The file grows by exactly MaxReadableLine bytes, the whole new line.
            QCOMPARE(fileBytes(path).size() - image.size(), qsizetype(RomTagCheck::MaxReadableLine));
            QCOMPARE(show(path).shown.value("GameTitle"), title);
            return;
        }
        QCOMPARE(r.code, RomTagResult::TooLong);
        // The refusal must name the file and the number 1025.
        QVERIFY2(r.message.contains("long.gba") && r.message.contains("1025"), qPrintable(r.message));
        QCOMPARE(fileBytes(path), before);
    }

    void writeStoppedPartWay_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<qint64>("limit");
        const QByteArray image = rom(32768);
        const QByteArray tagged = image + line("C", "T", "D", "I", "32768");
        // The limit lets ten bytes of the new line in before the write fails.
        QTest::newRow("append, room for part of the line") << image << false << qint64(image.size() + 10);
        // A limit equal to the file's size leaves room for no new bytes at all.
        QTest::newRow("append, no room at all") << image << false << qint64(image.size());
        // The new line is longer than the old one, and the limit allows only 5 bytes past the old
        // end.
        QTest::newRow("replace by a longer line") << tagged << true << qint64(tagged.size() + 5);
        QTest::newRow("replace, no room past the old line") << tagged << true << qint64(tagged.size());
    }

    // A file-size limit stops the write part-way, as a full disk would.
    void writeStoppedPartWay()
    {
        // Without ChildVar this is the parent process: it hands the row to a child and returns.
        // Only the child goes on to run under the limit.
        if (!qEnvironmentVariableIsSet(ChildVar)) {
            TestSupport::checkRowInChild(ChildVar);
            return;
        }
        QFETCH(QByteArray, before);
        QFETCH(bool, replace);
        QFETCH(qint64, limit);
        const QString path = file("limited.gb");
        writeAll(path, before);
        setPending("A title much longer than the old one", "Company", "01/02/2004", "Info");
        RomTagResult r;
        {
            // FileSizeLimit lives only inside this block, so the checks after it run once it is
            // gone.
            FileSizeLimit fileSize(limit);
            r = replace ? ReplaceROMTag(path) : AppendROMTag(path);
        }
        QCOMPARE(r.code, RomTagResult::WriteFailed);
        // The message must hold the system's EFBIG text and name the file.
        QVERIFY2(r.message.contains(systemMessage(EFBIG)) && r.message.contains("limited.gb"), qPrintable(r.message));
        // The message must not say that the file could not be put back.
        QVERIFY2(!r.message.contains("could not be put back"), qPrintable(r.message));
        QCOMPARE(fileBytes(path), before);
        // Nothing was left behind that later writes would call damaged.
        QVERIFY((replace ? ReplaceROMTag(path) : AppendROMTag(path)).ok());
        QVERIFY(RemoveROMTag(path).ok());
        // The later append or replace and the removal leave exactly the original image.
        QCOMPARE(fileBytes(path), rom(32768));
    }

    void writeOnAFullDisk_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("replace");
        // Each file ends a few bytes short of a page, so the new line starts in the last page
        // and runs out of room in the next.
        const QByteArray old = line("C", "T", "D", "I", QByteArray::number(32768 - 5 - 37));
        QTest::newRow("append") << rom(32768 - 20) << false;
        // The old line is 23 bytes, so this file is 32763 bytes, 5 short of 8 pages of 4096. The
        // append row starts 20 short.
        QTest::newRow("replace") << rom(32768 - 5 - old.size()) + old << true;
    }

    void writeOnAFullDisk()
    {
        if (TestSupport::handedToMountChild(ChildVar))
            return;
        QFETCH(QByteArray, before);
        QFETCH(bool, replace);
        SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("no small file system could be mounted here");
        const QString path = disk.path() + QStringLiteral("/full.gba");
        writeAll(path, before);
        // The disk is filled after the ROM is written, so only the writer's new bytes run out of
        // room.
        fillDisk(disk.path());
        setPending("A title much longer than the old one", "Company", "01/02/2004", "Info");
        const RomTagResult r = replace ? ReplaceROMTag(path) : AppendROMTag(path);
        QCOMPARE(r.code, RomTagResult::WriteFailed);
        // The message must hold the system's ENOSPC text.
        QVERIFY2(r.message.contains(systemMessage(ENOSPC)), qPrintable(r.message));
        QCOMPARE(fileBytes(path), before);
    }

    void missingAndUnwritableFiles()
    {
        const QString gone = file("gone.gbc");
        setPending("t", "c", "d", "i");
        QCOMPARE(AppendROMTag(gone).code, RomTagResult::FileMissing);
        QCOMPARE(ReplaceROMTag(gone).code, RomTagResult::FileMissing);
        QCOMPARE(RemoveROMTag(gone).code, RomTagResult::FileMissing);
        // No writer creates the missing file.
        QVERIFY(!QFile::exists(gone));
        QVERIFY(AppendROMTag(gone).message.contains("gone.gbc"));

        const QString folder = file("folder.gba");
        QVERIFY(QDir().mkpath(folder));
        // A folder with a ROM's name is refused as not writable, rather than as missing.
        QCOMPARE(AppendROMTag(folder).code, RomTagResult::NotWritable);
        QCOMPARE(RemoveROMTag(folder).code, RomTagResult::NotWritable);

        const QString locked = file("locked.gb");
        const QByteArray image = rom(4096);
        writeAll(locked, image);
        // Read permission only. If the file can still be opened for writing, permissions do not
        // bind this user and the test is skipped.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner));
        QFile probe(locked);
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("permissions are not enforced for this user");
        const RomTagResult r = AppendROMTag(locked);
        QCOMPARE(r.code, RomTagResult::NotWritable);
        QVERIFY(!r.message.isEmpty());
        // The refused append leaves the image untouched.
        QCOMPARE(fileBytes(locked), image);
    }

    // Deleted after the writer's check and before its open: never made again as a
    // file holding only a tag, and told as gone.
    void vanishedRomIsNotRecreated()
    {
        const QString path = file("vanishing.gba");
        // The hook deletes the file after the writer's check and before its open.
        RomTag::setHook([](const QString &p) { QFile::remove(p); });
        for (int op = 0; op < 3; ++op) {
            // Row 0 appends to a bare image, while rows 1 and 2 replace or remove an existing tag.
            writeAll(path, rom(4096) + (op == 0 ? QByteArray() : line("C", "T", "D", "I", "4096")));
            setPending("t", "c", "d", "i");
            const RomTagResult r = op == 0 ? AppendROMTag(path) : op == 1 ? ReplaceROMTag(path) : RemoveROMTag(path);
            QCOMPARE(r.code, RomTagResult::FileMissing);
            QVERIFY2(r.message.contains("vanishing.gba"), qPrintable(r.message));
            QVERIFY(!QFile::exists(path));
        }
        // Cleared so that later tests write without the deleting hook.
        RomTag::setHook({});
    }

    void halfEvenRounding_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("kb");
        QTest::newRow("0") << qint64(0) << qint64(0);
        QTest::newRow("499") << qint64(499) << qint64(0);
        // 500 is an exact half and rounds to even 0, while 501 rounds up to 1.
        QTest::newRow("500") << qint64(500) << qint64(0);
        QTest::newRow("501") << qint64(501) << qint64(1);
        // 1500 rounds to 2 and 2500 also rounds to 2, the even neighbour each time.
        QTest::newRow("1500") << qint64(1500) << qint64(2);
        QTest::newRow("2500") << qint64(2500) << qint64(2);
        QTest::newRow("2048000") << qint64(2048000) << qint64(2048);
        // 32768 is 32.768 thousand and rounds to 33.
        QTest::newRow("32768") << qint64(32768) << qint64(33);
    }

    void halfEvenRounding()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, kb);
        QCOMPARE(RomTag::thousandsHalfEven(bytes), kb);
    }
};

KESTRIX_TEST_MAIN(RomTagTest)
#include "tst_romtag.moc"
