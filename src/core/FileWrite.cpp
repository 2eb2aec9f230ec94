#include "core/FileWrite.h"

#include "core/Lang.h"
#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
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

#ifdef Q_OS_UNIX
// The bytes go to a new file beside the target that is renamed over the target's
// own directory entry: a link found there is replaced, never written through.
class Staged
{
public:
    explicit Staged(const QString &path) : m_path(path) {}
    ~Staged()
    {
        if (!m_committed && !m_file.fileName().isEmpty())
            QFile::remove(m_file.fileName());
    }
    Staged(const Staged &) = delete;
    Staged &operator=(const Staged &) = delete;

    // Unbuffered, so that every write reaches the system and its failure is seen here.
    bool open()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_file.setFileName(m_path + u'.' + QString::number(QRandomGenerator::global()->generate(), 36));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
                keepMode();
                return true;
            }
            // Only a name already taken is worth another try.
            if (!QFileInfo(m_file.fileName()).exists() && !QFileInfo(m_file.fileName()).isSymLink())
                break;
        }
        m_openError = m_file.errorString();
        m_file.setFileName(QString());
        return false;
    }

    QFile &file() { return m_file; }

    Outcome commit()
    {
        // A disk that cannot keep the bytes must not get the rename.
        if (::fsync(m_file.handle()) != 0)
            return refused(qt_error_string(errno));
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            return refused(m_file.errorString());
        if (::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
            return refused(qt_error_string(errno));
        m_committed = true;
        return {};
    }

    QString errorString() const { return m_openError.isEmpty() ? m_file.errorString() : m_openError; }

private:
    // A file replaced in place keeps who may read it; a new one (or one that
    // replaces a link) gets the usual mode for a new file.
    void keepMode()
    {
        struct stat st {
        };
        if (::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(m_file.handle(), st.st_mode & 07777);
    }

    QString m_path;
    QFile m_file;
    QString m_openError;
    bool m_committed = false;
};
#else
// Elsewhere the save file does the same: temporary file, synced, renamed into place.
class Staged
{
public:
    explicit Staged(const QString &path) : m_file(path) {}
    bool open()
    {
        m_file.setDirectWriteFallback(false);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QSaveFile &file() { return m_file; }
    Outcome commit() { return m_file.commit() ? Outcome{} : refused(m_file.errorString()); }
    QString errorString() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
};
#endif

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
    Staged out(path);
    if (!out.open())
        return refused(out.errorString());
    if (!writeFully(out.file(), bytes))
        return refused(out.errorString());
    return out.commit();
}

Outcome replaceFrom(const QString &path, QIODevice &source)
{
    Staged out(path);
    if (!out.open())
        return refused(out.errorString());
    QByteArray block(CopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0)
            return refused(source.errorString());
        if (n == 0)
            break;
        if (!writeFully(out.file(), QByteArrayView(block.constData(), n)))
            return refused(out.errorString());
    }
    return out.commit();
}

Outcome copyFile(const QString &source, const QString &target)
{
    // Opening a FIFO or a device would block or never end: only regular files are copied.
    if (!QFileInfo(source).isFile()) {
        QString text = LangText(QStringLiteral("Files"), QStringLiteral("notregular"));
        if (text.isEmpty())
            text = QStringLiteral("%1 is not a regular file");
        return refused(text.arg(QDir::toNativeSeparators(source)));
    }
    // Checked again on the opened file: one swapped in since the check is not waited on either.
    QFile in;
    RegularFile::Read opened;
    opened.refusal = RegularFile::open(in, source, &opened.reason);
    if (!opened)
        return refused(opened.refusal == RegularFile::Refusal::NotRegular ? RegularFile::refusalText(source, opened)
                                                                          : opened.reason);
    return replaceFrom(target, in);
}

QString failureText(const QString &path, const QString &reason)
{
    QString text = LangText(QStringLiteral("Files"), QStringLiteral("writefailed"));
    if (text.isEmpty())
        text = QStringLiteral("%1 could not be written (%2). The file was left as it was.");
    return text.arg(QDir::toNativeSeparators(path), reason);
}

} // namespace FileWrite
