#include "core/AddNewROM.h"

#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace AddNewROM
{

namespace
{

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

// The real path when it exists, else the cleaned absolute one.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

#ifdef Q_OS_UNIX
// Device and inode: one file however it is reached, bind mounts included.
bool fileIdOf(const QString &path, dev_t *dev, ino_t *ino)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return true;
}
#endif

CopyResult failed(const QString &target, const QString &error)
{
    return {false, target, error};
}

} // namespace

CopyResult CopyToLibrary(const QString &source, const QString &fileName)
{
    const QString library = Paths::libraryFolder();
    const QString target = library + u'/' + fileName;
    // Only '/' separates folders here; a backslash is part of a name.
    if (fileName.isEmpty() || fileName == u"." || fileName == u".." || fileName.contains(u'/'))
        return failed(target, LangText("Assistant", "badname"));
    if (!QFileInfo(source).isFile())
        return failed(target, LangText("Assistant", "nosource"));
    if (isSameFile(source, target))
        return failed(target, LangText("Assistant", "owncopy"));
    QDir().mkpath(library);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(target, in.errorString());
    const FileWrite::Outcome written = FileWrite::replaceFrom(target, in);
    if (!written)
        return failed(target, written.reason);
    // A read-only source (a CD, a locked folder) must still give a copy the program can tag.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    return {true, target, QString()};
}

bool isSameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    dev_t devA = 0, devB = 0;
    ino_t inoA = 0, inoB = 0;
    if (fileIdOf(a, &devA, &inoA) && fileIdOf(b, &devB, &inoB))
        return devA == devB && inoA == inoB;
#endif
    return QFileInfo::exists(a) && resolved(a).compare(resolved(b), PathCase) == 0;
}

bool isInside(const QString &path, const QString &folder)
{
    const QString p = resolved(path);
    const QString f = resolved(folder);
    if (p.compare(f, PathCase) == 0 || p.startsWith(f.endsWith(u'/') ? f : f + u'/', PathCase))
        return true;
    // The same folder may be reached through another mount: compare each step up by identity.
    for (QString step = p; !step.isEmpty();) {
        if (isSameFile(step, f))
            return true;
        const QString up = QFileInfo(step).path();
        if (up == step)
            break;
        step = up;
    }
    return false;
}

DeleteCheck checkDelete(const QString &source, const QString &copy)
{
    const QFileInfo s(source);
    const QFileInfo c(copy);
    if (!s.isFile())
        return DeleteCheck::SourceGone;
    if (!c.isFile())
        return DeleteCheck::CopyGone;
    if (isSameFile(source, copy))
        return DeleteCheck::SameFile;
    return s.size() == c.size() ? DeleteCheck::Ok : DeleteCheck::SizeDiffers;
}

bool mayDeleteSource(const QString &source, const QString &copy)
{
    return checkDelete(source, copy) == DeleteCheck::Ok;
}

} // namespace AddNewROM
