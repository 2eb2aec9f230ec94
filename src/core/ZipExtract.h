#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Unpacking a library archive into its own folder under ziptemp, for the ZIP
/// browser. Only plain files at the archive's top level are written; nothing
/// an entry name says can place a file outside that folder.
namespace ZipExtract
{

/// An archive never unpacks to more than this.
inline constexpr qint64 MaxTotalBytes = qint64(1) << 30;

/// The folder used when an archive's name gives none (".zip", "..zip").
inline constexpr char FallbackFolder[] = "_archive";

/// What an entry name asks for.
enum class NameKind {
    TopLevelFile, ///< a plain name: written and listed
    Nested,       ///< a file inside a folder of the archive: not written
    Directory,    ///< a folder entry: not written
    Unsafe,       ///< absolute, "..", ".", a drive: would reach outside the folder; never written
    BadName,      ///< a name this system cannot hold; never written
    ControlChars, ///< a name with control characters (tab, line end, ...); never written
};

/// Classifies an entry name as the archive stores it ("/" and "\\" separate folders).
NameKind classifyName(const QString &name);

/// The extraction folder name of an archive file name: the name up to its
/// first dot; FallbackFolder when that is empty or is not a plain name.
QString folderName(const QString &archiveFileName);

/// ziptemp/<folderName>.
QString extractionFolder(const QString &archiveFileName);

/// Removes an extraction folder and everything in it, never following a link
/// out of it. Refuses (false) any path that is not directly inside ziptemp; a
/// missing folder is fine.
bool removeFolder(const QString &folder);

/// Limits checked before anything is written; tests make them small.
struct Limits {
    qint64 maxTotal = MaxTotalBytes;
    qint64 freeBytes = -1; ///< -1: ask the disk of the folder
    qint64 blockSize = -1; ///< -1: the disk's; every file takes whole blocks, at least one
};

/// An entry that was left out, and why.
struct Skipped {
    enum Reason {
        Unsafe,       ///< its name could reach outside the folder
        BadName,      ///< its name is no file name this system can hold
        ControlChars, ///< its name holds control characters
        NotAFile,     ///< a link, device or folder by its stored type
        Duplicate,    ///< a name already written, letter case aside
        Unreadable,   ///< damaged, encrypted, or bigger than it says
        Unwritable,   ///< the disk refused the name
    };
    QString name;
    Reason reason;
};

struct Result {
    enum Code {
        Ok,
        NoEntries,   ///< not a readable archive, empty, or no file at its top level
        TooLarge,    ///< would unpack to more than Limits::maxTotal
        NoSpace,     ///< would unpack to more than the free space
        WriteFailed, ///< the folder or a file could not be written
    };
    Code code = Ok;
    QStringList files; ///< names written into the folder, in archive order
    QList<Skipped> skipped;
    qint64 bytes = 0; ///< unpacked size of the files written (or of those that would be)
    QString detail;   ///< the archive library's own words, or the disk's reason in the user's, on a failure
};

/// Creates `folder` (and ziptemp) or empties it, then writes every top-level
/// file of the archive into it, streaming each in blocks, every write checked and
/// nothing synced (the folder is temporary). The free space is counted in whole
/// blocks, at least one per file. Entries that are
/// unsafe, not plain files, repeated, unreadable or unwritable are skipped. On a failure other than
/// Ok the folder is left empty. `folder` must be an extraction folder.
Result extract(const QString &archivePath, const QString &folder, const Limits &limits = {});

} // namespace ZipExtract
