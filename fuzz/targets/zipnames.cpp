// ZIP entry names: a name that a plain path resolution on this system sends outside
// its folder (absolute, a ".." part between "/" or "\", a NUL; on Windows also a
// drive letter and parts that trailing dots and blanks turn into "..") is never
// written; a name holding a backslash is never a top-level file; a name the check
// accepts, joined to a folder, names a direct child of it (a nested or folder name:
// something under it) with nothing for path cleaning to change; an archive's folder
// name is a direct child of ziptemp; a name as a list or message shows it holds no
// control character (C0, DEL, C1) and no bidirectional control, and keeps every other
// character in its order.
//
// Input: the name's bytes, read as UTF-8 (as entry names are) and as Windows-1252.

#include "FuzzSupport.h"

#include "core/Codec.h"
#include "core/Paths.h"
#include "core/ShownName.h"
#include "core/ZipExtract.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace
{

using ZipExtract::NameKind;

const QString Folder = QStringLiteral("/kestrix/ziptemp/game");

// A part that a file system may read as the parent: "..", and on Windows dots and
// blanks that become ".." once trailing dots and blanks are dropped.
bool parentLike(const QString &part)
{
#ifdef Q_OS_WIN
    static const QRegularExpression dotsAndBlanks(QStringLiteral("^\\.\\.[. ]*$"));
    return dotsAndBlanks.match(part).hasMatch();
#else
    return part == u"..";
#endif
}

// Why a plain resolution of the name leaves the folder, or empty when it stays inside.
QString escapes(const QString &name)
{
    if (name.contains(QChar(0)))
        return QStringLiteral("NUL");
    if (name.startsWith(u'/') || name.startsWith(u'\\'))
        return QStringLiteral("absolute");
#ifdef Q_OS_WIN
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return QStringLiteral("drive letter");
#endif
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    for (const QString &part : name.split(separators)) {
        if (parentLike(part))
            return QStringLiteral("parent");
    }
    return QString();
}

// Written out here, not taken from the code under test.
bool mustNotShow(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 0x1F || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The shown name with its escapes taken out again: the name without the characters that must not show.
QString unescaped(const QString &shown)
{
    static const QRegularExpression escapes(QStringLiteral("\\\\(t|n|r|x[0-9A-F]{2}|u[0-9A-F]{4})"));
    QString out = shown;
    return out.remove(escapes);
}

bool neverWritten(NameKind kind)
{
    return kind == NameKind::Unsafe || kind == NameKind::BadName || kind == NameKind::ControlChars;
}

QString kindText(NameKind kind)
{
    switch (kind) {
    case NameKind::TopLevelFile:
        return QStringLiteral("top-level file");
    case NameKind::Nested:
        return QStringLiteral("nested");
    case NameKind::Directory:
        return QStringLiteral("directory");
    case NameKind::BadName:
        return QStringLiteral("bad name");
    case NameKind::ControlChars:
        return QStringLiteral("control characters");
    case NameKind::Unsafe:
        break;
    }
    return QStringLiteral("unsafe");
}

void checkName(const QString &name, const QString &context)
{
    const NameKind kind = ZipExtract::classifyName(name);
    const QString reason = escapes(name);
    const QString shown = context + QStringLiteral("\nname [%1] classified %2").arg(name, kindText(kind));
    FUZZ_CHECK(reason.isEmpty() || neverWritten(kind), shown + QStringLiteral(", but it escapes: ") + reason);
    FUZZ_CHECK(!name.contains(u'\\') || kind != NameKind::TopLevelFile, shown + QStringLiteral(", a backslash"));
    const QString printable = ShownName::escaped(name);
    FUZZ_CHECK(std::none_of(printable.begin(), printable.end(), mustNotShow),
               shown + QStringLiteral(", shown with a control character: ") + printable);
    QString kept = name;
    kept.removeIf(mustNotShow);
    // A name holding a backslash can itself look like an escape: only names without one are checked.
    FUZZ_CHECK(name.contains(u'\\') || unescaped(printable) == kept, shown + QStringLiteral(", shown as ") + printable);
    if (neverWritten(kind))
        return;

    const QString joined = Folder + u'/' + name;
    const QString path = kind == NameKind::Directory ? joined.chopped(1) : joined;
    FUZZ_CHECK(QDir::cleanPath(path) == path, shown + QStringLiteral("\ncleaned to ") + QDir::cleanPath(path));
    FUZZ_CHECK(QDir::cleanPath(path).startsWith(Folder + u'/'), shown);
    if (kind == NameKind::TopLevelFile) {
        const QFileInfo info(path);
        FUZZ_CHECK(!name.contains(u'/') && info.absolutePath() == Folder && info.fileName() == name, shown);
    }
}

void checkFolderName(const QString &archiveName, const QString &context)
{
    const QString folder = ZipExtract::folderName(archiveName);
    const QString shown = context + QStringLiteral("\narchive [%1] folder [%2]").arg(archiveName, folder);
    FUZZ_CHECK(ZipExtract::classifyName(folder) == NameKind::TopLevelFile && escapes(folder).isEmpty(), shown);
    FUZZ_CHECK(folder == archiveName.section(u'.', 0, 0) || folder == QLatin1String(ZipExtract::FallbackFolder), shown);
    const QString path = ZipExtract::extractionFolder(archiveName);
    FUZZ_CHECK(path == Paths::zipTempFolder() + u'/' + folder && QDir::cleanPath(path) == path, shown);
    FUZZ_CHECK(QFileInfo(path).absolutePath() == Paths::zipTempFolder(), shown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = Fuzz::bytes(data, size);
    const QString context = QStringLiteral("input ") + Fuzz::escaped(in);
    for (const QString &name : {QString::fromUtf8(in), Codec::decode(in)}) {
        checkName(name, context);
        checkFolderName(name, context);
    }
    return 0;
}
