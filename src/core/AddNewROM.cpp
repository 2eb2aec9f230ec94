#include "core/AddNewROM.h"

#include "core/FileWrite.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        return failed(target, QStringLiteral("no valid file name"));
    if (!QFileInfo(source).isFile())
        return failed(target, QStringLiteral("the file does not exist"));
    if (resolved(source).compare(resolved(target), PathCase) == 0)
        return failed(target, QStringLiteral("the file is the library's own copy"));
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

bool isInside(const QString &path, const QString &folder)
{
    const QString p = resolved(path);
    const QString f = resolved(folder);
    return p.compare(f, PathCase) == 0 || p.startsWith(f.endsWith(u'/') ? f : f + u'/', PathCase);
}

bool mayDeleteSource(const QString &source, const QString &copy)
{
    const QFileInfo s(source);
    const QFileInfo c(copy);
    return s.isFile() && c.isFile() && resolved(source).compare(resolved(copy), PathCase) != 0 && s.size() == c.size();
}

} // namespace AddNewROM
