/*
 * Checks that each reader of a file another program can put in the program folder refuses a pipe,
 * an endless device, a folder or an oversized file at once, takes its fallback and leaves the file
 * as it found it. The readers() table pairs each reader with its place and size limit, and
 * everyReaderRefuses_data crosses it with every OddFiles kind. Each row builds the odd file in a
 * fresh TestHome, records what it is, runs the reader inside a Deadline named after the row, and
 * then checks that the file is unchanged. Further tests swap a checked ROM for an odd file through
 * the RomTag hook, probe RegularFile's size limit at its edge, and check the wording of a refusal
 * in the language files.
 */
#include "OddFiles.h"
#include "TestSupport.h"

#include "core/FailureText.h"
#include "core/FileWrite.h"
#include "core/GameList.h"
#include "core/IniFile.h"
#include "core/Lang.h"
#include "core/OnlineDb.h"
#include "core/OnlineDbTable.h"
#include "core/Program.h"
#include "core/RegularFile.h"
#include "core/RomTag.h"
#include "core/TextFile.h"
#include "core/WebLinkTable.h"
#include "core/WebLinks.h"
#include "core/ZipExtract.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using OddFiles::Kind;

namespace
{

// One reader of a file others can put in place: where the file sits in the
// program folder, the size it reads whole at most (0: it never reads whole),
// and the read itself, true when it refused and took its fallback.
struct Reader {
    const char *name;
    const char *relative;
    // A limit of 0 makes the data function drop the TooLarge kind for this reader, since a reader
    // that never reads a file whole has no size to exceed.
    qint64 limit;
    // Each lambda checks both halves of the contract, the refusal and the fallback it leads to.
    // For example, the emulator list must hand back the "before" default it was given.
    std::function<bool(const QString &path)> refuses;
};

const QList<Reader> &readers()
{
    // Built once on the first call. The data and test functions refer to readers by their position
    // in this list, so the list's order fixes the numbers stored in the "reader" column.
    static const QList<Reader> all{
        {"language file", "data/lang/odd.kxl", IniFile::MaxBytes,
         [](const QString &path) { return !IniFile::load(path).isLoaded(); }},
        {"language file check", "data/lang/odd.kxl", IniFile::MaxBytes,
         [](const QString &path) {
             // Filled by isLanguageFile. The check !unread then requires the read itself to have
             // failed, and the message built from it must name the file.
             RegularFile::Read unread;
             // Refused as unread, not taken for a file without texts.
             return !Lang::isLanguageFile(path, &unread) && !unread &&
                    FailureText::readRefused(path, unread, IniFile::MaxBytes).contains(QFileInfo(path).fileName());
         }},
        {"current language", "data/lang/odd.kxl", IniFile::MaxBytes,
         [](const QString &path) {
             // The global language path is swapped only around this one lookup and put back before
             // the comparison, so no other row or test sees the odd file as its language.
             const QString before = Program::LangFilePath;
             Program::LangFilePath = path;
             // The Spanish file stands in, as for a missing one.
             const QString text = LangText(QStringLiteral("FileInfo"), QStringLiteral("qtcode"));
             Program::LangFilePath = before;
             return text == u"es";
         }},
        {"text file", "data/odd.txt", TextFile::MaxBytes,
         [](const QString &path) { return !TextFile::readLines(path) && !TextFile::readAll(path); }},
        {"system links", "data/url.dat", WebLinks::MaxFileBytes,
         [](const QString &path) { return WebLinks::readLinks(path).isEmpty(); }},
        {"link directory", "data/url_perso.dat", WebLinks::MaxFileBytes,
         [](const QString &path) {
             WebLinkTable table;
             table.appendPath(path);
             // A fresh table has no rows, so any row here would mean the odd file was read.
             return table.size() == 0;
         }},
        {"personal link added", "data/url_perso.dat", WebLinks::MaxFileBytes,
         [](const QString &path) {
             FileError reason;
             const WebLinkRecord record{QStringLiteral("A"), QStringLiteral("http://a/"), WebLinks::PersonalKind, {}};
             // A false return must also come with a recorded failure in reason, so a silent no-op
             // would not pass.
             return !WebLinks::appendRecord(path, record, &reason) && reason.failed();
         }},
        {"personal link removed", "data/url_perso.dat", WebLinks::MaxFileBytes,
         [](const QString &path) {
             FileError reason;
             return WebLinks::removeLine(path, QStringLiteral("A;http://a/;perso"), &reason) ==
                        WebLinks::RemoveResult::Failed &&
                    reason.failed();
         }},
        {"emulator list", "emuladores/emus.dat", 0,
         [](const QString &) { return GameList::readEmulatorPath(QStringLiteral("before")) == u"before"; }},
        {"online-database cache", "online_db.dat", OnlineDb::MaxCacheBytes,
         [](const QString &path) { return !OnlineDb::readCache(path) && !OnlineDbTable::readCache(path); }},
        {"ROM.TAG display", "roms/odd.gba", 0, [](const QString &path) { return !HasROMTag(path); }},
        {"ZIP archive", "roms/odd.zip", 0,
         [](const QString &path) {
             const ZipExtract::Result r = ZipExtract::extract(path, ZipExtract::extractionFolder("odd.zip"));
             // The archive is extracted into the folder the program picks for odd.zip. NoEntries
             // with an empty file list is the only accepted outcome.
             return r.code == ZipExtract::Result::NoEntries && r.files.isEmpty();
         }},
        {"copied file", "roms/odd.gb", 0,
         [](const QString &path) {
             // The target lives in its own temporary folder, so the exists check sees only what
             // the copy left behind, and no partial copy may remain.
             QTemporaryDir out;
             const QString target = out.filePath(QStringLiteral("copy.gb"));
             return !FileWrite::copyFile(path, target) && !QFileInfo::exists(target);
         }},
    };
    return all;
}

// What the odd file is, to check it is still that after the refusal.
QString whatItIs(const QString &path)
{
    const QFileInfo info(path);
    struct stat st;
    // lstat rather than stat, so a symbolic link is reported as a link and not as what it points
    // to. A swapped ZeroDevice shows as "link to /dev/zero".
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("gone");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    // A regular file is described by its size, so a file that was written to, truncated or
    // replaced by one of another size changes the description.
    return QStringLiteral("file of %1 bytes").arg(info.size());
}

} // namespace

class OddFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // One row for each pair of reader and kind, tagged with the reader's name and the kind's name.
    // The TooLarge kind is skipped for readers whose limit is 0.
    void everyReaderRefuses_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<Kind>("kind");
        for (qsizetype r = 0; r < readers().size(); ++r) {
            for (const Kind kind : OddFiles::Kinds) {
                if (kind == Kind::TooLarge && readers().at(r).limit == 0)
                    continue;
                QTest::addRow("%s, %s", readers().at(r).name, OddFiles::name(kind)) << int(r) << kind;
            }
        }
    }

    // A pipe, an endless device, a folder or a huge file with the right name:
    // refused at once, the reader's fallback taken, the file left as it is.
    void everyReaderRefuses()
    {
        QFETCH(int, reader);
        QFETCH(Kind, kind);
        const Reader &r = readers().at(reader);
        TestHome home;
        const QString path = home.path() + u'/' + QLatin1String(r.relative);
        // make is given the reader's limit along with the kind and path. The file sits at the
        // reader's own place inside the fresh home.
        QVERIFY(OddFiles::make(kind, path, r.limit));
        // Recorded before the read, so the comparison afterwards catches any change the reader
        // made, such as writing into the file or replacing it.
        const QString before = whatItIs(path);
        bool refused = false;
        {
            // The deadline object exists only while the reader runs, and it carries the row's data
            // tag.
            const OddFiles::Deadline deadline(QString::fromLatin1(QTest::currentDataTag()));
            refused = r.refuses(path);
        }
        // The result is checked only after the deadline's scope has closed.
        QVERIFY(refused);
        QCOMPARE(whatItIs(path), before);
    }

    void tagWritersRefuseAFileSwappedBeforeOpen_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("op");
        // Three kinds by three operations. The operation number counts 0 for append, 1 for replace
        // and 2 for remove, in the same order as the conditional chain in the test.
        for (const Kind kind : {Kind::Fifo, Kind::ZeroDevice, Kind::Folder}) {
            int op = 0;
            for (const char *name : {"append", "replace", "remove"})
                QTest::addRow("%s, %s", name, OddFiles::name(kind)) << kind << op++;
        }
    }

    // Checked as a ROM, then put in its place just before it is opened to be written.
    void tagWritersRefuseAFileSwappedBeforeOpen()
    {
        QFETCH(Kind, kind);
        QFETCH(int, op);
        TestHome home;
        const QString path = home.roms() + QStringLiteral("/swapped.gba");
        // A real 4096-byte ROM with a well-formed tag line, so every check the writer makes before
        // opening the file passes.
        QVERIFY(!Fixtures::makeRom(path, 4096, Fixtures::tagLine("C", "T", "D", "I", 4096)).isEmpty());
        // The hook receives the ROM's path and puts the odd kind in its place. The make call here
        // is given no limit.
        RomTag::setHook([kind](const QString &p) { OddFiles::make(kind, p); });
        // Pending holds the fields the writers use, in the order title, company, date, info.
        Program::Pending = {QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("i")};
        RomTagResult r;
        {
            const OddFiles::Deadline deadline(QString::fromLatin1(QTest::currentDataTag()));
            r = op == 0 ? AppendROMTag(path) : op == 1 ? ReplaceROMTag(path) : RemoveROMTag(path);
        }
        // Cleared before any check, so a failing QCOMPARE cannot leave the hook active for later
        // tests.
        RomTag::setHook({});
        QCOMPARE(r.code, RomTagResult::NotWritable);
        QVERIFY2(r.message.contains(QStringLiteral("swapped.gba")), qPrintable(r.message));
        // For every kind the swapped object must still be what the hook made, whatever operation
        // ran.
        const QString left = kind == Kind::Fifo     ? QStringLiteral("pipe")
                             : kind == Kind::Folder ? QStringLiteral("folder")
                                                    : QStringLiteral("link to /dev/zero");
        QCOMPARE(whatItIs(path), left);
    }

    // Sizes around a 100-byte limit. Sizes up to and including 100 bytes are read, while 101 is
    // refused.
    void readsUpToTheLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("empty") << qint64(0) << true;
        QTest::newRow("one below") << qint64(99) << true;
        QTest::newRow("at the limit") << qint64(100) << true;
        QTest::newRow("one above") << qint64(101) << false;
    }

    void readsUpToTheLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(size, 'x')), size);
        f.close();
        const RegularFile::Read got = RegularFile::readAll(path, 100);
        QCOMPARE(bool(got), read);
        // A refused read keeps no partial data: a 101-byte file gives 0 bytes rather than the
        // first 100.
        QCOMPARE(got.bytes.size(), read ? size : 0);
        QCOMPARE(got.refusal, read ? RegularFile::Refusal::None : RegularFile::Refusal::TooLarge);
        // A head is taken from any size.
        QCOMPARE(RegularFile::readHead(path, 100).bytes, QByteArray(std::min<qint64>(size, 100), 'x'));
    }

    void refusalIsToldInTheLanguage_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("pipe") << Kind::Fifo << QString::fromUtf8("no es un archivo normal");
        QTest::newRow("device") << Kind::ZeroDevice << QString::fromUtf8("no es un archivo normal");
        QTest::newRow("folder") << Kind::Folder << QString::fromUtf8("no es un archivo normal");
        // With IniFile::MaxBytes passed as the limit below, the expected Spanish wording names the
        // limit as 1 MB.
        QTest::newRow("too large") << Kind::TooLarge << QString::fromUtf8("ocupa más de 1 MB");
    }

    void refusalIsToldInTheLanguage()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, words);
        TestHome home;
        // The Spanish language file from the test home, so the expected words are Spanish.
        Program::LangFilePath = home.path() + QStringLiteral("/data/lang/lang_esp.kxl");
        // A path that no reader uses. Only readAll and readRefused ever see it.
        const QString path = home.path() + QStringLiteral("/odd.kxl");
        QVERIFY(OddFiles::make(kind, path, IniFile::MaxBytes));
        const RegularFile::Read read = RegularFile::readAll(path, IniFile::MaxBytes);
        QVERIFY(!read);
        const QString text = FailureText::readRefused(path, read, IniFile::MaxBytes);
        // The message must hold the full path, not only the file name.
        QVERIFY2(text.contains(words) && text.contains(path), qPrintable(text));
    }

    void unreadableFileGivesTheReason()
    {
        TestHome home;
        Program::LangFilePath = home.path() + QStringLiteral("/data/lang/lang_eng.kxl");
        // The limit of 100 plays no part here, because the file does not exist.
        const RegularFile::Read read = RegularFile::readAll(home.path() + QStringLiteral("/none.kxl"), 100);
        QCOMPARE(read.refusal, RegularFile::Refusal::Missing);
        // Called without a limit, unlike the other calls. The English text must say both that the
        // file cannot be read and that it does not exist.
        const QString text = FailureText::readRefused(home.path() + QStringLiteral("/none.kxl"), read);
        QVERIFY2(text.contains(QStringLiteral("cannot be read")) && text.contains(QStringLiteral("does not exist")),
                 qPrintable(text));
    }
};

KESTRIX_TEST_MAIN(OddFilesTest)
#include "tst_oddfiles.moc"
