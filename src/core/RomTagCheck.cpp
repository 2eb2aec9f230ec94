/*
 * Checks a pending tag before any file is touched: the first field fault, in the order company,
 * title, date, info, wins, and only when all fields pass is the line's size compared with
 * MaxReadableLine. lineSize counts bytes the way the writers build the line, so both agree on what
 * is too long.
 */
#include "core/RomTagCheck.h"

#include "core/Codec.h"
#include "core/RomTag.h"

namespace
{

// Writers store an empty company, title or info as one blank, so sizing counts it the same way;
// the date is not padded.
QString stored(const QString &field)
{
    return field.isEmpty() ? QStringLiteral(" ") : field;
}

QChar firstUnstorable(const QString &text)
{
    for (QChar c : text) {
        // The section sign ends a field.
        if (c == QChar(0x00A7) || !Codec::canEncode(c))
            return c;
    }
    return QChar();
}

} // namespace

namespace RomTagCheck
{

QString markerText()
{
    return QString::fromLatin1(RomTag::Marker, RomTag::MarkerSize - 1);
}

qsizetype lineSize(const PendingTag &tag, qint64 romLength)
{
    // Every character is one byte in the code page.
    const qsizetype fields = stored(tag.TagCompany).size() + stored(tag.TagTitle).size() + tag.TagDate.size() +
                             stored(tag.TagInfo).size() + QString::number(romLength).size();
    return RomTag::MarkerSize + fields + 5 + 2; // five field ends, CR LF
}

RomTagRefusal check(const PendingTag &tag, qint64 romLength)
{
    const std::pair<RomTagRefusal::Field, const QString *> fields[] = {{RomTagRefusal::Company, &tag.TagCompany},
                                                                       {RomTagRefusal::Title, &tag.TagTitle},
                                                                       {RomTagRefusal::Date, &tag.TagDate},
                                                                       {RomTagRefusal::Info, &tag.TagInfo}};
    RomTagRefusal r;
    for (const auto &[field, text] : fields) {
        // The readers know this one company with a section sign in it.
        if (field == RomTagRefusal::Company && *text == RomTag::AuthorMark())
            continue;
        const QChar bad = firstUnstorable(*text);
        if (!bad.isNull()) {
            r.reason = RomTagRefusal::Unstorable;
            r.field = field;
            r.character = bad;
            return r;
        }
        // Tested after the character scan, so a field with both faults reports the character.
        if (text->endsWith(markerText())) {
            r.reason = RomTagRefusal::EndsInMarker;
            r.field = field;
            return r;
        }
    }
    const qsizetype size = lineSize(tag, romLength);
    if (size > MaxReadableLine) {
        r.reason = RomTagRefusal::TooLong;
        r.lineBytes = size;
    }
    return r;
}

} // namespace RomTagCheck
