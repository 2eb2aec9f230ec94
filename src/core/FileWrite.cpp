#include "core/FileWrite.h"

#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
constexpr char StagedPrefix[] = ".kestrix-staged-";

Outcome refused(const FileError &error)
{
    return {false, error};
}

std::function<int(int)> &syncHook()
{
    static std::function<int(int)> hook;
    return hook;
}

#ifdef Q_OS_UNIX
Outcome refusedCode(int code)
{
    return refused(FileError::fromCode(code));
}

QByteArray stagedName(const QByteArray &folder)
{
    return folder + '/' + StagedPrefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// The bytes go to a file of their own in the target's folder, which is renamed
// over the target's own directory entry: a link found there is replaced, never
// written through. Where the file system allows, that file has no name until it
// is whole, so a write killed half-way leaves nothing behind; elsewhere its name
// is one the program removes at start. Either name is short and not made from the
// target's, so any valid target name can be written.
class Staged
{
public:
    explicit Staged(const QString &path)
        : m_path(QFile::encodeName(path)), m_folder(QFile::encodeName(QFileInfo(path).absolutePath()))
    {
    }
    ~Staged()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    Staged(const Staged &) = delete;
    Staged &operator=(const Staged &) = delete;

    // Unbuffered, so that every write reaches the system and its failure is seen here.
    bool open()
    {
        // Without /proc an unnamed file may never get its name (see link()).
        const bool unnamed = ::access("/proc/self/fd", F_OK) == 0;
        int fd = unnamed ? ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
        if (!unnamed || (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)))
            fd = openNamed();
        if (fd < 0) {
            m_error = FileError::fromCode(errno);
            return false;
        }
        keepMode(fd);
        if (m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
        return false;
    }

    QFile &file() { return m_file; }

    Outcome commit()
    {
        // A disk that cannot keep the bytes must not get the rename.
        if (const int error = sync(m_file); error != 0)
            return refusedCode(error);
        if (m_name.isEmpty() && !link())
            return refusedCode(errno);
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            return refused(FileError::of(m_file));
        if (::rename(m_name.constData(), m_path.constData()) != 0)
            return refusedCode(errno);
        m_name.clear();
        return {};
    }

    FileError error() const { return m_error.failed() ? m_error : FileError::of(m_file); }

private:
    int openNamed()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = stagedName(m_folder);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_name = name;
                return fd;
            }
            // Only a name already taken is worth another try.
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }

    // The whole file gets a name beside the target, for the rename.
    bool link()
    {
        const int fd = m_file.handle();
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = stagedName(m_folder);
            // The handle itself needs a privilege most users lack; its /proc name does not.
            if (::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0 ||
                (errno == ENOENT &&
                 ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // A file replaced in place keeps who may read it; a new one (or one that
    // replaces a link) gets the usual mode for a new file.
    void keepMode(int fd)
    {
        struct stat st {
        };
        if (::lstat(m_path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(fd, st.st_mode & 07777);
    }

    QByteArray m_path;
    QByteArray m_folder;
    QByteArray m_name; // the staged file's name, once it has one
    QFile m_file;
    FileError m_error; // why it could not be opened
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
    Outcome commit() { return m_file.commit() ? Outcome{} : refused(FileError::of(m_file)); }
    FileError error() const { return FileError::of(m_file); }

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
        return refused(out.error());
    if (!writeFully(out.file(), bytes))
        return refused(out.error());
    return out.commit();
}

Outcome replaceFrom(const QString &path, QIODevice &source)
{
    Staged out(path);
    if (!out.open())
        return refused(out.error());
    QByteArray block(CopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0) {
            const auto *file = qobject_cast<QFileDevice *>(&source);
            return refused(file ? FileError::of(*file) : FileError{FileError::Kind::Other, source.errorString()});
        }
        if (n == 0)
            break;
        if (!writeFully(out.file(), QByteArrayView(block.constData(), n)))
            return refused(out.error());
    }
    return out.commit();
}

Outcome copyFile(const QString &source, const QString &target)
{
    // Opening a FIFO or a device would block or never end: only regular files are copied.
    if (!QFileInfo(source).isFile())
        return refused(FileError::notRegular(source));
    // Checked again on the opened file: one swapped in since the check is not waited on either.
    QFile in;
    FileError error;
    if (RegularFile::open(in, source, &error) != RegularFile::Refusal::None)
        return refused(error);
    return replaceFrom(target, in);
}

void removeStaged(const QString &folder)
{
    const QDir dir(folder);
    const QString prefix = QString::fromLatin1(StagedPrefix);
    for (const QFileInfo &entry : dir.entryInfoList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString rest = entry.fileName().mid(prefix.size());
        const bool staged = !rest.isEmpty() && std::all_of(rest.cbegin(), rest.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
        });
        if (staged && !entry.isSymLink() && entry.isFile())
            QFile::remove(entry.filePath());
    }
}

int sync(QFileDevice &file)
{
    if (syncHook())
        return syncHook()(file.handle());
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0 ? 0 : errno;
#else
    return file.flush() ? 0 : EIO;
#endif
}

void setSyncHook(std::function<int(int handle)> hook)
{
    syncHook() = std::move(hook);
}

} // namespace FileWrite
