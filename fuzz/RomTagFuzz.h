#pragma once

// What the ROM.TAG targets share: the line's bytes, a plain rounding, a plain
// reading of the display's window and the display's labels and boxes,
// remembered instead of shown.

#include "RecordingView.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <limits>
#include <optional>

namespace TagBytes
{
inline const QByteArray Marker("ID3TAG\xA7", 7);
inline const QByteArray Author("Y\xF6\xA7PaL", 6);
inline constexpr char Sign = '\xA7';

/// Bytes to thousands, a half going to the even neighbour.
inline qint64 halfEven(qint64 n)
{
    const qint64 kb = n / 1000, rest = n % 1000;
    return rest > 500 || (rest == 500 && kb % 2 == 1) ? kb + 1 : kb;
}

/// The fields of a tag, read plainly.
struct Reading {
    QByteArray company, title, date, info, digits;
    bool closed = false; ///< a sign ends the length
    QByteArray rest;     ///< what follows the length's sign
};

/// The text after a marker split at the sign, the author mark's own sign skipped when
/// `shift` is 1; the length must be digits of a size the display can show.
inline std::optional<Reading> readAs(const QByteArray &text, int shift)
{
    const QList<QByteArray> pieces = text.split(Sign);
    if (pieces.size() < 5 + shift)
        return std::nullopt;
    const QByteArray digits = pieces[4 + shift];
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (halfEven(digits.toLongLong()) > std::numeric_limits<qint32>::max())
        return std::nullopt;
    Reading r;
    r.company = shift ? Author : pieces[0];
    r.title = pieces[1 + shift];
    r.date = pieces[2 + shift];
    r.info = pieces[3 + shift];
    r.digits = digits;
    r.closed = pieces.size() > 5 + shift;
    if (r.closed)
        r.rest = pieces.mid(5 + shift).join(Sign);
    return r;
}

/// The mark's reading first when the text begins with it, else or then the plain one.
inline std::optional<Reading> readTag(const QByteArray &text)
{
    if (text.startsWith(Author)) {
        if (auto r = readAs(text, 1))
            return r;
    }
    return readAs(text, 0);
}

/// The text after the marker at `at`, up to the next marker or `end`.
inline QByteArray textAfter(const QByteArray &file, qsizetype at, qsizetype end)
{
    QByteArray text = file.mid(at + Marker.size(), end - at - Marker.size());
    const qsizetype next = text.indexOf(Marker);
    if (next >= 0)
        text.truncate(next);
    return text;
}

/// The tag of the display's window (the 1024 bytes ending one byte before the end):
/// where its marker is (or -1) and its fields. A file under 2048 bytes has none.
struct WindowTag {
    qsizetype at = -1;
    Reading fields;
};

inline WindowTag windowTag(const QByteArray &file)
{
    WindowTag w;
    const qsizetype size = file.size();
    if (size < 2048)
        return w;
    const qsizetype start = qMax<qsizetype>(0, size - 1025);
    const qsizetype end = qMax<qsizetype>(start, size - 1);
    const qsizetype at = file.left(end).indexOf(Marker, start);
    if (at < 0)
        return w;
    const auto r = readTag(textAfter(file, at, end));
    if (!r)
        return w;
    w.at = at;
    w.fields = *r;
    return w;
}
} // namespace TagBytes
