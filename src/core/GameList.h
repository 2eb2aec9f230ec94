#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

/// The rules of the main window's game list that need no window: rows,
/// counters, the emulator list file and the paging of the visible list.
namespace GameList
{

/// Type icons, in the order of the image list (keys "gba", "gb", "gbc", "zip").
enum Icon { NoIcon = 0, IconGba = 1, IconGb = 2, IconGbc = 3, IconZip = 4 };

/// Height of one row of the visible list. A page is the height of the clip
/// box the list pages in, whoever asks: the paging and the jump alike.
constexpr int RowHeight = 33;

/// The file pattern of the library's file lists.
QString pattern();

/// One visible row: its text, its icon and the file it stands for.
struct Row {
    QString text;
    int icon = NoIcon;
    QString file;
};

/// The row of one library file (a name, no folder). `folder` is asked for the
/// file's size only when the type word is "bin".
Row row(const QString &fileName, const QString &folder);

/// A row's text alone: the name before its first dot, cut to 30 characters.
QString rowText(const QString &fileName);

/// Icon of a type word (any letter case); a "bin" word goes by `size`.
int iconFor(const QString &typeWord, qint64 size);

/// The key of an icon in the image list ("gba", ...), empty for NoIcon.
QString iconKey(int icon);

/// The file count as shown: four digits with leading zeros, "+9999" above 9999.
QString countText(qsizetype count);

/// True when the count no longer fits and is shown in yellow.
bool countOverflows(qsizetype count);

/// The position counter "#3/120"; nothing selected in an empty list is "#0/0".
QString positionText(int index, qsizetype count);

/// A ZIP archive's size in MB as the panel shows it: at most four characters
/// of the number, the locale's decimal sign, then "MB" ("3.29MB", "10MB").
QString zipSizeText(qint64 bytes, const QLocale &locale = QLocale());

/// The emulator path from the first line of the emulator list file:
/// program folder + "emuladores" + its second "#" field. A line without "#"
/// is kept as read; when the file could not be read, `previous` stays.
QString emulatorPathFromLine(const QString &firstLine);

/// Reads the emulator list file "emuladores/emus.dat" of the program folder.
/// Returns `previous` when the file cannot be read.
QString readEmulatorPath(const QString &previous);

/// New top of the visible list after a page up, or `top` when already at the first page.
int pageUp(int top, int clipHeight);

/// New top after a page down, or `top` when the last page is shown.
int pageDown(int top, int listHeight, int clipHeight);

} // namespace GameList
