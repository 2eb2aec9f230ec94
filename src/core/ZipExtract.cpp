#include "core/ZipExtract.h"

#include "core/FailureText.h"
#include "core/FileIdentity.h"
#include "core/FileWrite.h"
#include "core/Paths.h"
#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <zip.h>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>

namespace ZipExtract
{

namespace
{

// Big enough that a large entry takes few writes, small because every fresh
// page of memory costs a fault; any entry size costs the same memory.
constexpr qint64 BlockSize = 64 * 1024;

// libzip reads an entry in small pieces, each a system call of 4 KiB through its
// own stream; through a stream of ours with this buffer they take few calls.
constexpr size_t ReadBufferSize = 64 * 1024;

// Unix file types in the high half of the external attributes.
constexpr quint32 TypeMask = 0170000;
constexpr quint32 RegularFile = 0100000;

struct ZipCloser {
    void operator()(zip_t *za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t *zf) const { zip_fclose(zf); }
};
using EntryHandle = std::unique_ptr<zip_file_t, FileCloser>;

struct Planned {
    zip_uint64_t index;
    QString name;
    qint64 size;
};

#ifdef Q_OS_WIN
bool isDeviceName(const QString &part)
{
    const QString base = part.section(u'.', 0, 0).trimmed().toUpper();
    static const QSet<QString> devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                          QStringLiteral("NUL")};
    if (devices.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) && base[3] >= u'1' &&
           base[3] <= u'9';
}
#endif

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// A name no list or message could show as it is.
bool hasControl(const QString &part)
{
    return std::any_of(part.begin(), part.end(), isControl);
}

// A name part this system cannot hold as a file name.
bool isBadPart(const QString &part)
{
    if (part.isEmpty()) // "a//b" names no file of its own anywhere
        return true;
#ifdef Q_OS_WIN
    for (const QChar c : part)
        if (QStringView(u":*?\"<>|").contains(c))
            return true;
#endif
#ifdef Q_OS_WIN
    // Windows drops a trailing dot or blank: "..." and ". " would become "..".
    return part.endsWith(u'.') || part.endsWith(u' ') || isDeviceName(part);
#else
    return false;
#endif
}

QString zipErrorText(zip_t *za)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(za)));
}

QString zipErrorText(zip_error_t *error)
{
    const QString text = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    return text;
}

// The archive, read through a stream of ours whose buffer `readBuffer` must
// outlive the handle.
ZipHandle openArchive(const QString &path, std::unique_ptr<char[]> &readBuffer, QString &detail)
{
    zip_error_t error;
#ifdef Q_OS_WIN
    // libzip takes UTF-8 names here and reads through a handle of its own.
    Q_UNUSED(readBuffer);
    int code = 0;
    ZipHandle za(zip_open(path.toUtf8().constData(), ZIP_RDONLY, &code));
    if (!za) {
        zip_error_init_with_code(&error, code);
        detail = zipErrorText(&error);
    }
    return za;
#else
    zip_error_init(&error);
    // Not inherited by a program started while the archive is open; a pipe or a
    // device put in the archive's place is refused without waiting on it.
    RegularFile::Refusal refusal = RegularFile::Refusal::None;
    const int fd = RegularFile::openDescriptor(path, refusal);
    if (refusal == RegularFile::Refusal::NotRegular) {
        zip_error_fini(&error);
        detail = FailureText::readRefused(path, RegularFile::Read{{}, refusal, FileError::notRegular(path)});
        return nullptr;
    }
    FILE *file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        zip_error_set(&error, ZIP_ER_OPEN, errno);
        if (fd >= 0)
            ::close(fd);
        detail = zipErrorText(&error);
        return nullptr;
    }
    readBuffer.reset(new char[ReadBufferSize]);
    std::setvbuf(file, readBuffer.get(), _IOFBF, ReadBufferSize);
    zip_source_t *source = zip_source_filep_create(file, 0, -1, &error);
    if (!source) {
        std::fclose(file);
        detail = zipErrorText(&error);
        return nullptr;
    }
    ZipHandle za(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!za) {
        zip_source_free(source); // closes the stream
        detail = zipErrorText(&error);
    }
    return za;
#endif
}

bool parentIsZipTemp(const QString &folder)
{
    const QFileInfo info(folder);
    if (classifyName(info.fileName()) != NameKind::TopLevelFile)
        return false;
    return FileIdentity::sameFile(info.absolutePath(), Paths::zipTempFolder());
}

