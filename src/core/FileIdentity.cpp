#include "core/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace FileIdentity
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

} // namespace

bool sameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    dev_t devA = 0, devB = 0;
    ino_t inoA = 0, inoB = 0;
    if (fileIdOf(a, &devA, &inoA) && fileIdOf(b, &devB, &inoB))
        return devA == devB && inoA == inoB;
    return false;
#else
    return QFileInfo::exists(a) && QFileInfo::exists(b) && resolved(a).compare(resolved(b), PathCase) == 0;
#endif
}

bool isInside(const QString &path, const QString &folder)
{
    const QString p = resolved(path);
    const QString f = resolved(folder);
    if (p.compare(f, PathCase) == 0 || p.startsWith(f.endsWith(u'/') ? f : f + u'/', PathCase))
        return true;
    // The same folder may be reached through another mount: compare each step up by identity.
    for (QString step = p; !step.isEmpty();) {
        if (sameFile(step, f))
            return true;
        const QString up = QFileInfo(step).path();
        if (up == step)
            break;
        step = up;
    }
    return false;
}

} // namespace FileIdentity
