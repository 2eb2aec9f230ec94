#include "core/FileWrite.h"

#include "core/Lang.h"

#include <QDir>
#include <QFileDevice>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace FileWrite
{

namespace
{

constexpr qint64 CopyBlock = 256 * 1024;

Outcome refused(const QString &reason)
{
    return {false, reason};
}

// Unbuffered, so that every write reaches the system and its failure is seen
// here; a buffered one could fail only in the final flush, which commit ignores.
bool openTarget(QSaveFile &out)
{
    out.setDirectWriteFallback(false);
    return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// The temporary file is synced, then renamed; the save file's destructor
// removes it when the commit is never reached.
Outcome commit(QSaveFile &out)
{
#ifdef Q_OS_UNIX
    // The commit syncs too, but ignores a failure: a disk that cannot keep the
    // bytes must not get the rename.
    if (::fsync(out.handle()) != 0)
        return refused(qt_error_string(errno));
#endif
    if (!out.commit())
        return refused(out.errorString());
    return {};
}

} // namespace

bool writeFully(QFileDevice &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

Outcome replace(const QString &path, QByteArrayView bytes)
{
    QSaveFile out(path);
    if (!openTarget(out))
        return refused(out.errorString());
    if (!writeFully(out, bytes))
        return refused(out.errorString());
    return commit(out);
}

Outcome replaceFrom(const QString &path, QIODevice &source)
{
    QSaveFile out(path);
    if (!openTarget(out))
        return refused(out.errorString());
    QByteArray block(CopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0)
            return refused(source.errorString());
        if (n == 0)
            break;
        if (!writeFully(out, QByteArrayView(block.constData(), n)))
            return refused(out.errorString());
    }
    return commit(out);
}

QString failureText(const QString &path, const QString &reason)
{
    QString text = LangText(QStringLiteral("Files"), QStringLiteral("writefailed"));
    if (text.isEmpty())
        text = QStringLiteral("%1 could not be written (%2). The file was left as it was.");
    return text.arg(QDir::toNativeSeparators(path), reason);
}

} // namespace FileWrite
