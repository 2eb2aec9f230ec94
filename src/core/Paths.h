#pragma once

#include <QString>

/// Folders and file names of the program folder.
namespace Paths
{

/// The program folder, always absolute: KESTRIX_HOME when set (a relative one is
/// taken from the current folder), else the executable's folder.
QString programFolder();

/// A path under the program folder; backslashes from data become '/'.
QString inProgram(const QString &relative);

/// The library folder "roms".
QString libraryFolder();

/// The ZIP extraction folder "ziptemp".
QString zipTempFolder();

/// The folder of the language files, "data/lang".
QString langFolder();

/// The language file of a code ("esp", "cat", "eng").
QString langFile(const QString &code);

/// Creates roms/ and ziptemp/ when they are missing.
void ensureFolders();

/// Turns the backslashes of a path read from data into '/'.
QString fromData(const QString &path);

/// The file name part of a path read from the file system: after its last '/'
/// (a backslash is an ordinary character of a name, except on Windows).
QString fileName(const QString &path);

/// The type word of a file name: after its first dot up to the next dot or the end.
/// Taken from the name only, never from the folders before it.
QString typeWord(const QString &path);

/// The display name of a file name: the text before its first dot.
QString displayName(const QString &path);

/// ROM type code of a file: 1 GBA (gba, agb), 2 GB (gb), 3 GBC (gbc, cgb),
/// 4 ZIP (zip), 0 anything else. Compared without regard to case.
int romType(const QString &path);

} // namespace Paths
