// ZIP extraction: whatever the entries' names, types and data, extracting writes
// nothing outside the extraction folder (the scratch folder around it and each
// path a name could resolve to are the same before and after), the folder then
// holds only plain files directly in it, one per written name, each with its
// entry's data; the files written are the archive's top-level plain files (first
// of each name, letter case aside) unless the size limit stops them all.
//
// Input: a first line whose first byte is the size limit in 16-byte units (0: no
// limit to speak of), then one entry per line: a flag byte (bits 0-1: unix type
// none, file, link or folder; bit 2: compressed; bit 3: DOS attributes), the
// name, a NUL, the data. Entries libzip refuses to add are left out.

#include "FuzzSupport.h"

#include "core/Paths.h"
#include "core/ZipExtract.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <zip.h>

#include <sys/stat.h>

namespace
{

using ZipExtract::NameKind;
using ZipExtract::Result;
using ZipExtract::Skipped;

constexpr qsizetype MaxEntries = 16;
// File systems take names of at most 255 bytes; longer ones may be refused by the disk.
constexpr qsizetype LongName = 200;

struct Entry {
    QByteArray name;
    QByteArray data;
    int flags = 0;
};

struct Case {
    qint64 maxTotal = qint64(1) << 20;
    QList<Entry> entries;
};

// What libzip reads back for an entry, as the extraction sees it.
struct Stored {
    QString name;
    QByteArray data;
    bool plainFile = true;
};

Case readCase(const QByteArray &in)
{
    Case c;
    QList<QByteArray> lines = in.split('\n');
    const QByteArray head = lines.takeFirst();
    if (!head.isEmpty() && head[0] != '\0')
        c.maxTotal = 16 * qint64(static_cast<unsigned char>(head[0]));
    for (const QByteArray &line : lines) {
        if (line.isEmpty() || c.entries.size() == MaxEntries)
            continue;
        const qsizetype nul = line.indexOf('\0', 1);
        const QByteArray name = line.mid(1, nul < 0 ? -1 : nul - 1);
        c.entries.append({name, nul < 0 ? QByteArray() : line.mid(nul + 1), static_cast<unsigned char>(line[0])});
    }
    return c;
}

QString describe(const Case &c)
{
    QString out = QStringLiteral("limit %1").arg(c.maxTotal);
    for (const Entry &e : c.entries)
        out += QStringLiteral("\nflags %1 name [%2] data of %3 bytes")
                   .arg(e.flags, 2, 16, QChar(u'0'))
                   .arg(Fuzz::escaped(e.name))
                   .arg(e.data.size());
    return out;
}

bool setType(zip_t *za, zip_uint64_t index, int flags)
{
    static const quint32 types[] = {0, S_IFREG | 0644, S_IFLNK | 0777, S_IFDIR | 0755};
    const zip_uint8_t opsys = (flags & 0x08) ? ZIP_OPSYS_DOS : ZIP_OPSYS_UNIX;
    if ((flags & 0x0B) == 0)
        return true; // libzip's own attributes
    return zip_file_set_external_attributes(za, index, 0, opsys, zip_uint32_t(types[flags & 0x03]) << 16) == 0;
}

// Writes the archive; false when libzip wrote none (no entry could be added).
bool makeArchive(const QString &path, const Case &c)
{
    QFile::remove(path);
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    FUZZ_CHECK(za, path);
    for (const Entry &e : c.entries) {
        zip_source_t *src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        FUZZ_CHECK(src, describe(c));
        const zip_int64_t index = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(src);
            continue;
        }
        const zip_int32_t method = (e.flags & 0x04) ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        FUZZ_CHECK(zip_set_file_compression(za, zip_uint64_t(index), method, 0) == 0, describe(c));
        FUZZ_CHECK(setType(za, zip_uint64_t(index), e.flags), describe(c));
    }
    FUZZ_CHECK(zip_close(za) == 0, describe(c) + QStringLiteral("\n") + QString::fromUtf8(zip_strerror(za)));
    return QFile::exists(path);
}

// The entries as libzip reads them back: names, types and data.
QList<Stored> readBack(const QString &path, const QString &context)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    FUZZ_CHECK(za, context);
    QList<Stored> out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        Stored s;
        s.name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        FUZZ_CHECK(zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0, context);
        const quint32 type = (attributes >> 16) & S_IFMT;
        s.plainFile = opsys != ZIP_OPSYS_UNIX || type == 0 || type == S_IFREG;
        zip_stat_t st;
        FUZZ_CHECK(zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0, context);
        s.data.resize(qsizetype(st.size));
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        FUZZ_CHECK(f && zip_fread(f, s.data.data(), st.size) == zip_int64_t(st.size), context);
        zip_fclose(f);
        out.append(s);
    }
    zip_discard(za);
    return out;
}

// Everything under `root` by relative path: a folder's presence, a link's target,
// a file's size, time and bytes.
QMap<QString, QString> tree(const QString &root)
{
    QMap<QString, QString> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        const QString rel = fi.filePath().mid(root.size() + 1);
        if (fi.isSymLink())
            out[rel] = QStringLiteral("link to ") + fi.symLinkTarget();
        else if (fi.isDir())
            out[rel] = QStringLiteral("folder");
        else
            out[rel] = QStringLiteral("file of %1 bytes, %2, %3")
                           .arg(fi.size())
                           .arg(fi.lastModified().toMSecsSinceEpoch())
                           .arg(QString::fromLatin1(Fuzz::readFile(fi.filePath()).toHex()));
    }
    return out;
}

QMap<QString, QString> outside(QMap<QString, QString> all, const QString &folderRel)
{
    all.removeIf([&](const auto &item) { return item.key() == folderRel || item.key().startsWith(folderRel + u'/'); });
    return all;
}

