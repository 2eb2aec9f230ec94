#include "core/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile
{

namespace
{

constexpr qint64 Block = 64 * 1024;

#ifdef Q_OS_UNIX
Refusal openedRefusal(const QString &path, int code, FileError *error)
{
    if (error)
        *error = FileError::fromCode(code);
    if (code == ENOENT || code == ENOTDIR)
        return Refusal::Missing;
    // A socket cannot be opened at all: it is no regular file either.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error)
            *error = FileError::notRegular(path);
        return Refusal::NotRegular;
    }
    return Refusal::Unreadable;
}
#endif

// Reads to the end, never more than `limit` bytes: a longer file is refused when
// `refuseMore`, else only its head is kept.
Read readUpTo(const QString &path, qint64 limit, bool refuseMore)
{
    Read out;
    QFile file;
    out.refusal = open(file, path, &out.error);
    if (!out)
        return out;
    if (refuseMore && file.size() > limit) {
        out.refusal = Refusal::TooLarge;
        out.error = {FileError::Kind::TooLarge, QString()};
        return out;
    }
    out.bytes.reserve(qsizetype(std::min(file.size(), limit)));
    char block[Block];
    // Read block by block, never mapped: a file cut while it is read ends the read early.
    while (out.bytes.size() <= limit) {
        const qint64 n = file.read(block, std::min<qint64>(Block, limit + 1 - out.bytes.size()));
        if (n < 0) {
            out.refusal = Refusal::Unreadable;
            out.error = FileError::of(file);
            out.bytes.clear();
            return out;
        }
        if (n == 0)
            break;
        out.bytes.append(block, qsizetype(n));
    }
    if (out.bytes.size() > limit) {
        if (refuseMore) {
            // It grew while it was read.
            out.refusal = Refusal::TooLarge;
            out.error = {FileError::Kind::TooLarge, QString()};
            out.bytes.clear();
        } else {
            out.bytes.truncate(qsizetype(limit));
        }
    }
    return out;
}

} // namespace

#ifdef Q_OS_UNIX
int openDescriptor(const QString &path, Refusal &refusal, FileError *error)
{
    // Not waiting: a FIFO opened so returns at once, and the check below refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        refusal = openedRefusal(path, code, error);
        errno = code; // the caller may report it
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = {S_ISDIR(st.st_mode) ? FileError::Kind::IsFolder : FileError::Kind::NotRegular, QString()};
        refusal = Refusal::NotRegular;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    refusal = Refusal::None;
    return fd;
}
#endif

Refusal open(QFile &file, const QString &path, FileError *error)
{
#ifdef Q_OS_UNIX
    Refusal refusal = Refusal::None;
    const int fd = openDescriptor(path, refusal, error);
    if (fd < 0)
        return refusal;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = FileError::of(file);
        return Refusal::Unreadable;
    }
    return Refusal::None;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        if (error)
            *error = {FileError::Kind::NotFound, QString()};
        return Refusal::Missing;
    }
    if (!info.isFile()) {
        if (error)
            *error = FileError::notRegular(path);
        return Refusal::NotRegular;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileError::of(file);
        return Refusal::Unreadable;
    }
    return Refusal::None;
#endif
}

bool isRegular(const QFile &file)
{
#ifdef Q_OS_UNIX
    struct stat st;
    return file.handle() >= 0 && ::fstat(file.handle(), &st) == 0 && S_ISREG(st.st_mode);
#else
    return QFileInfo(file.fileName()).isFile();
#endif
}

Read readAll(const QString &path, qint64 limit)
{
    return readUpTo(path, limit, true);
}

Read readHead(const QString &path, qint64 count)
{
    return readUpTo(path, count, false);
}

} // namespace RegularFile