bool isLinkLike(const QFileInfo &info)
{
    return info.isSymLink() || info.isJunction();
}

// Empties the folder, or makes it. Whatever sits at its place (a link, a
// file, last time's files) goes, without following a link anywhere.
bool prepareFolder(const QString &folder, QString &error)
{
    if (!QDir().mkpath(Paths::zipTempFolder()) || !parentIsZipTemp(folder)) {
        error = QStringLiteral("%1 cannot be made inside %2").arg(folder, Paths::zipTempFolder());
        return false;
    }
    if (!removeFolder(folder) || !QDir().mkdir(folder)) {
        error = QStringLiteral("%1 cannot be emptied or made").arg(folder);
        return false;
    }
    return true;
}

bool isPlainFile(zip_t *za, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX)
        return true;
    const quint32 type = (attributes >> 16) & TypeMask;
    return type == 0 || type == RegularFile; // archivers that store no type write 0
}

Skipped::Reason skippedFor(NameKind kind)
{
    switch (kind) {
    case NameKind::Unsafe:
        return Skipped::Unsafe;
    case NameKind::ControlChars:
        return Skipped::ControlChars;
    default:
        return Skipped::BadName;
    }
}

Result plan(zip_t *za, QList<Planned> &planned)
{
    Result r;
    QSet<QString> taken;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString name = QString::fromUtf8(raw);
        const NameKind kind = classifyName(name);
        if (kind == NameKind::Unsafe || kind == NameKind::BadName || kind == NameKind::ControlChars) {
            r.skipped.append({name, skippedFor(kind)});
            continue;
        }
        if (kind != NameKind::TopLevelFile)
            continue;
        if (!isPlainFile(za, zip_uint64_t(i))) {
            r.skipped.append({name, Skipped::NotAFile});
            continue;
        }
        // One file per name on every file system, including those blind to letter case.
        if (taken.contains(name.toLower())) {
            r.skipped.append({name, Skipped::Duplicate});
            continue;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > zip_uint64_t(std::numeric_limits<qint64>::max())) {
            r.skipped.append({name, Skipped::Unreadable});
            continue;
        }
        taken.insert(name.toLower());
        planned.append({zip_uint64_t(i), name, qint64(st.size)});
        r.bytes += qint64(st.size);
    }
    return r;
}

enum class Written { Ok, Unreadable, Unwritable, DiskFailed };

// The blocks a file of `size` bytes takes: at least one, even when empty.
qint64 blocksFor(qint64 size, qint64 block)
{
    return qMax<qint64>(1, (size + block - 1) / block);
}

// Streams one entry into place; it must hold exactly the size it declared, so
// an entry that lies about its size cannot run past the checked limits.
Written writeEntry(zip_t *za, const Planned &e, const QString &folder, char *buffer, QString &detail)
{
    const EntryHandle in(zip_fopen_index(za, e.index, 0));
    if (!in) {
        detail = zipErrorText(za);
        return Written::Unreadable;
    }
    // Written in place, unsynced: the folder is thrown away when the browser
    // closes, and an entry that fails part-way is removed here.
    QFile out(folder + u'/' + e.name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::NewOnly)) {
        // A full disk may refuse even an empty file; any other refusal is the name's.
        const bool full = errno == ENOSPC;
        detail = FailureText::reason(FileError::of(out));
        return full ? Written::DiskFailed : Written::Unwritable;
    }
    struct RemoveUnlessKept {
        QFile &file;
        bool keep = false;
        ~RemoveUnlessKept()
        {
            if (!keep)
                file.remove();
        }
    } partial{out};
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer, zip_uint64_t(BlockSize));
        if (n < 0) {
            detail = QString::fromUtf8(zip_error_strerror(zip_file_get_error(in.get())));
            return Written::Unreadable;
        }
        if (n == 0)
            break;
        total += n;
        if (total > e.size) {
            detail = QStringLiteral("the entry is bigger than it says");
            return Written::Unreadable;
        }
        if (!FileWrite::writeFully(out, QByteArrayView(buffer, n))) {
            detail = FailureText::reason(FileError::of(out));
            return Written::DiskFailed;
        }
    }
    if (total != e.size) {
        detail = QStringLiteral("the entry is shorter than it says");
        return Written::Unreadable;
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        detail = FailureText::reason(FileError::of(out));
        return Written::DiskFailed;
    }
    partial.keep = true;
    return Written::Ok;
}

