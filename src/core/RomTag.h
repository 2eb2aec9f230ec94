#pragma once

#include "core/RomTagResult.h"
#include "core/RomTagTypes.h"

#include <QByteArray>
#include <QString>

#include <functional>

class RomTagView;

/// The tag line appended after a ROM image, in Windows-1252:
/// marker, company, title, date, info and the image length, each field ended by the
/// section sign (A7), then CR LF.
namespace RomTag
{

/// "ID3TAG" and the section sign.
inline constexpr char Marker[] = "ID3TAG\xA7";
inline constexpr qsizetype MarkerSize = 7;

/// A company field equal to this mark holds a section sign of its own.
inline constexpr char AuthorMarkBytes[] = "Y\xF6\xA7PaL";
QString AuthorMark();

/// The files shorter than this have no tag for the display.
inline constexpr qint64 MinTaggedSize = 2048;
/// The display reads this many bytes, ending one byte before the end of the file.
inline constexpr qint64 WindowSize = 1024;

/// The bytes of a tag line for an image of `romLength` bytes. The fields must be
/// storable (see checkField).
QByteArray buildLine(const QString &company, const QString &title, const QString &date, const QString &info,
                     const QString &romLength);

/// Empty when `text` can stand in a tag field, else a message naming the field and what
/// cannot be stored: a character, or the marker's text at the field's end (which the
/// separator after it would turn into a marker). The writers also accept AuthorMark as company.
QString checkField(const QString &fieldName, const QString &text);

/// Length in bytes rounded to thousands, a half going to the even neighbour.
qint64 thousandsHalfEven(qint64 bytes);

/// Names the system of `path` from its type word (archives) or from `tag.RomTagSize`,
/// falling back to the type word; sets `tag.RomTagFormat` and `tag.RomTagExt`.
void guessSystem(ShownTag &tag, const QString &path);

/// Test seam: runs in each writer after its checks, just before it opens the file
/// (where another program may still delete it). An empty hook removes it.
void setHook(std::function<void(const QString &path)> hook);

} // namespace RomTag

/// Reads the tag of a file's last kilobyte into Program::Shown and shows it on `view`;
/// a file without a readable tag gets the not-available texts and its own size.
void ShowROMTag(const QString &path, RomTagView &view);

/// True when the end of the file holds the tag the display reads (see RomTagPlace):
/// false for a file too short for the display to show one, and for a missing file.
/// Reads only the end of the file.
bool HasROMTag(const QString &path);

// The writers act on the tag the display reads and on nothing else: they never cut
// bytes other than its tag lines, and a write after which the display would not show
// exactly what was written (no tag after a remove) is refused, also where the file
// would be too short for the display to show a tag. A refusal, like any failure,
// leaves the file as it was. They read only the end of the file.

/// Appends a tag line recording the file's current length. Empty company, title or info
/// become " " in the given strings themselves. A line longer than the display reads
/// (RomTagCheck::MaxReadableLine) is refused before anything is written, and a file that
/// is gone is never made again.
RomTagResult AppendROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info);
/// Same, with the fields of Program::Pending.
RomTagResult AppendROMTag(const QString &path);

/// Swaps the tag the display reads, with the tag lines written right before or after
/// it, for a new line, in place. Refused when the display reads no tag or other data
/// follows it. Over-long lines are refused as by AppendROMTag.
RomTagResult ReplaceROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info);
/// Same, with the fields of Program::Pending.
RomTagResult ReplaceROMTag(const QString &path);

/// Replaces the tag the display reads, or appends one when it reads none, on one
/// reading of the file.
RomTagResult SaveROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info);
/// Same, with the fields of Program::Pending.
RomTagResult SaveROMTag(const QString &path);

/// Cuts the file where the tag the display reads begins (with the tag lines written
/// right before or after it), giving back the bare ROM image. Refused, with a message
/// saying so, when the display reads no tag.
RomTagResult RemoveROMTag(const QString &path);
