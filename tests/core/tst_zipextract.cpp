/*
 * Checks ZipExtract, which unpacks the top-level files of a ZIP archive into a per-archive folder
 * under the ziptemp folder. Archives are built with Fixtures::makeZip, or byte by byte for the
 * empty case, and some are then patched in place to lie about sizes or to carry damage. Each test
 * slot runs in a fresh TestHome. Extract results are checked by code, written files and skipped
 * names with their reasons, and a before-and-after listing of the whole home catches a write
 * anywhere else. Name classification, folder naming, size and space limits, folder removal and
 * links at the folder path are covered too.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "core/FailureText.h"
#include "core/Paths.h"
#include "core/ZipExtract.h"

#include <QDirIterator>

#include <cerrno>

using ZipExtract::NameKind;
using ZipExtract::Result;
using ZipExtract::Skipped;

// Lets QTest keep name kinds and entry lists in data columns.
Q_DECLARE_METATYPE(ZipExtract::NameKind)
Q_DECLARE_METATYPE(QList<Fixtures::ZipEntry>)

namespace
{

// libzip writes no file for an archive without entries; this is the one it would write.
bool makeEmptyZip(const QString &path)
{
    QFile f(path);
    // The end-of-central-directory record alone: its four-byte signature and 18 zero bytes for no
    // entries, an empty directory at offset 0 and no comment, 22 bytes in all.
    const QByteArray endRecord = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    return f.open(QIODevice::WriteOnly) && f.write(endRecord) == endRecord.size();
}

bool makeArchive(const QString &path, const QList<Fixtures::ZipEntry> &entries)
{
    // An empty list goes to makeEmptyZip; Fixtures::makeZip gets every other list.
    return entries.isEmpty() ? makeEmptyZip(path) : Fixtures::makeZip(path, entries);
}

// Rewrites the size every header gives for the entries, so that they claim
// `size` bytes whatever they hold.
bool claimSize(const QString &path, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    // Overwrites four bytes at the given offset after each occurrence of the signature, least
    // significant byte first, so size 10 is written as 0A 00 00 00; the search resumes four bytes
    // on, so one match is never patched twice.
    const auto patch = [&bytes, size](const char *signature, qsizetype offset) {
        for (qsizetype at = bytes.indexOf(QByteArray(signature, 4)); at >= 0;
             at = bytes.indexOf(QByteArray(signature, 4), at + 4)) {
            for (int i = 0; i < 4; ++i)
                bytes[at + offset + i] = char((size >> (8 * i)) & 0xFF);
        }
    };
    // Offset 22 of a local header and offset 24 of a central directory header each hold an entry's
    // uncompressed size.
    patch("PK\x03\x04", 22); // local headers
    patch("PK\x01\x02", 24); // central directory
    // The patched buffer has the same length, so writing it over the start replaces the whole
    // file.
    return f.seek(0) && f.write(bytes) == bytes.size();
}

// Every file and folder under `root`, relative, with its size.
QStringList tree(const QString &root)
{
    QStringList out;
    // Hidden and system entries are listed too, so no stray file escapes the before-and-after
    // comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        // Each line is the path below root, a colon and the size, with -1 for folders, such as
        // "/ziptemp/Puzzle/ok.gb:5000"; sorting makes two listings comparable whatever order the
        // iterator used.
        out << fi.filePath().mid(root.size()) + u':' + QString::number(fi.isDir() ? -1 : fi.size());
    }
    out.sort();
    return out;
}

QStringList names(const QList<Skipped> &skipped)
{
    QStringList out;
    for (const Skipped &s : skipped)
        out << s.name + u'=' + QString::number(s.reason);
    return out;
}

} // namespace

class ZipExtractTest : public QObject
{
    Q_OBJECT

    // What a name is depends on the file system of the system the program runs on.
    static NameKind onWindows(NameKind windows, NameKind others)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(others);
        return windows;
#else
        Q_UNUSED(windows);
        return others;
#endif
    }

private slots:
    // Each test slot gets a new TestHome, and cleanup destroys it before the next one.
    void init()
    {
        m_home = std::make_unique<TestHome>();
    }
    void cleanup()
    {
        m_home.reset();
    }

    void classifyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<NameKind>("kind");
        // Plain names, blanks and names without a dot are top-level files; a '/' makes a name
        // nested, and a final '/' makes it a folder.
        QTest::newRow("plain") << "game.GBA" << NameKind::TopLevelFile;
        QTest::newRow("no dot") << "README" << NameKind::TopLevelFile;
        QTest::newRow("blank inside") << "My Game.gb" << NameKind::TopLevelFile;
        QTest::newRow("nested") << "sub/game.gb" << NameKind::Nested;
        QTest::newRow("folder") << "sub/" << NameKind::Directory;
        // A ".." or "." part, or a leading '/', makes a name unsafe.
        QTest::newRow("parent") << "../evil.txt" << NameKind::Unsafe;
        QTest::newRow("parent inside") << "a/../../evil.txt" << NameKind::Unsafe;
        QTest::newRow("dot part") << "./game.gb" << NameKind::Unsafe;
        QTest::newRow("absolute") << "/tmp/abs.txt" << NameKind::Unsafe;
        QTest::newRow("backslash parent") << "..\\x" << NameKind::Unsafe;
        // A backslash counts as a separator everywhere, so this is nested and "..\\x" above is
        // unsafe.
        QTest::newRow("backslash") << "a\\b.gb" << NameKind::Nested;
        // Elsewhere the backslash splits "C:" from "x.gb", so the name is only nested; on Windows
        // a drive prefix is unsafe.
        QTest::newRow("drive") << "C:\\x.gb" << onWindows(NameKind::Unsafe, NameKind::Nested);
        QTest::newRow("drive relative") << "C:x.gb" << onWindows(NameKind::Unsafe, NameKind::TopLevelFile);
        // Names Windows cannot hold, with a ':' stream, trailing dots or blanks, device names or
        // reserved signs, are bad there and plain files elsewhere.
        QTest::newRow("stream") << "game.gb:hidden" << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        QTest::newRow("trailing dots") << "..." << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        QTest::newRow("trailing dot") << "game.gb." << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        QTest::newRow("trailing blank") << "game.gb " << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        // A device name is bad on Windows even with an extension, yet "console.gb" below is not a
        // device.
        QTest::newRow("device") << "con.gb" << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        QTest::newRow("device port") << "LPT1" << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        QTest::newRow("not a device") << "console.gb" << NameKind::TopLevelFile;
        // NUL, U+0001, tab, U+001F and DEL count as control characters and a blank does not; one
        // in a folder part is caught too.
        QTest::newRow("control") << "a\x01.gb" << NameKind::ControlChars;
        QTest::newRow("NUL") << QString("a") + QChar(0x00) + QString(".gb") << NameKind::ControlChars;
        QTest::newRow("last C0 control") << QString("a") + QChar(0x1F) + QString(".gb") << NameKind::ControlChars;
        QTest::newRow("blank") << "a b.gb" << NameKind::TopLevelFile;
        QTest::newRow("tab") << "a\tb.gb" << NameKind::ControlChars;
        QTest::newRow("delete") << "a\x7f.gb" << NameKind::ControlChars;
        QTest::newRow("control in a folder") << "a\x01/b.gb" << NameKind::ControlChars;
        // A name that is unsafe is reported as Unsafe even when it also holds a control character.
        QTest::newRow("control and parent") << "../a\tb.gb" << NameKind::Unsafe;
        for (const char *name : {"a*.gb", "a?.gb", "a\"b.gb", "<a>.gb", "a|b.gb"})
            QTest::newRow(name) << name << onWindows(NameKind::BadName, NameKind::TopLevelFile);
        // An empty part or an empty name is bad on every system.
        QTest::newRow("empty part") << "a//b.gb" << NameKind::BadName;
        QTest::newRow("empty") << "" << NameKind::BadName;
    }

    void classifyName()
    {
        QFETCH(QString, name);
        QFETCH(NameKind, kind);
        QCOMPARE(ZipExtract::classifyName(name), kind);
    }

    void folderName_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("folder");
        const QString fallback = QString::fromLatin1(ZipExtract::FallbackFolder);
        // The folder is the archive name up to its first dot, so a twin such as Puzzle.old.zip
        // shares the folder of Puzzle.zip.
        QTest::newRow("plain") << "Puzzle.zip"
                               << "Puzzle";
        QTest::newRow("twin") << "Puzzle.old.zip"
                              << "Puzzle";
        QTest::newRow("capitals") << "Game.ZIP"
                                  << "Game";
        QTest::newRow("no dot") << "archive"
                                << "archive";
        // An empty base, a name of dots only, a backslash, and on Windows a device name, give
        // FallbackFolder instead.
        QTest::newRow("no base") << ".zip" << fallback;
        QTest::newRow("dots only") << "..zip" << fallback;
        QTest::newRow("backslash") << "a\\b.zip" << fallback;
#ifdef Q_OS_WIN
        QTest::newRow("device") << "NUL.zip" << fallback;
#else
        QTest::newRow("device elsewhere") << "NUL.zip"
                                          << "NUL";
#endif
    }

    void folderName()
    {
        QFETCH(QString, archive);
        QFETCH(QString, folder);
        QCOMPARE(ZipExtract::folderName(archive), folder);
        // The extraction folder is the folder name inside zipTempFolder.
        QCOMPARE(ZipExtract::extractionFolder(archive), Paths::zipTempFolder() + u'/' + folder);
    }

    void extract_data()
    {
        // Each row gives the entries, the expected Result code, the files written in order, and
        // the skipped entries as name=reason.
        QTest::addColumn<QList<Fixtures::ZipEntry>>("entries");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("skipped");
        using E = Fixtures::ZipEntry;
        const QByteArray rom(5000, 'r');
        const auto skip = [](const char *name, Skipped::Reason r) {
            return QString::fromUtf8(name) + u'=' + QString::number(r);
        };
        QTest::newRow("rom and text") << QList<E>{{"game.GBA", rom}, {"readme.txt", "hi"}} << int(Result::Ok)
                                      << QStringList{"game.GBA", "readme.txt"} << QStringList{};
        QTest::newRow("parent") << QList<E>{{"../evil.txt", "x"}, {"ok.gb", rom}} << int(Result::Ok)
                                << QStringList{"ok.gb"} << QStringList{skip("../evil.txt", Skipped::Unsafe)};
        QTest::newRow("absolute") << QList<E>{{"/tmp/kestrix-abs.txt", "x"}, {"ok.gb", rom}} << int(Result::Ok)
                                  << QStringList{"ok.gb"} << QStringList{skip("/tmp/kestrix-abs.txt", Skipped::Unsafe)};
        QTest::newRow("backslash") << QList<E>{{"..\\x", "x"}, {"ok.gb", rom}} << int(Result::Ok)
                                   << QStringList{"ok.gb"} << QStringList{skip("..\\x", Skipped::Unsafe)};
#ifndef Q_OS_WIN
        // Names this system holds are written, whatever another system would make of them.
        const QStringList oddNames{"a\"b.gb", "a*.gb",   "a?.gb",     "<a>.gb", "a|b.gb",
                                   "c:d.gb",  "dot.gb.", "blank.gb ", "con.gb"};
        QList<E> odd;
        for (const QString &name : oddNames)
            odd.append({name, rom});
        QTest::newRow("names this system holds") << odd << int(Result::Ok) << oddNames << QStringList{};
#endif
        QTest::newRow("tab in a name") << QList<E>{{"a\tb.gb", rom}, {"ok.gb", rom}} << int(Result::Ok)
                                       << QStringList{"ok.gb"} << QStringList{skip("a\tb.gb", Skipped::ControlChars)};
        // A link entry is skipped as NotAFile, and nothing is written for it.
        QTest::newRow("link") << QList<E>{{"link.gb", "/etc/passwd", true}, {"ok.gb", rom}} << int(Result::Ok)
                              << QStringList{"ok.gb"} << QStringList{skip("link.gb", Skipped::NotAFile)};
        // "A.GB" differs from "a.gb" only in case, so it is skipped as a duplicate even where the
        // file system keeps case; the first one wins.
        QTest::newRow("same name twice") << QList<E>{{"a.gb", rom}, {"A.GB", "x"}} << int(Result::Ok)
                                         << QStringList{"a.gb"} << QStringList{skip("A.GB", Skipped::Duplicate)};
        // Longer than any file system takes: the disk refuses the name, the others are still written.
        const QByteArray longName = QByteArray(300, 'n') + ".gb";
        QTest::newRow("name the disk refuses")
            << QList<E>{{longName, "x"}, {"ok.gb", rom}} << int(Result::Ok) << QStringList{"ok.gb"}
            << QStringList{skip(longName.constData(), Skipped::Unwritable)};
        // When every entry is skipped, or there are none, the code is NoEntries.
        QTest::newRow("only hostile") << QList<E>{{"../evil.txt", "x"}} << int(Result::NoEntries) << QStringList{}
                                      << QStringList{skip("../evil.txt", Skipped::Unsafe)};
        QTest::newRow("empty archive") << QList<E>{} << int(Result::NoEntries) << QStringList{} << QStringList{};
        // Only top-level files are extracted: folders and nested entries are neither written nor
        // listed as skipped, so this archive gives NoEntries.
        QTest::newRow("all in subfolders")
            << QList<E>{{"sub/", {}, false, true}, {"sub/game.gb", rom}, {"other/x.gba", rom}} << int(Result::NoEntries)
            << QStringList{} << QStringList{};
    }

    void extract()
    {
        QFETCH(QList<Fixtures::ZipEntry>, entries);
        QFETCH(int, code);
        QFETCH(QStringList, files);
        QFETCH(QStringList, skipped);
        const QString archive = m_home->roms() + "/Puzzle.zip";
        QVERIFY(makeArchive(archive, entries));
        // A listing of the whole home before extracting; after it, only the listed files and the
        // two folders may be new.
        const QStringList before = tree(m_home->path());
        const QString folder = ZipExtract::extractionFolder("Puzzle.zip");

        const Result r = ZipExtract::extract(archive, folder);
        QCOMPARE(int(r.code), code);
        QCOMPARE(r.files, files);
        QCOMPARE(names(r.skipped), skipped);

        // Nothing but the listed files was written, and nothing outside the folder.
        QStringList after = tree(m_home->path());
        for (const QString &f : files) {
            const QString rel = "/ziptemp/Puzzle/" + f + u':';
            // Each listed file must appear exactly once under the folder and hold its entry's
            // bytes; taking it out of the listing leaves only whatever else changed.
            QVERIFY2(after.removeIf([&](const QString &e) { return e.startsWith(rel); }) == 1, qPrintable(f));
            QCOMPARE(fileBytes(folder + u'/' + f),
                     std::find_if(entries.begin(), entries.end(), [&](const auto &e) { return e.name == f; })->data);
        }
        // The ziptemp folder and the archive's folder may have been newly made.
        after.removeAll(QStringLiteral("/ziptemp:-1"));
        after.removeAll(QStringLiteral("/ziptemp/Puzzle:-1"));
        // Anything left that differs means a write outside the listed files.
        QCOMPARE(after, before);
        // The absolute entry was not written at its own absolute path.
        QVERIFY(!QFile::exists("/tmp/kestrix-abs.txt"));
    }

    // Bytes that are not an archive give NoEntries with a detail text and leave the folder holding
    // nothing.
    void notAZipIsNoEntries()
    {
        const QString archive = m_home->writeFile("roms/fake.zip", "this is no archive at all");
        const Result r = ZipExtract::extract(archive, ZipExtract::extractionFolder("fake.zip"));
        QCOMPARE(r.code, Result::NoEntries);
        QVERIFY(!r.detail.isEmpty());
        QVERIFY(QDir(ZipExtract::extractionFolder("fake.zip")).isEmpty());
    }

    void limitsStopBeforeWriting_data()
    {
        QTest::addColumn<qint64>("maxTotal");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<qint64>("blockSize");
        QTest::addColumn<int>("code");
        // The two entries hold 10000 bytes; with 1000-byte blocks they need exactly 10 blocks, so
        // 10000 free bytes and a 10000 limit are enough.
        QTest::newRow("fits") << qint64(10000) << qint64(10000) << qint64(1000) << int(Result::Ok);
        // One byte short of the total limit is TooLarge; one byte short of the free space is
        // NoSpace.
        QTest::newRow("over the limit") << qint64(9999) << qint64(1 << 20) << qint64(1000) << int(Result::TooLarge);
        QTest::newRow("over the free space") << qint64(1 << 20) << qint64(9999) << qint64(1000) << int(Result::NoSpace);
        // 6000 bytes take two blocks of 4096 and 4000 one more: 12288 bytes.
        QTest::newRow("over the free space in whole blocks")
            << qint64(1 << 20) << qint64(12287) << qint64(4096) << int(Result::NoSpace);
        QTest::newRow("fits in whole blocks") << qint64(1 << 20) << qint64(12288) << qint64(4096) << int(Result::Ok);
    }

    void limitsStopBeforeWriting()
    {
        QFETCH(qint64, maxTotal);
        QFETCH(qint64, freeBytes);
        QFETCH(qint64, blockSize);
        QFETCH(int, code);
        const QString archive = m_home->roms() + "/Big.zip";
        QVERIFY(makeArchive(archive, {{"a.gb", QByteArray(6000, 'a')}, {"b.gb", QByteArray(4000, 'b')}}));
        const QString folder = ZipExtract::extractionFolder("Big.zip");
        // The Limits are the total limit, the free bytes and the block size.
        const Result r = ZipExtract::extract(archive, folder, {maxTotal, freeBytes, blockSize});
        QCOMPARE(int(r.code), code);
        // The total is reported even when extraction is refused, and a refusal writes no file.
        QCOMPARE(r.bytes, qint64(10000));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), code == Result::Ok ? 2 : 0);
    }

    void nearlyFullDisk_data()
    {
        QTest::addColumn<bool>("trustTheDisk");
        QTest::newRow("free space counted in blocks") << true;
        // Told there is room, the writes themselves must find out there is none.
        QTest::newRow("every write checked") << false;
    }

    // Six 1000-byte entries into a disk with two free blocks: nothing may pass for written.
    void nearlyFullDisk()
    {
        if (TestSupport::handedToMountChild("KESTRIX_ZIP_CHILD"))
            return;
        QFETCH(bool, trustTheDisk);
        const QString archive = m_home->roms() + "/Six.zip";
        QList<Fixtures::ZipEntry> entries;
        for (int i = 1; i <= 6; ++i)
            entries.append({QStringLiteral("rom%1.gb").arg(i), QByteArray(1000, char('0' + i))});
        QVERIFY(makeArchive(archive, entries));
        SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("no small file system could be mounted here");
        // KESTRIX_HOME is set to the small disk before the folder path is computed and made.
        qputenv("KESTRIX_HOME", QFile::encodeName(disk.path()));
        const QString folder = ZipExtract::extractionFolder("Six.zip");
        QVERIFY(QDir().mkpath(folder));
        QFile filler(disk.path() + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        // Unbuffered page writes, repeated until one comes up short, fill the disk.
        while (filler.write(page) == page.size()) {
        }
        // Giving back two 4096-byte pages leaves just that much free space.
        QVERIFY(filler.resize(filler.size() - 2 * 4096));
        filler.close();

        // With free space left at -1, the expected NoSpace shows that extract measures the disk
        // itself; with 1 GiB claimed, its check passes and only a failing write can stop it.
        const ZipExtract::Limits limits{ZipExtract::MaxTotalBytes, trustTheDisk ? -1 : qint64(1) << 30, -1};
        const Result r = ZipExtract::extract(archive, folder, limits);
        QCOMPARE(int(r.code), int(trustTheDisk ? Result::NoSpace : Result::WriteFailed));
        // Neither way may a file be reported or left, not even one written before the disk ran
        // out.
        QVERIFY(r.files.isEmpty());
        QVERIFY2(QDir(folder).isEmpty(), qPrintable(QDir(folder).entryList().join(", ")));
        // A failing write must name the no-space error in its detail text.
        if (!trustTheDisk)
            QVERIFY2(r.detail.contains(FailureText::reason(FileError::fromCode(ENOSPC))), qPrintable(r.detail));
    }

    void anEntryBiggerThanItSaysIsNotWritten()
    {
        const QString archive = m_home->roms() + "/Bomb.zip";
        QVERIFY(makeArchive(archive, {{"bomb.gb", QByteArray(200000, 'z')}}));
        // Every header now claims 10 bytes for 200000 real bytes, so the entry passes the 100-byte
        // limit but yields more than it declared.
        QVERIFY(claimSize(archive, 10));
        const QString folder = ZipExtract::extractionFolder("Bomb.zip");
        // Data past the claimed size makes the entry Unreadable; with nothing else in the archive
        // the result is NoEntries, and no file stays.
        const Result r = ZipExtract::extract(archive, folder, {100, -1});
        QCOMPARE(r.code, Result::NoEntries);
        QCOMPARE(names(r.skipped), QStringList{"bomb.gb=" + QString::number(Skipped::Unreadable)});
        QVERIFY(QDir(folder).isEmpty());
    }

    // Entries much bigger than any buffer, one of them damaged in its middle: the
    // damaged one is found only after part of it is on disk, and leaves nothing.
    void aDamagedEntryAmongLargeOnesLeavesNoFile_data()
    {
        QTest::addColumn<int>("damaged");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }

    void aDamagedEntryAmongLargeOnesLeavesNoFile()
    {
        QFETCH(int, damaged);
        QList<Fixtures::ZipEntry> entries;
        // A xorshift generator with shifts 13, 17 and 5 fills each 300000-byte entry with the same
        // pseudo-random bytes on every run.
        quint32 x = 2463534242u;
        for (int i = 0; i < 3; ++i) {
            QByteArray data(300000, Qt::Uninitialized);
            for (char &c : data) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                c = char(x);
            }
            entries.append({QStringLiteral("rom%1.gba").arg(i), data});
        }
        const QString archive = m_home->roms() + "/Big.zip";
        QVERIFY(makeArchive(archive, entries));
        // One byte changed half-way: found only once part of the entry is on disk.
        QByteArray bytes = fileBytes(archive);
        const QByteArray name = entries[damaged].name.toUtf8();
        const QByteArray localHeader("PK\x03\x04", 4);
        qsizetype at = bytes.indexOf(localHeader);
        // The file name follows the 30-byte fixed part of a local header, so headers are searched
        // until one names the damaged entry.
        while (at >= 0 && bytes.mid(at + 30, name.size()) != name)
            at = bytes.indexOf(localHeader, at + 4);
        QVERIFY(at >= 0);
        // The data starts after the fixed part, the name and the extra field, whose length is the
        // little-endian 16-bit value at offset 28.
        const qsizetype data = at + 30 + name.size() + quint8(bytes[at + 28]) + 256 * quint8(bytes[at + 29]);
        // Inverting byte 150000 puts the damage half-way through the 300000 bytes of the entry.
        bytes[data + 150000] = char(~bytes[data + 150000]);
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        const QString folder = ZipExtract::extractionFolder("Big.zip");
        const Result r = ZipExtract::extract(archive, folder);
        // The other two entries are still written, so the code is Ok; the damaged one is skipped
        // as Unreadable, with no partial file left in the folder.
        QCOMPARE(r.code, Result::Ok);
        QCOMPARE(names(r.skipped), QStringList{QString::fromUtf8(name) + u'=' + QString::number(Skipped::Unreadable)});
        QStringList written;
        for (int i = 0; i < entries.size(); ++i) {
            if (i != damaged)
                written << entries[i].name;
        }
        QCOMPARE(r.files, written);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), written);
        for (int i = 0; i < entries.size(); ++i) {
            if (i != damaged)
                QCOMPARE(fileBytes(folder + u'/' + entries[i].name), entries[i].data);
        }
    }

    // Leftovers in the folder, nested ones included, are removed before a twin archive that maps
    // to the same folder is extracted.
    void theFolderIsEmptiedFirst()
    {
        const QString folder = ZipExtract::extractionFolder("Puzzle.zip");
        m_home->writeFile("ziptemp/Puzzle/leftover.gb", "old");
        m_home->writeFile("ziptemp/Puzzle/deep/older.gb", "old");
        const QString twin = m_home->roms() + "/Puzzle.old.zip";
        QVERIFY(makeArchive(twin, {{"new.gb", "new"}}));
        const Result r = ZipExtract::extract(twin, folder);
        QCOMPARE(r.code, Result::Ok);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"new.gb"});
    }

    // removeFolder deletes an extraction folder with its contents and succeeds again once it is
    // gone, but keeps the ziptemp folder itself.
    void removeFolderStaysInsideZiptemp()
    {
        const QString folder = ZipExtract::extractionFolder("Puzzle.zip");
        m_home->writeFile("ziptemp/Puzzle/sub/a.gb", "a");
        QVERIFY(ZipExtract::removeFolder(folder));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(ZipExtract::removeFolder(folder)); // already gone
        QVERIFY(QFileInfo::exists(Paths::zipTempFolder()));

        m_home->writeFile("roms/keep.gb", "k");
        // The roms folder, the ziptemp folder and a path leaving it through ".." are refused, and
        // their files stay.
        QVERIFY(!ZipExtract::removeFolder(m_home->roms()));
        QVERIFY(!ZipExtract::removeFolder(Paths::zipTempFolder()));
        QVERIFY(!ZipExtract::removeFolder(Paths::zipTempFolder() + "/../roms"));
        QVERIFY(QFile::exists(m_home->roms() + "/keep.gb"));
    }

    void aLinkAtTheFolderPlaceIsNeverFollowed()
    {
        const QString outside = m_home->writeFile("precious/save.sav", "mine");
        const QString folder = ZipExtract::extractionFolder("Puzzle.zip");
        QVERIFY(QDir().mkpath(Paths::zipTempFolder()));
        // A symbolic link to a folder outside ziptemp is put where the extraction folder belongs.
        QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), folder));
        // Removing it takes away only the link; the file it points to keeps its bytes.
        QVERIFY(ZipExtract::removeFolder(folder));
        QCOMPARE(fileBytes(outside), QByteArray("mine"));

        QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), folder));
        const QString archive = m_home->roms() + "/Puzzle.zip";
        QVERIFY(makeArchive(archive, {{"save.sav", "theirs"}}));
        // Extraction puts a real folder in place of the link, so the archive's save.sav never
        // lands on the file outside.
        QCOMPARE(ZipExtract::extract(archive, folder).code, Result::Ok);
        QCOMPARE(fileBytes(outside), QByteArray("mine"));
        QVERIFY(!QFileInfo(folder).isSymLink());
    }

private:
    std::unique_ptr<TestHome> m_home;
};

KESTRIX_TEST_MAIN(ZipExtractTest)
#include "tst_zipextract.moc"
