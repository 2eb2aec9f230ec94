#include "core/OnlineDb.h"

#include "core/Codec.h"
#include "core/FileWrite.h"
#include "core/RegularFile.h"

#include <QFile>

namespace
{

constexpr char16_t FieldEnd = 0x00A7; // the section sign

// One or more ASCII digits from `pos`; -1 when there are none or too many.
int readNumber(QStringView text, qsizetype &pos, int maxDigits)
{
    int value = 0;
    const qsizetype start = pos;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= u'0' && text[pos] <= u'9')
        value = value * 10 + (text[pos++].unicode() - u'0');
    if (pos == start || (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'))
        return -1;
    return value;
}

// "d/m/yyyy" with one or two digits for day and month, as the server writes dates.
QDate dayMonthYear(QStringView text)
{
    qsizetype pos = 0;
    const int day = readNumber(text, pos, 2);
    if (day < 0 || pos >= text.size() || text[pos++] != u'/')
        return QDate();
    const int month = readNumber(text, pos, 2);
    if (month < 0 || pos >= text.size() || text[pos++] != u'/')
        return QDate();
    const qsizetype yearStart = pos;
    const int year = readNumber(text, pos, 4);
    if (year < 0 || pos != text.size() || pos - yearStart != 4)
        return QDate();
    return QDate(year, month, day);
}

// A two-digit year belongs to the century that puts it at most 99 years before today.
QDate inRecentCentury(QDate date, const QDate &today)
{
    while (date.isValid() && date.year() <= today.year() - 100)
        date = date.addYears(100);
    return date;
}

// Upper-cases the field as the comparison demands; plain ASCII needs no copy for it.
bool equalUpper(QStringView field, const QString &upper)
{
    bool ascii = true;
    for (QChar c : field)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii)
        return field.toString().toUpper() == upper;
    if (field.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        char16_t c = field[i].unicode();
        if (c >= u'a' && c <= u'z')
            c -= 0x20;
        if (c != upper[i].unicode())
            return false;
    }
    return true;
}

// The box's text as a number of days: blanks around it, an optional sign, ASCII digits
// and at most one decimal point ('.' or the locale's). A plain toInt stops at a NUL and
// would read "0\0x" as 0. The date of a number with a fraction has a time of day, and
// so has one too large for a date: neither names a day (an invalid date).
std::optional<QDate> daysBefore(const QString &box, const QDate &today, const QLocale &locale)
{
    const QString text = box.trimmed();
    const QString localPoint = locale.decimalPoint();
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    qsizetype point = -1;
    qsizetype digits = 0;
    bool fraction = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            fraction = fraction || (point >= 0 && c != u'0');
            continue;
        }
        const qsizetype width = c == u'.'                                            ? 1
                                : QStringView(text).sliced(i).startsWith(localPoint) ? localPoint.size()
                                                                                     : 0;
        if (point >= 0 || width == 0)
            return std::nullopt;
        point = i;
        i += width - 1;
    }
    if (digits == 0)
        return std::nullopt;
    if (fraction)
        return QDate();
    // Only zeros after the point: a whole number of days.
    const QString whole = text.left(point >= 0 ? point : text.size());
    bool ok = false;
    const qint64 days = whole.toLongLong(&ok);
    if (!ok && whole.size() > start)
        return QDate();
    return today.addDays(-days);
}

OLDBEntry toEntry(const OnlineDb::OLDBEntryView &v)
{
    OLDBEntry e;
    e.System = v.System.toString();
    e.Game = v.Game.toString();
    e.Company = v.Company.toString();
    e.Date = v.Date.toString();
    e.Info = v.Info.toString();
    e.Kind = v.Kind.toString().toUpper();
    e.Author = v.Author.toString();
    return e;
}

} // namespace

