#include "core/RomTagPlace.h"

#include "core/RomTag.h"

#include <QFile>
#include <QList>

#include <limits>

namespace
{

using RomTagPlace::Fields;
using RomTagPlace::Reach;

constexpr char TagFieldEnd = '\xA7';
constexpr qsizetype AuthorMarkBytesSize = 6;

QByteArrayView marker()
{
    return QByteArrayView(RomTag::Marker, RomTag::MarkerSize);
}

bool startsWithAuthorMark(QByteArrayView text)
{
    return text.startsWith(QByteArrayView(RomTag::AuthorMarkBytes, AuthorMarkBytesSize));
}

bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Digits only, and a size the display can show in thousands.
std::optional<qint64> parseLength(QByteArrayView text)
{
    if (!isDigits(text) || text.size() > 18)
        return std::nullopt;
    const qint64 value = text.toLongLong();
    if (RomTag::thousandsHalfEven(value) > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

struct Reading {
    Fields fields;
    qsizetype lengthEnd = 0; // just past the length field in the text
    bool closed = false;     // a section sign ends the length field
};

// Splits the text after a marker at the section sign; a company equal to the
// author mark holds a section sign itself, which moves every later field by one.
std::optional<Reading> split(QByteArrayView text, bool authored)
{
    const qsizetype lengthIndex = authored ? 5 : 4;
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    bool closed = false;
    while (pieces.size() <= lengthIndex) {
        const qsizetype sep = text.indexOf(TagFieldEnd, start);
        closed = sep >= 0;
        if (!closed) {
            pieces.append(text.sliced(start));
            start = text.size();
            break;
        }
        pieces.append(text.sliced(start, sep - start));
        start = sep + 1;
    }
    if (pieces.size() <= lengthIndex)
        return std::nullopt;
    const auto length = parseLength(pieces[lengthIndex]);
    if (!length)
        return std::nullopt;
    Reading r;
    Fields &f = r.fields;
    f.company = authored ? QByteArray(RomTag::AuthorMarkBytes, AuthorMarkBytesSize) : pieces[0].toByteArray();
    const int shift = authored ? 1 : 0;
    f.title = pieces[1 + shift].toByteArray();
    f.date = pieces[2 + shift].toByteArray();
    f.info = pieces[3 + shift].toByteArray();
    f.lengthText = pieces[lengthIndex].toByteArray();
    f.romLength = *length;
    r.lengthEnd = start;
    r.closed = closed;
    return r;
}

// A company that merely begins like the author mark was written by other programs:
// when the mark's reading makes no sense, the plain one still shows the tag.
std::optional<Reading> read(QByteArrayView text, bool fallback)
{
    if (!startsWithAuthorMark(text))
        return split(text, false);
    auto r = split(text, true);
    if (!r && fallback)
        r = split(text, false);
    return r;
}

// The length field is closed and only line ends follow it.
bool whole(QByteArrayView text, const Reading &r)
{
    if (!r.closed)
        return false;
    for (char c : text.sliced(r.lengthEnd)) {
        if (c != '\r' && c != '\n')
            return false;
    }
    return true;
}

bool sameFields(const Fields &a, const Fields &b)
{
    return a.company == b.company && a.title == b.title && a.date == b.date && a.info == b.info;
}

// True when `rest` (from the shown marker to the end of the file) is the shown line
// and then nothing but line ends and whole tag lines.
bool onlyTagLines(QByteArrayView rest, const Fields &shown)
{
    bool first = true;
    while (!rest.isEmpty()) {
        if (!rest.startsWith(marker()))
            return false;
        QByteArrayView text = rest.sliced(RomTag::MarkerSize);
        const qsizetype next = text.indexOf(marker());
        if (next >= 0)
            text = text.first(next);
        const auto r = read(text, true);
        if (!r || !whole(text, *r) || (first && !sameFields(r->fields, shown)))
            return false;
        first = false;
        rest = rest.sliced(RomTag::MarkerSize + text.size());
    }
    return true;
}

// The start of a whole tag line that ends at `cut`, or -1.
qint64 lineBefore(const RomTagPlace::Tail &tail, qint64 cut, Fields &fields)
{
    const qint64 from = qMax(tail.base, cut - Reach);
    const QByteArrayView span = QByteArrayView(tail.bytes).sliced(from - tail.base, cut - from);
    const qsizetype at = span.lastIndexOf(marker());
    if (at < 0)
        return -1;
    const QByteArrayView text = span.sliced(at + RomTag::MarkerSize);
    const auto r = read(text, true);
    if (!r || !whole(text, *r))
        return -1;
    fields = r->fields;
    return from + at;
}

} // namespace

namespace RomTagPlace
{

std::optional<Fields> readFields(QByteArrayView text, bool fallback)
{
    const auto r = read(text, fallback);
    if (!r)
        return std::nullopt;
    return r->fields;
}

Place placeIn(QByteArrayView tail, qint64 base, qint64 length)
{
    Place p;
    // The display shows no tag in a file this short, so nothing acts on one there.
    if (length < RomTag::MinTaggedSize)
        return p;
    // The window ends one byte before the end of the file.
    const qint64 start = qMax<qint64>(0, length - Reach);
    const qint64 end = length - 1;
    Q_ASSERT(base <= start && base + tail.size() == length);
    if (end - start < RomTag::MarkerSize)
        return p;
    const QByteArrayView window = tail.sliced(start - base, end - start);
    const qsizetype at = window.indexOf(marker());
    if (at < 0)
        return p;
    QByteArrayView text = window.sliced(at + RomTag::MarkerSize);
    const qsizetype next = text.indexOf(marker());
    if (next >= 0)
        text = text.first(next);
    const auto fields = readFields(text);
    if (!fields)
        return p;
    p.at = start + at;
    p.fields = *fields;
    if (onlyTagLines(tail.sliced(p.at - base), p.fields))
        p.cut = p.at;
    return p;
}

bool reachBack(QFile &file, Tail &tail, qint64 from)
{
    from = qMax<qint64>(0, from);
    if (from >= tail.base)
        return true;
    if (!file.seek(from))
        return false;
    const QByteArray more = file.read(tail.base - from);
    if (more.size() != tail.base - from)
        return false;
    tail.bytes.prepend(more);
    tail.base = from;
    return true;
}

bool locate(QFile &file, Tail &tail, Place &place)
{
    tail = Tail();
    tail.length = file.size();
    tail.base = tail.length;
    // One read reaches as far back as a writer usually needs: the window, and a window
    // before the tag for the lines before it and for what shows once it is cut.
    if (!reachBack(file, tail, tail.length - 2 * Reach))
        return false;
    place = placeIn(tail.bytes, tail.base, tail.length);
    // Tag lines written one after another before it go with it: left behind, the
    // last of them would show once the tag is gone.
    while (place.cut > 0) {
        if (!reachBack(file, tail, place.cut - Reach))
            return false;
        Fields earlier;
        const qint64 prev = lineBefore(tail, place.cut, earlier);
        if (prev < 0)
            break;
        place.cut = prev;
        place.fields.lengthText = earlier.lengthText;
        place.fields.romLength = earlier.romLength;
    }
    return true;
}

Place after(const Tail &tail, qint64 cut, const QByteArray &line)
{
    const QByteArray bytes = tail.bytes.left(cut - tail.base) + line;
    return placeIn(bytes, tail.base, cut + line.size());
}

} // namespace RomTagPlace
