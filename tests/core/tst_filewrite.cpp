#include "FullDisk.h"
#include "TestSupport.h"

#include "core/AddNewROM.h"
#include "core/FailureText.h"
#include "core/FileWrite.h"
#include "core/GameList.h"
#include "core/Lang.h"
#include "core/OnlineDb.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/TextFile.h"
#include "core/VersionCheck.h"
#include "core/WebLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{

enum class Writer {
    TextLines,
    LinkAdd,
    LinkDelete,
    LinkUpdate,
    OnlineCache,
    VersionCopy,
    LibraryCopy,
    CopyFile,
    TagAppend,
    TagReplace,
    TagRemove,
};

// Lines of a link file, `size` bytes or a little more.
QByteArray linkLines(qint64 size)
{
    QByteArray out;
    for (int i = 0; out.size() < size; ++i)
        out += "Link " + QByteArray::number(i) + ";http://example.org/" + QByteArray::number(i) + ";perso\r\n";
    return out;
}

QByteArray romBytes(qint64 size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char((i * 13) & 0x7F);
    return b;
}

FullDisk::Told told(bool ok, const QString &path, const FileError &error)
{
    return {ok, ok ? QString() : FailureText::writeFailed(path, error)};
}

QString sourceFile(const QString &name, const QByteArray &bytes)
{
    static QTemporaryDir outside;
    const QString path = outside.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

const std::pair<const char *, Writer> Writers[] = {
    {"text lines", Writer::TextLines},
    {"personal link added", Writer::LinkAdd},
    {"personal link deleted", Writer::LinkDelete},
    {"link list update", Writer::LinkUpdate},
    {"online database cache", Writer::OnlineCache},
    {"version file", Writer::VersionCopy},
    {"library copy", Writer::LibraryCopy},
    {"copy over a file", Writer::CopyFile},
    {"tag appended", Writer::TagAppend},
    {"tag replaced", Writer::TagReplace},
};

bool isTagWriter(Writer writer)
{
    return writer == Writer::TagAppend || writer == Writer::TagReplace || writer == Writer::TagRemove;
}

// The file a writer changes, under the program folder.
QString targetOf(Writer writer)
{
    switch (writer) {
    case Writer::TextLines:
        return "data/emus.dat";
    case Writer::LinkAdd:
    case Writer::LinkDelete:
        return "data/url_perso.dat";
    case Writer::LinkUpdate:
        return "data/url.dat";
    case Writer::OnlineCache:
        return "online_db.dat";
    case Writer::VersionCopy:
        return "data/version.dat";
    case Writer::LibraryCopy:
        return "roms/game.gb";
    case Writer::CopyFile:
        return "data/lang/lang_new.kxl";
    case Writer::TagAppend:
    case Writer::TagReplace:
    case Writer::TagRemove:
        return "roms/game.gba";
    }
    return QString();
}

// A ROM of about `size` bytes that ends on a page boundary, so a new tag line needs
// a page of its own; with a tag already at its end for the replacing writer.
QByteArray tagWriterRom(Writer writer, qint64 size)
{
    const bool replace = writer == Writer::TagReplace || writer == Writer::TagRemove;
    const qint64 pages = (size + 4095) / 4096 * 4096;
    const qint64 romSize = replace ? pages - Fixtures::tagLine("C", "T", "D", "I", pages).size() : pages;
    return romBytes(romSize) + (replace ? Fixtures::tagLine("C", "T", "D", "I", romSize) : QByteArray());
}

// What the writer's file holds before it runs (null: no file).
QByteArray before(Writer writer, qint64 size)
{
    switch (writer) {
    case Writer::LibraryCopy:
        return QByteArray();
    case Writer::CopyFile:
        return romBytes(size);
    case Writer::TagAppend:
    case Writer::TagReplace:
    case Writer::TagRemove:
        return tagWriterRom(writer, size);
    default:
        return linkLines(size);
    }
}

// What the copying writers copy, in a file outside the program folder (empty for the others).
QString sourceFor(Writer writer, qint64 size)
{
    if (writer == Writer::LibraryCopy)
        return sourceFile("game.gb", romBytes(size));
    if (writer == Writer::CopyFile)
        return sourceFile("lang_new.kxl", romBytes(size) + romBytes(size));
    return QString();
}

// Runs one writer on `path`, the file targetOf() names under the program folder
// `folder`; the copying ones copy `source`.
FullDisk::Told perform(Writer writer, const QString &folder, const QString &path, qint64 size, const QString &source)
{
    const QByteArray links = linkLines(size);
    FileError reason;
    switch (writer) {
    case Writer::TextLines:
        return told(TextFile::writeLines(path, QString::fromLatin1(links + "more").split("\r\n"), &reason), path,
                    reason);
    case Writer::LinkAdd:
        return told(WebLinks::appendRecord(path, {"New", "http://new/", "perso", {}}, &reason), path, reason);
    case Writer::LinkDelete: {
        const auto r = WebLinks::removeLine(path, "Link 0;http://example.org/0;perso", &reason);
        return told(r == WebLinks::RemoveResult::Removed, path, reason);
    }
    case Writer::LinkUpdate:
        return told(WebLinks::replaceFile(path, links + "Another;http://a/;system\r\n", &reason), path, reason);
    case Writer::OnlineCache:
        return told(OnlineDb::writeCache(path, links + "x", &reason), path, reason);
    case Writer::VersionCopy:
        return told(VersionCheck::saveCopy(path, "[Kestrix]\r\nLastVersion=9.9\r\n" + links, &reason), path, reason);
    case Writer::LibraryCopy: {
        qputenv("KESTRIX_HOME", QFile::encodeName(folder));
        const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(source, "game.gb");
        return FullDisk::Told{r.ok, r.error};
    }
    case Writer::CopyFile: {
        const FileWrite::Outcome r = FileWrite::copyFile(source, path);
        return told(r.ok, path, r.error);
    }
    case Writer::TagAppend:
    case Writer::TagReplace: {
        Program::Pending = {"A title much longer than the old one", "Company", "01/02/2004", "Info"};
        const RomTagResult r = writer == Writer::TagReplace ? ReplaceROMTag(path) : AppendROMTag(path);
        return FullDisk::Told{r.ok(), r.message};
    }
    case Writer::TagRemove: {
        const RomTagResult r = RemoveROMTag(path);
        return FullDisk::Told{r.ok(), r.message};
    }
    }
    return {};
}

constexpr char KilledChild[] = "KESTRIX_KILLED_WRITE_CHILD";

// How far process `pid` has written into a file of `folder` it holds open (an
// unnamed one shows as "folder/#inode (deleted)"); 0 while it holds none.
qint64 stagedBytes(qint64 pid, const QString &folder)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    for (const QString &fd : QDir(proc + "fd").entryList(QDir::Files | QDir::System)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(proc + "fd/" + fd).constData(), target, sizeof target);
        if (n <= 0 || !QByteArrayView(target, n).startsWith(QFile::encodeName(folder + u'/')))
            continue;
        QFile info(proc + "fdinfo/" + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("pos:"))
                return line.mid(4).trimmed().toLongLong();
        }
    }
    return 0;
}

