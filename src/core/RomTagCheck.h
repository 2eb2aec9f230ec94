#pragma once

#include "core/RomTagTypes.h"

#include <QChar>
#include <QString>

/// Why a tag cannot be written as the user gave it; checked before any file is touched.
struct RomTagRefusal {
    enum Reason {
        None,
        Unstorable,   ///< a field holds a character the line cannot carry
        EndsInMarker, ///< a field ends in the marker text: with its field end it would start another tag
        TooLong,      ///< the line would be too long for the display to find it again
    };
    enum Field { NoField, Title, Company, Date, Info };

    Reason reason = None;
    Field field = NoField;   ///< with Unstorable and EndsInMarker
    QChar character;         ///< with Unstorable
    qsizetype lineBytes = 0; ///< with TooLong: the line's size, marker to line end

    explicit operator bool() const { return reason != None; }
};

namespace RomTagCheck
{

/// The longest line, marker to line end, that the display still reads back.
inline constexpr qsizetype MaxReadableLine = 1025;

/// The marker without its field end ("ID3TAG"): a field ending in it would
/// complete a second marker in the line.
QString markerText();

/// The size of the line the writers make from these fields for an image of
/// `romLength` bytes (empty company, title and info count as one blank).
qsizetype lineSize(const PendingTag &tag, qint64 romLength);

/// The first reason the tag cannot be stored as given: a field (in the order company,
/// title, date, info) with a section sign (the author mark aside) or a character outside
/// the code page, or ending in the marker text, else a line longer than MaxReadableLine. `romLength` is the file's
/// size, an upper bound of the length a replace keeps.
RomTagRefusal check(const PendingTag &tag, qint64 romLength);

} // namespace RomTagCheck
