#include "FullDisk.h"
#include "TestSupport.h"

#include "core/AddNewROM.h"
#include "core/FileWrite.h"
#include "core/OnlineDb.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/TextFile.h"
#include "core/VersionCheck.h"
#include "core/WebLinks.h"
#include "forms/WindowUtils.h"

#include <QFile>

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
    CopyReplacing,
    TagAppend,
    TagReplace,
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

FullDisk::Told told(bool ok, const QString &path, const QString &reason)
{
    return {ok, ok ? QString() : FileWrite::failureText(path, reason)};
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
        const std::pair<const char *, Writer> writers[] = {
            {"text lines", Writer::TextLines},
            {"personal link added", Writer::LinkAdd},
            {"personal link deleted", Writer::LinkDelete},
            {"link list update", Writer::LinkUpdate},
            {"online database cache", Writer::OnlineCache},
            {"version file", Writer::VersionCopy},
            {"library copy", Writer::LibraryCopy},
            {"copy over a file", Writer::CopyReplacing},
            {"tag appended", Writer::TagAppend},
            {"tag replaced", Writer::TagReplace},
        };
        // A body under the size of a write buffer, and one well above it.
        for (const auto &[name, writer] : writers) {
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
        const QByteArray links = linkLines(size);
        const QByteArray rom = romBytes(size);
        switch (writer) {
        case Writer::TextLines:
            FullDisk::check("data/emus.dat", links, size, [&](const QString &, const QString &path) {
                QString reason;
                const bool ok = TextFile::writeLines(path, QString::fromLatin1(links + "more").split("\r\n"), &reason);
                return told(ok, path, reason);
            });
            break;
        case Writer::LinkAdd:
            FullDisk::check("data/url_perso.dat", links, size, [&](const QString &, const QString &path) {
                QString reason;
                const bool ok = WebLinks::appendRecord(path, {"New", "http://new/", "perso", {}}, &reason);
                return told(ok, path, reason);
            });
            break;
        case Writer::LinkDelete:
            FullDisk::check("data/url_perso.dat", links, size, [&](const QString &, const QString &path) {
                QString reason;
                const auto r = WebLinks::removeLine(path, "Link 0;http://example.org/0;perso", &reason);
                return told(r == WebLinks::RemoveResult::Removed, path, reason);
            });
            break;
        case Writer::LinkUpdate:
            FullDisk::check("data/url.dat", links, size, [&](const QString &, const QString &path) {
                QString reason;
                const bool ok = WebLinks::replaceFile(path, links + "Another;http://a/;system\r\n", &reason);
                return told(ok, path, reason);
            });
            break;
        case Writer::OnlineCache:
            FullDisk::check("online_db.dat", links, size, [&](const QString &, const QString &path) {
                QString reason;
                const bool ok = OnlineDb::writeCache(path, links + "x", &reason);
                return told(ok, path, reason);
            });
            break;
        case Writer::VersionCopy:
            FullDisk::check("data/version.dat", links, size, [&](const QString &, const QString &path) {
                QString reason;
                const bool ok = VersionCheck::saveCopy(path, "[Kestrix]\r\nLastVersion=9.9\r\n" + links, &reason);
                return told(ok, path, reason);
            });
            break;
        case Writer::LibraryCopy: {
            const QString source = sourceFile("game.gb", rom);
            FullDisk::check("roms/game.gb", QByteArray(), size, [&](const QString &folder, const QString &) {
                qputenv("KESTRIX_HOME", QFile::encodeName(folder));
                const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(source, "game.gb");
                return told(r.ok, r.target, r.error);
            });
            // A failed copy never counts as one the source may go for.
            QCOMPARE(fileBytes(source), rom);
            break;
        }
        case Writer::CopyReplacing: {
            const QString source = sourceFile("lang_new.kxl", rom + rom);
            FullDisk::check("data/lang/lang_new.kxl", rom, size, [&](const QString &, const QString &path) {
                QString reason;
                const bool ok = WindowUtils::copyReplacing(source, path, &reason);
                return told(ok, path, reason);
            });
            break;
        }
        case Writer::TagAppend:
        case Writer::TagReplace: {
            // Written in place: the file ends on a page boundary, so the new line needs a page of its own.
            const bool replace = writer == Writer::TagReplace;
            const qint64 pages = (size + 4095) / 4096 * 4096;
            const qint64 romSize = replace ? pages - Fixtures::tagLine("C", "T", "D", "I", pages).size() : pages;
            const QByteArray before =
                romBytes(romSize) + (replace ? Fixtures::tagLine("C", "T", "D", "I", romSize) : QByteArray());
            FullDisk::check("roms/game.gba", before, size, [&](const QString &, const QString &path) {
                Program::Pending = {"A title much longer than the old one", "Company", "01/02/2004", "Info"};
                const RomTagResult r = replace ? ReplaceROMTag(path) : AppendROMTag(path);
                return FullDisk::Told{r.ok(), r.message};
            });
            break;
        }
        }
    }

    void failureTextNamesTheFileAndTheReason()
    {
        TestHome home;
        TestSupport::useLanguage("eng");
        const QString text = FileWrite::failureText(home.path() + "/data/url.dat", "No space left on device");
        QVERIFY2(text.contains("url.dat") && text.contains("No space left on device"), qPrintable(text));
    }
};

KESTRIX_TEST_MAIN(FileWriteTest)
#include "tst_filewrite.moc"