bool allowsUnnamedFiles(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class FileWriteTest : public QObject
{
    Q_OBJECT

private slots:
    // Every writer of a whole file, on a disk with no room left: the old file must
    // stay, the reason must be told, and no temporary file may be left behind.
    void writerOnAFullDisk_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<qint64>("size");
        // A body under the size of a write buffer, and one well above it.
        for (const auto &[name, writer] : Writers) {
            QTest::addRow("%s, small", name) << writer << qint64(3000);
            QTest::addRow("%s, large", name) << writer << qint64(100 * 1024);
        }
    }

    void writerOnAFullDisk()
    {
        if (FullDisk::handedToChild())
            return;
        QFETCH(Writer, writer);
        QFETCH(qint64, size);
        const QString source = sourceFor(writer, size);
        const QByteArray sourceBytes = fileBytes(source);
        FullDisk::check(targetOf(writer), before(writer, size), size, [&](const QString &folder, const QString &path) {
            return perform(writer, folder, path, size, source);
        });
        // A failed copy never counts as one the source may go for.
        if (!source.isEmpty())
            QCOMPARE(fileBytes(source), sourceBytes);
    }

    // A file of the program folder that is a link to a file elsewhere: a writer of a
    // whole file replaces the link itself and never writes into the file it points
    // to; the tag writers edit the ROM the link points to, as the user chose it.
    void writerMeetsALink_data()
    {
        QTest::addColumn<Writer>("writer");
        for (const auto &[name, writer] : Writers)
            QTest::addRow("%s", name) << writer;
    }

    void writerMeetsALink()
    {
        QFETCH(Writer, writer);
        const qint64 size = 3000;
        TestHome home;
        qputenv("KESTRIX_HOME", QFile::encodeName(home.path()));
        QTemporaryDir elsewhere;
        const QByteArray old = before(writer, size).isNull() ? romBytes(size / 2) : before(writer, size);
        const QString target = elsewhere.filePath("kept");
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions mode = QFile::permissions(target);
        const QString path = home.path() + u'/' + targetOf(writer);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        QVERIFY(QFile::link(target, path));

        const FullDisk::Told r = perform(writer, home.path(), path, size, sourceFor(writer, size));
        QVERIFY2(r.ok, qPrintable(r.message));
        if (isTagWriter(writer)) {
            QVERIFY(QFileInfo(path).isSymLink());
            QVERIFY(fileBytes(target).startsWith(old.first(qMin<qsizetype>(old.size(), 2048))));
            QVERIFY(fileBytes(target) != old);
            return;
        }
        QCOMPARE(fileBytes(target), old);
        QCOMPARE(QFile::permissions(target), mode);
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path).isFile());
        QVERIFY(fileBytes(path) != old);
        const QString name = QFileInfo(path).fileName();
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({name + '*'}, QDir::AllEntries | QDir::Hidden),
                 QStringList{name});
    }

    // A disk that cannot keep the bytes (the sync fails) makes every writer refuse
    // and leave the file as it was, with nothing beside it.
    void aFailedSyncLeavesTheFile_data()
    {
        QTest::addColumn<Writer>("writer");
        for (const auto &[name, writer] : Writers)
            QTest::addRow("%s", name) << writer;
        QTest::addRow("tag removed") << Writer::TagRemove;
    }

    void aFailedSyncLeavesTheFile()
    {
        QFETCH(Writer, writer);
        const qint64 size = 3000;
        TestHome home;
        TestSupport::useLanguage("eng");
        const QString path = home.path() + u'/' + targetOf(writer);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QByteArray old = before(writer, size);
        if (!old.isNull())
            QVERIFY(FileWrite::replace(path, old).ok);
        const QString source = sourceFor(writer, size);
        const QDir folder(QFileInfo(path).absolutePath());
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QList<int> synced;
        FileWrite::setSyncHook([&](int handle) {
            synced << handle;
            return EIO;
        });
        const FullDisk::Told r = perform(writer, home.path(), path, size, source);
        FileWrite::setSyncHook({});

        QVERIFY(!synced.isEmpty());
        QVERIFY2(!r.ok, "the writer reported success");
        QVERIFY2(r.message.contains(FailureText::reason(FileError::fromCode(EIO))), qPrintable(r.message));
        if (old.isNull())
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(fileBytes(path), old);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    }

    // A file replaced in place keeps who may read it.
    void aReplacedFileKeepsItsMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("url.dat");
        QVERIFY(FileWrite::replace(path, "old").ok);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions mode = QFile::permissions(path);
        QVERIFY(FileWrite::replace(path, "new").ok);
        QCOMPARE(fileBytes(path), QByteArray("new"));
        QCOMPARE(QFile::permissions(path), mode);
    }

    // A write killed while it writes (the program ended by force, the machine
    // stopped) leaves the folder as it was: no half file under any name.
    void aKilledWriteLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("over a file") << romBytes(5000);
    }

    void aKilledWriteLeavesNothing()
    {
        if (qEnvironmentVariableIsSet(KilledChild)) {
            // The child: copies its input, which never ends, into the file.
            QFile in;
            QVERIFY(in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered));
            FileWrite::replaceFrom(qEnvironmentVariable(KilledChild), in);
            QFAIL("the input ended");
        }
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        const QString path = dir.filePath("big.gba");
        if (!before.isNull())
            QVERIFY(FileWrite::replace(path, before).ok);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(KilledChild, path);
        // What the killed child makes for itself at start goes where this test cleans up.
        QTemporaryDir scratch;
        env.insert("TMPDIR", scratch.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("aKilledWriteLeavesNothing:") + QTest::currentDataTag()});
        QVERIFY(child.waitForStarted());
        child.write(romBytes(1024 * 1024));
        // Killed only once part of the bytes is in the staged file.
        QTRY_VERIFY_WITH_TIMEOUT(stagedBytes(child.processId(), dir.path()) > 0, 20000);
        child.kill();
        QVERIFY(child.waitForFinished());

        const QStringList whole = before.isNull() ? QStringList() : QStringList{"big.gba"};
        const auto left = [&] {
            return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // Without unnamed files the staged one stays until the next start removes it.
        if (!allowsUnnamedFiles(dir.path()))
            FileWrite::removeStaged(dir.path());
        QCOMPARE(left(), whole);
        if (!before.isNull())
            QCOMPARE(fileBytes(path), before);
    }

    // What a killed write may leave where the file system gives no unnamed files
    // is removed at start; nothing else is, and the game list never shows it.
    void stagedFilesAreRemovedAndNeverListed()
    {
        QTemporaryDir dir;
        const QStringList staged{".kestrix-staged-0", ".kestrix-staged-3k9zq1x7a2"};
        const QStringList kept{"game.gba", ".kestrix-staged-", ".kestrix-staged-ABC", ".kestrix-staged-a.gba",
                               "x.kestrix-staged-a1"};
        for (const QString &name : staged + kept)
            QVERIFY(FileWrite::replace(dir.filePath(name), "bytes").ok);
        QVERIFY(QFile::link(dir.filePath("game.gba"), dir.filePath(".kestrix-staged-link1")));
        QVERIFY(QDir(dir.path()).mkdir(".kestrix-staged-folder1"));
        for (const QString &name : staged)
            QVERIFY(!QDir::match(GameList::pattern(), name));

        FileWrite::removeStaged(dir.path());
        QStringList expected = kept + QStringList{".kestrix-staged-link1", ".kestrix-staged-folder1"};
        expected.sort();
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        QCOMPARE(left, expected);
    }

    // Any name the system takes can be written: the staged file's name is not the
    // target's name made longer.
    void aLongestNameIsWritten()
    {
        QTemporaryDir dir;
        const QString name = QString(251, u'n') + ".gba";
        QCOMPARE(QFile::encodeName(name).size(), 255);
        const QString path = dir.filePath(name);
        QVERIFY(FileWrite::replace(path, "first").ok);
        const FileWrite::Outcome r = FileWrite::replace(path, "second");
        QVERIFY2(r.ok, qPrintable(r.error.systemText));
        QCOMPARE(fileBytes(path), QByteArray("second"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // The common reasons are told in the user's language; the system's own words
    // only for the rare rest.
    void reasonsInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("code"); // 0: a source that is not a regular file
        QTest::addColumn<QString>("key");
        const std::pair<int, const char *> common[] = {
            {ENOSPC, "errnospace"},
            {EDQUOT, "errnospace"},
            {EACCES, "errpermission"},
            {EPERM, "errpermission"},
            {EROFS, "errreadonly"},
            {ENOENT, "errnotfound"},
            {ENAMETOOLONG, "errnametoolong"},
            {EIO, "errio"},
            {EISDIR, "errfolder"},
            {0, "errnotregular"},
            {EFBIG, ""},
            {EMLINK, ""},
        };
        for (const char *language : {"esp", "cat", "eng"}) {
            for (const auto &[code, key] : common)
                QTest::addRow("%s, %s", language, code ? std::strerror(code) : "not regular")
                    << language << code << key;
        }
    }

    void reasonsInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, code);
        QFETCH(QString, key);
        TestHome home;
        TestSupport::useLanguage(qPrintable(language));
        QTemporaryDir dir;
        const FileError error = code ? FileError::fromCode(code) : FileError::notRegular("/dev/null");
        const QString reason = FailureText::reason(error);
        if (key.isEmpty()) {
            QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(code)));
        } else {
            QCOMPARE(reason, LangText("Files", key));
            QVERIFY(!reason.isEmpty());
            if (language != "eng" && code)
                QVERIFY2(!reason.contains(QString::fromLocal8Bit(std::strerror(code)), Qt::CaseInsensitive),
                         qPrintable(reason));
        }
        const QString text = FailureText::writeFailed(home.path() + "/data/url.dat", error);
        QVERIFY2(text.contains("url.dat") && text.contains(reason), qPrintable(text));
    }

    // What a real failure reports: its kind, and the system's words.
    void failuresReportTheirKind()
    {
        QTemporaryDir dir;
        QFile missing(dir.filePath("missing/file"));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QCOMPARE(FileError::of(missing).kind, FileError::Kind::NotFound);
        QCOMPARE(FileError::of(missing).systemText, QString::fromLocal8Bit(std::strerror(ENOENT)));

        const FileWrite::Outcome intoMissing = FileWrite::replace(dir.filePath("missing/file"), "x");
        QCOMPARE(intoMissing.error.kind, FileError::Kind::NotFound);
        const FileWrite::Outcome longName = FileWrite::replace(dir.filePath(QString(256, u'n')), "x");
        QCOMPARE(longName.error.kind, FileError::Kind::NameTooLong);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const FileWrite::Outcome overFolder = FileWrite::replace(dir.filePath("folder"), "x");
        QCOMPARE(overFolder.error.kind, FileError::Kind::IsFolder);
        const FileWrite::Outcome fromFolder = FileWrite::copyFile(dir.filePath("folder"), dir.filePath("copy"));
        QCOMPARE(fromFolder.error.kind, FileError::Kind::IsFolder);
        QCOMPARE(fromFolder.error.systemText, QString());
        const FileWrite::Outcome fromDevice = FileWrite::copyFile("/dev/null", dir.filePath("copy"));
        QCOMPARE(fromDevice.error.kind, FileError::Kind::NotRegular);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"folder"});
    }
};

KESTRIX_TEST_MAIN(FileWriteTest)
#include "tst_filewrite.moc"
