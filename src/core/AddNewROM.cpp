/*
 * Copies a ROM file into the library folder and decides afterwards whether its source may be
 * removed. Each check returns its reason early, so the order of the checks decides which failure
 * the user sees.
 */
#include "core/AddNewROM.h"

#include "core/FailureText.h"
#include "core/FileIdentity.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AddNewROM
{

namespace
{

CopyResult failed(const QString &target, const QString &error)
{
    return {false, target, error};
}

} // namespace

CopyResult CopyToLibrary(const QString &source, const QString &fileName)
{
    const QString library = Paths::libraryFolder();
    // The target path is built before any check so every failure still reports where the copy
    // would have gone.
    const QString target = library + u'/' + fileName;
    // Only '/' separates folders here; a backslash is part of a name.
    if (fileName.isEmpty() || fileName == u"." || fileName == u".." || fileName.contains(u'/'))
        return failed(target, LangText("Assistant", "badname"));
    if (!QFileInfo(source).isFile())
        return failed(target, LangText("Assistant", "nosource"));
    // Refuses when source and target are one file, such as a ROM picked from inside the library
    // itself.
    if (FileIdentity::sameFile(source, target))
        return failed(target, LangText("Assistant", "owncopy"));
    QDir().mkpath(library);

    const FileWrite::Outcome written = FileWrite::copyFile(source, target);
    if (!written)
        return failed(target, FailureText::reason(written.error));
    // A read-only source (a CD, a locked folder) must still give a copy the program can tag.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    return {true, target, QString()};
}

DeleteCheck checkDelete(const QString &source, const QString &copy)
{
    const QFileInfo s(source);
    const QFileInfo c(copy);
    if (!s.isFile())
        return DeleteCheck::SourceGone;
    if (!c.isFile())
        return DeleteCheck::CopyGone;
    if (FileIdentity::sameFile(source, copy))
        return DeleteCheck::SameFile;
    // Checks run in order, so a source and copy that are both missing report SourceGone; only
    // sizes are compared, not contents.
    return s.size() == c.size() ? DeleteCheck::Ok : DeleteCheck::SizeDiffers;
}

bool mayDeleteSource(const QString &source, const QString &copy)
{
    return checkDelete(source, copy) == DeleteCheck::Ok;
}

} // namespace AddNewROM
