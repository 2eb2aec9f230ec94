#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class QFile;

/// Which tag the end of a file shows, where its line starts and where a writer cuts
/// to take it away. The display, the presence test and every writer read a file
/// through this one answer, so they never act on different tags.
namespace RomTagPlace
{

/// The fields of a tag as the display reads them, in Windows-1252.
struct Fields {
    QByteArray company;
    QByteArray title;
    QByteArray date;
    QByteArray info;
    QByteArray lengthText;
    qint64 romLength = 0;
};

/// The longest line, marker to line end, that the display still reads back.
inline constexpr qint64 Reach = 1025;

/// The display's reading of the text after a marker (up to the next marker or the end
/// of its window): the author mark's reading when the text begins with the mark, else
/// (or when that reading makes no sense) the plain one; the length must be digits
/// small enough to be a size. Without `fallback`, the mark's reading only, as other
/// programs read it.
std::optional<Fields> readFields(QByteArrayView text, bool fallback = true);

/// The end of a file, read back from its last byte as far as a question needs.
struct Tail {
    qint64 length = 0; ///< the file's length
    qint64 base = 0;   ///< where `bytes` starts in the file
    QByteArray bytes;  ///< the file from `base` to its end
};

struct Place {
    qint64 at = -1;  ///< the marker of the tag the display reads, or -1
    qint64 cut = -1; ///< where its tag lines begin, or -1 when other bytes follow it
    Fields fields;   ///< its fields; the length text is that of the first tag line cut
    bool found() const { return at >= 0; }
};

/// Reads the display's window of `tail`: the first marker of the 1024 bytes ending one
/// byte before the end, when what follows it reads as a tag. `tail` must reach back to
/// the window's start (or to the file's start). A file shorter than RomTag::MinTaggedSize
/// has no tag, whatever it holds. The cut is found when only whole tag lines and line
/// ends follow the tag's own line; the whole tag lines right before it are not looked
/// for (see locate).
Place placeIn(QByteArrayView tail, qint64 base, qint64 length);

/// Reads as much of the end of an open file as is needed into `tail` and answers for it:
/// the window, then the whole tag lines written right before the tag (each within the
/// display's reach of the next), which go with it. False when the file cannot be read.
bool locate(QFile &file, Tail &tail, Place &place);

/// Makes `tail` reach back to `from` (or the file's start). False when the file cannot be read.
bool reachBack(QFile &file, Tail &tail, qint64 from);

/// What the display would read once the file is cut at `cut` and `line` written there.
/// `tail` must reach back a display window before `cut`.
Place after(const Tail &tail, qint64 cut, const QByteArray &line);

} // namespace RomTagPlace
