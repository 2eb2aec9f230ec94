/*
 * Builds every path the program uses from one root, the program folder, which an environment
 * variable can override, and reads a file's display name, type word and ROM type code from the
 * file name alone.
 */
#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace Paths
{

QString programFolder()
{
    const QString home = qEnvironmentVariable("KESTRIX_HOME");
    // Made absolute at once: paths built from it are stored, and read from other folders.
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QCoreApplication::applicationDirPath();
}

QString fromData(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString inProgram(const QString &relative)
{
    QString rel = fromData(relative);
    // Leading slashes are dropped so "/roms" and "roms" both join as <folder>/roms.
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return programFolder() + u'/' + rel;
}

QString libraryFolder()
{
    return inProgram(QStringLiteral("roms"));
}

QString zipTempFolder()
{
    return inProgram(QStringLiteral("ziptemp"));
}

QString langFolder()
{
    return inProgram(QStringLiteral("data/lang"));
}

QString langFile(const QString &code)
{
    return langFolder() + QStringLiteral("/lang_") + code + QStringLiteral(".kxl");
}

void ensureFolders()
{
    QDir().mkpath(libraryFolder());
    QDir().mkpath(zipTempFolder());
}

QString fileName(const QString &path)
{
    // Only the platform's own separators part folders; elsewhere a backslash is part of a name.
#ifdef Q_OS_WIN
    const QString p = fromData(path);
#else
    const QString &p = path;
#endif
    // With no '/' lastIndexOf gives -1, so mid(0) returns the whole path as the name.
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString typeWord(const QString &path)
{
    const QString name = fileName(path);
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return QString();
    const qsizetype next = name.indexOf(u'.', dot + 1);
    // For "game.gba.zip" the word is "gba", so romType gives 1 and not 4; "game." gives an empty
    // word.
    return next < 0 ? name.mid(dot + 1) : name.mid(dot + 1, next - dot - 1);
}

QString displayName(const QString &path)
{
    const QString name = fileName(path);
    const qsizetype dot = name.indexOf(u'.');
    // A name that starts with a dot, such as ".hidden", gives an empty display name.
    return dot < 0 ? name : name.left(dot);
}

int romType(const QString &path)
{
    const QString t = typeWord(path).toLower();
    if (t == u"gba" || t == u"agb")
        return 1;
    if (t == u"gb")
        return 2;
    if (t == u"gbc" || t == u"cgb")
        return 3;
    if (t == u"zip")
        return 4;
    return 0;
}

} // namespace Paths