namespace OnlineDb
{

bool isSkipped(QStringView line)
{
    return line.isEmpty() || line == u" ";
}

OLDBEntryView splitView(QStringView line)
{
    OLDBEntryView v;
    QStringView *fields[] = {&v.System, &v.Game, &v.Company, &v.Date, &v.Info, &v.Kind, &v.Author};
    qsizetype start = 0;
    for (QStringView *field : fields) {
        const qsizetype sep = line.indexOf(QChar(FieldEnd), start);
        *field = sep < 0 ? line.sliced(start) : line.sliced(start, sep - start);
        if (sep < 0)
            break;
        start = sep + 1;
    }
    return v;
}

OLDBEntry splitEntry(QStringView line)
{
    return toEntry(splitView(line));
}

QList<OLDBEntry> parse(const QByteArray &bytes, const EntryFilter *filter)
{
    const QString text = Codec::decode(bytes);
    const QStringView all(text);
    QList<OLDBEntry> entries;
    qsizetype start = 0;
    const qsizetype n = all.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(start, end - start);
        start = end + (end + 1 < n && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (isSkipped(line))
            continue;
        // Only the lines that pass become entries of their own.
        const OLDBEntryView v = splitView(line);
        if (!filter || filter->passes(v))
            entries.append(toEntry(v));
    }
    return entries;
}

std::optional<QList<OLDBEntry>> readCache(const QString &path, const EntryFilter *filter)
{
    const RegularFile::Read read = RegularFile::readAll(path, MaxCacheBytes);
    if (!read)
        return std::nullopt;
    return parse(read.bytes, filter);
}

bool isUsableDownload(const QByteArray &body)
{
    // An error page or text, or the file saved in another encoding, holds no line that
    // starts with a system code followed by the section sign.
    QString text = Codec::decode(body);
    text.replace(u'\r', u'\n');
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const qsizetype sep = line.indexOf(QChar(FieldEnd));
        if (sep < 0)
            continue;
        const QStringView system = line.first(sep);
        if (system == QLatin1String(ClassicCode) || system == QLatin1String(ColorCode) ||
            system == QLatin1String(AdvanceCode))
            return true;
    }
    return false;
}

QByteArray cacheBytes(const QByteArray &body)
{
    return body + "\r\n";
}

bool writeCache(const QString &path, const QByteArray &body, FileError *reason)
{
    const FileWrite::Outcome written = FileWrite::replace(path, cacheBytes(body));
    if (!written && reason)
        *reason = written.error;
    return written.ok;
}

QDate entryDate(QStringView text, const QLocale &locale, const QDate &today)
{
    const QDate server = dayMonthYear(text);
    if (server.isValid())
        return server;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const QDate local = locale.toDate(text.toString(), format);
    if (!format.contains(QLatin1String("yyyy")))
        return inRecentCentury(local, today);
    return local;
}

EntryFilter::EntryFilter(const Filters &filters, const QDate &today, const QLocale &locale)
    : m_filters(filters), m_game(filters.game.toUpper()), m_company(filters.company.toUpper()),
      m_author(filters.author.toUpper()), m_today(today), m_locale(locale)
{
    if (const auto day = daysBefore(filters.age, today, locale)) {
        m_ageFilter = true;
        m_target = *day;
    }
}

bool EntryFilter::systemPasses(QStringView system) const
{
    return (m_filters.classic && system == QLatin1String(ClassicCode)) ||
           (m_filters.color && system == QLatin1String(ColorCode)) ||
           (m_filters.advance && system == QLatin1String(AdvanceCode));
}

bool EntryFilter::agePasses(QStringView date) const
{
    QDate day = dayMonthYear(date);
    if (!day.isValid()) {
        const QString key = date.toString();
        auto it = m_localeDates.constFind(key);
        if (it == m_localeDates.constEnd())
            it = m_localeDates.insert(key, entryDate(date, m_locale, m_today));
        day = *it;
    }
    return m_target.isValid() && day == m_target;
}

bool EntryFilter::passes(const OLDBEntry &e) const
{
    return passes(OLDBEntryView{e.System, e.Game, e.Company, e.Date, e.Info, e.Kind, e.Author});
}

bool EntryFilter::passes(const OLDBEntryView &e) const
{
    if (!systemPasses(e.System))
        return false;
    if (!m_filters.game.isEmpty() && !equalUpper(e.Game, m_game))
        return false;
    if (!m_filters.company.isEmpty() && !equalUpper(e.Company, m_company))
        return false;
    if (m_ageFilter && !agePasses(e.Date))
        return false;
    if (!m_filters.author.isEmpty() && !equalUpper(e.Author, m_author))
        return false;
    switch (m_filters.kind) {
    case KindFilter::SystemOnly:
        return equalUpper(e.Kind, QStringLiteral("SYSTEM"));
    case KindFilter::UserOnly:
        return equalUpper(e.Kind, QStringLiteral("USER"));
    case KindFilter::All:
        break;
    }
    return true;
}

QList<OLDBEntry> filtered(const QList<OLDBEntry> &entries, const EntryFilter &filter)
{
    QList<OLDBEntry> out;
    for (const OLDBEntry &e : entries) {
        if (filter.passes(e))
            out.append(e);
    }
    return out;
}

QString systemName(const QString &code)
{
    if (code == QLatin1String(ClassicCode))
        return QStringLiteral("GameBoy ");
    if (code == QLatin1String(ColorCode))
        return QStringLiteral("GameBoy Color ");
    if (code == QLatin1String(AdvanceCode))
        return QStringLiteral(" GameBoy Advance");
    return QString();
}

} // namespace OnlineDb