Result fail(Result r, Result::Code code, const QString &folder, const QString &detail = QString())
{
    r.code = code;
    r.files.clear();
    if (!detail.isEmpty())
        r.detail = detail;
    removeFolder(folder);
    QDir().mkdir(folder);
    return r;
}

} // namespace

NameKind classifyName(const QString &name)
{
    if (name.isEmpty())
        return NameKind::BadName;
    // Archives made on Windows may separate folders with a backslash: it counts as one everywhere.
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/'))
        return NameKind::Unsafe;
    const bool directory = path.endsWith(u'/');
    QStringList parts = path.split(u'/');
    if (directory)
        parts.removeLast();
    bool bad = false;
    bool control = false;
    for (const QString &part : parts) {
        if (part == u"." || part == u"..")
            return NameKind::Unsafe;
#ifdef Q_OS_WIN
        if (part.size() >= 2 && part[1] == u':' && part[0].isLetter())
            return NameKind::Unsafe; // a drive
#endif
        bad = bad || isBadPart(part);
        control = control || hasControl(part);
    }
    if (control)
        return NameKind::ControlChars;
    if (bad)
        return NameKind::BadName;
    if (directory)
        return NameKind::Directory;
    return parts.size() > 1 ? NameKind::Nested : NameKind::TopLevelFile;
}

QString folderName(const QString &archiveFileName)
{
    const QString base = archiveFileName.section(u'.', 0, 0);
    if (classifyName(base) != NameKind::TopLevelFile)
        return QString::fromLatin1(FallbackFolder);
    return base;
}

QString extractionFolder(const QString &archiveFileName)
{
    return Paths::zipTempFolder() + u'/' + folderName(archiveFileName);
}

bool removeFolder(const QString &folder)
{
    if (!parentIsZipTemp(folder))
        return false;
    const QFileInfo info(folder);
    // A link or a file at the folder's place goes itself; what it points to stays.
    if (isLinkLike(info) || info.isFile())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    return QDir(folder).removeRecursively();
}

Result extract(const QString &archivePath, const QString &folder, const Limits &limits)
{
    Result r;
    if (!prepareFolder(folder, r.detail)) {
        r.code = Result::WriteFailed;
        return r;
    }
    std::unique_ptr<char[]> readBuffer;
    QString openError;
    const ZipHandle za = openArchive(archivePath, readBuffer, openError);
    if (!za)
        return fail(r, Result::NoEntries, folder, openError);

    QList<Planned> planned;
    r = plan(za.get(), planned);
    if (planned.isEmpty())
        return fail(r, Result::NoEntries, folder);
    if (r.bytes > limits.maxTotal)
        return fail(r, Result::TooLarge, folder);
    // Counted in blocks: each file takes at least one, however small.
    const QStorageInfo disk(folder);
    const qint64 free = limits.freeBytes >= 0 ? limits.freeBytes : disk.bytesAvailable();
    const qint64 block = limits.blockSize > 0 ? limits.blockSize : qMax(disk.blockSize(), 1);
    qint64 needed = 0;
    for (const Planned &e : planned)
        needed += blocksFor(e.size, block);
    if (free >= 0 && needed > free / block)
        return fail(r, Result::NoSpace, folder);

    const std::unique_ptr<char[]> buffer(new char[BlockSize]); // every byte is written before it is read
    for (const Planned &e : planned) {
        QString detail;
        switch (writeEntry(za.get(), e, folder, buffer.get(), detail)) {
        case Written::Ok:
            r.files.append(e.name);
            break;
        case Written::Unreadable:
            r.skipped.append({e.name, Skipped::Unreadable});
            r.bytes -= e.size;
            break;
        case Written::Unwritable:
            r.skipped.append({e.name, Skipped::Unwritable});
            r.bytes -= e.size;
            break;
        case Written::DiskFailed:
            return fail(r, Result::WriteFailed, folder, detail);
        }
        if (!detail.isEmpty())
            r.detail = detail;
    }
    if (r.files.isEmpty())
        return fail(r, Result::NoEntries, folder);
    return r;
}

} // namespace ZipExtract
