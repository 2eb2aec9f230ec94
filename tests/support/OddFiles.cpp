/*
 * Makes the odd files that a reader must refuse, and guards a read with an alarm that ends the
 * process if the read hangs. The message is copied into a static buffer in advance, because the
 * signal handler uses only write and _exit on it.
 */
#include "OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace OddFiles
{

const char *name(Kind kind)
{
    switch (kind) {
    case Kind::Fifo:
        return "named pipe";
    case Kind::ZeroDevice:
        return "link to /dev/zero";
    case Kind::Folder:
        return "folder";
    case Kind::TooLarge:
        return "too large";
    }
    return "?";
}

bool make(Kind kind, const QString &path, qint64 limit)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Whatever is at the path, file or folder, is removed first, so mkfifo and symlink do not fail
    // on an existing name.
    QFile::remove(path);
    QDir(path).removeRecursively();
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::ZeroDevice:
        return ::symlink("/dev/zero", native.constData()) == 0;
    case Kind::Folder:
        return QDir().mkpath(path);
    case Kind::TooLarge: {
        QFile f(path);
        // resize extends the new file to limit + 1 bytes without writing them one by one.
        return f.open(QIODevice::WriteOnly) && f.resize(limit + 1);
    }
    }
    return false;
}

namespace
{
// Shared by every Deadline; a newer one overwrites the text of an older one.
char s_what[512];

void overdue(int)
{
    static const char head[] = "FAIL! : the read did not end in time (it waits on the file or reads it without end): ";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, head, sizeof head - 1);
    n = ::write(STDERR_FILENO, s_what, std::strlen(s_what));
    n = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(1);
}
} // namespace

Deadline::Deadline(const QString &what, unsigned seconds)
{
    // qstrncpy truncates the text to fit and always ends the copy with a zero byte.
    qstrncpy(s_what, what.toUtf8().constData(), sizeof s_what);
    std::signal(SIGALRM, overdue);
    ::alarm(seconds);
}

// The pending alarm is cancelled before the default action comes back, so a late alarm cannot end
// the process.
Deadline::~Deadline()
{
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

} // namespace OddFiles
