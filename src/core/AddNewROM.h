#pragma once

#include <QString>

/// The file steps of the add-ROMs assistant: copying a ROM into the library
/// and deciding which source files may go afterwards.
namespace AddNewROM
{

/// The pattern of the files a folder import takes.
inline constexpr char FolderPattern[] = "*.gba;*.gbc;*.gb;*.agb;*.cgb;*.zip;*.bin";

struct CopyResult {
    bool ok = false;
    QString target; ///< the copy's full path
    QString error;  ///< why it failed, in the user's words
};

/// Copies `source` to the library as `fileName`, replacing a file of that
/// name. The bytes go to a temporary file in the library that is renamed into
/// place, so a failed copy never leaves half a file; the copy is made
/// writable. The source itself is never changed.
CopyResult CopyToLibrary(const QString &source, const QString &fileName);

/// Whether a source may go after its copy, and why not.
enum class DeleteCheck {
    Ok,
    SourceGone,  ///< the source no longer exists
    CopyGone,    ///< its copy no longer exists
    SameFile,    ///< source and copy are one file: deleting one deletes both
    SizeDiffers, ///< the two no longer hold the same number of bytes
};
DeleteCheck checkDelete(const QString &source, const QString &copy);

/// True when a source may be deleted after its copy: both still exist as
/// files, are not the same file, and have the same size.
bool mayDeleteSource(const QString &source, const QString &copy);

} // namespace AddNewROM
