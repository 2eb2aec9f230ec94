#include "core/RegularFile.h"

#include "core/Lang.h"
#include "core/ShownName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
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
Refusal openedRefusal(const QString &path, int error, QString *reason)
{
    if (reason)
        *reason = QString::fromLocal8Bit(std::strerror(error));
    if (error == ENOENT || error == ENOTDIR)
        return Refusal::Missing;
    // A socket cannot be opened at all: it is no regular file either.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return Refusal::NotRegular;
    return Refusal::Unreadable;
}
#endif

// Reads to the end, never more than `limit` bytes: a longer file is refused when
// `refuseMore`, else only its head is kept.
Read readUpTo(const QString &path, qint64 limit, bool refuseMore)
{
    Read out;
    QFile file;
    out.refusal = open(file, path, &out.reason);
    if (!out)
        return out;
    if (refuseMore && file.size() > limit) {
        out.refusal = Refusal::TooLarge;
        return out;
    }
    out.bytes.reserve(qsizetype(std::min(file.size(), limit)));
    char block[Block];
    // Read block by block, never mapped: a file cut while it is read ends the read early.
    while (out.bytes.size() <= limit) {
        const qint64 n = file.read(block, std::min<qint64>(Block, limit + 1 - out.bytes.size()));
        if (n < 0) {
            out.refusal = Refusal::Unreadable;
            out.reason = file.errorString();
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
            out.bytes.clear();
        } else {
            out.bytes.truncate(qsizetype(limit));
        }
    }
    return out;
}

QString orEnglish(const QString &text, const char *english)
{
    return text.isEmpty() ? QLatin1String(english) : text;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 Mega = 1024 * 1024;
    if (bytes >= Mega && bytes % Mega == 0)
        return QStringLiteral("%1 MB").arg(bytes / Mega);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

#ifdef Q_OS_UNIX
int openDescriptor(const QString &path, Refusal &refusal, QString *reason)
{
    // Not waiting: a FIFO opened so returns at once, and the check below refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        refusal = openedRefusal(path, error, reason);
        errno = error; // the caller may report it
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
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

Refusal open(QFile &file, const QString &path, QString *reason)
{
#ifdef Q_OS_UNIX
    Refusal refusal = Refusal::None;
    const int fd = openDescriptor(path, refusal, reason);
    if (fd < 0)
        return refusal;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (reason)
            *reason = file.errorString();
        return Refusal::Unreadable;
    }
    return Refusal::None;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        if (reason)
            *reason = QStringLiteral("No such file or directory");
        return Refusal::Missing;
    }
    if (!info.isFile())
        return Refusal::NotRegular;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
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

QString refusalText(const QString &path, const Read &read, qint64 limit)
{
    const QString shown = ShownName::escaped(QDir::toNativeSeparators(path));
    switch (read.refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NotRegular:
        return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("notregular")),
                         "%1 is not a regular file (it is a folder, a device or a pipe).")
            .arg(shown);
    case Refusal::TooLarge:
        return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("toolarge")),
                         "%1 is larger than %2, more than such a file ever holds; it was not read.")
            .arg(shown, sizeText(limit));
    case Refusal::Missing:
    case Refusal::Unreadable:
        break;
    }
    return orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("cantread")), "%1 cannot be read (%2).")
        .arg(shown, read.reason);
}

} // namespace RegularFile