QString changes(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            out << QStringLiteral("%1 is now %2").arg(it.key(), it.value().left(80));
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            out << QStringLiteral("%1 is gone").arg(it.key());
    }
    return out.join(QStringLiteral("; "));
}

// Where a plain resolution puts each name that leaves the folder, with what is there now.
QMap<QString, QString> escapeTargets(const QList<Stored> &stored, const QString &folder)
{
    QMap<QString, QString> out;
    for (const Stored &s : stored) {
        QString name = s.name;
        name.replace(u'\\', u'/');
        const QString target = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : folder + u'/' + name);
        // The kernel's own folders change by themselves and take no files.
        if (target.startsWith(folder + u'/') || target == folder || target.startsWith(u"/proc/") ||
            target.startsWith(u"/sys/") || target.startsWith(u"/dev/"))
            continue;
        const QFileInfo fi(target);
        // A folder's time moves whenever any program adds to it (/tmp above all): only
        // its being there counts; a file written into it has a name of its own.
        if (fi.isDir() && !fi.isSymLink())
            out[target] = QStringLiteral("folder");
        else
            out[target] = fi.exists() || fi.isSymLink()
                              ? QStringLiteral("%1 bytes, %2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch())
                              : QStringLiteral("nothing");
    }
    return out;
}

// The names the extraction should write, in archive order, and their bytes.
QList<const Stored *> expectedFiles(const QList<Stored> &stored)
{
    QList<const Stored *> out;
    QSet<QString> taken;
    for (const Stored &s : stored) {
        if (ZipExtract::classifyName(s.name) != NameKind::TopLevelFile || !s.plainFile ||
            taken.contains(s.name.toLower()))
            continue;
        taken.insert(s.name.toLower());
        out.append(&s);
    }
    return out;
}

void checkFolder(const QString &folder, const Result &r, const QString &context)
{
    const QDir dir(folder);
    QStringList found;
    for (const QFileInfo &fi :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        FUZZ_CHECK(fi.isFile() && !fi.isSymLink(), context + QStringLiteral("\nnot a plain file: ") + fi.fileName());
        found.append(fi.fileName());
    }
    QStringList written = r.files;
    found.sort();
    written.sort();
    FUZZ_CHECK(found == written,
               context + QStringLiteral("\nin the folder: %1\nreported: %2").arg(found.join(u'|'), r.files.join(u'|')));
}

void checkWritten(const Case &c, const QList<Stored> &stored, const QString &folder, const Result &r,
                  const QString &context)
{
    const QList<const Stored *> expected = expectedFiles(stored);
    qint64 total = 0;
    for (const Stored *s : expected)
        total += s->data.size();
    const QString shown = context + QStringLiteral("\nresult %1, files %2").arg(r.code).arg(r.files.join(u'|'));
    if (expected.isEmpty()) {
        FUZZ_CHECK(r.code == Result::NoEntries && r.files.isEmpty(), shown);
        return;
    }
    if (total > c.maxTotal) {
        FUZZ_CHECK(r.code == Result::TooLarge && r.files.isEmpty(), shown);
        return;
    }
    qsizetype next = 0;
    for (const Stored *s : expected) {
        if (next < r.files.size() && r.files[next] == s->name) {
            FUZZ_CHECK(Fuzz::readFile(folder + u'/' + s->name) == s->data, shown + QStringLiteral("\n") + s->name);
            ++next;
            continue;
        }
        // Only the disk may refuse a name, and only a long one.
        bool refused = false;
        for (const Skipped &k : r.skipped)
            refused = refused || (k.name == s->name && k.reason == Skipped::Unwritable);
        FUZZ_CHECK(refused && s->name.toUtf8().size() > LongName, shown + QStringLiteral("\nnot written: ") + s->name);
    }
    FUZZ_CHECK(next == r.files.size(), shown);
    FUZZ_CHECK(r.code == (r.files.isEmpty() ? Result::NoEntries : Result::Ok), shown);
}

QString home()
{
    static const QString path = [] {
        const QString p = Fuzz::scratchPath(QStringLiteral("home"));
        qputenv("KESTRIX_HOME", QFile::encodeName(p));
        // Made once here, so that the scan before the first extraction holds it already.
        QDir().mkpath(Paths::zipTempFolder());
        return p;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString root = QFileInfo(home()).absolutePath();
    const Case c = readCase(Fuzz::bytes(data, size));
    const QString context = describe(c);
    const QString archive = Fuzz::scratchPath(QStringLiteral("in/game.zip"));
    const QList<Stored> stored = makeArchive(archive, c) ? readBack(archive, context) : QList<Stored>();

    const QString folder = ZipExtract::extractionFolder(QStringLiteral("game.zip"));
    const QString folderRel = folder.mid(root.size() + 1);
    FUZZ_CHECK(folder.startsWith(root + u'/'), folder);
    const QMap<QString, QString> before = outside(tree(root), folderRel);
    const QMap<QString, QString> targets = escapeTargets(stored, folder);

    const Result r = ZipExtract::extract(archive, folder, {c.maxTotal, qint64(1) << 30});

    const QMap<QString, QString> after = outside(tree(root), folderRel);
    FUZZ_CHECK(
        after == before,
        context + QStringLiteral("\nthe scratch folder changed outside %1: %2").arg(folderRel, changes(before, after)));
    FUZZ_CHECK(escapeTargets(stored, folder) == targets, context + QStringLiteral("\na path outside was written"));
    checkFolder(folder, r, context);
    checkWritten(c, stored, folder, r, context);
    return 0;
}
