// Online database lines and filters: the entries are the file's lines (CR LF,
// lone CR and lone LF end one; "" and " " hold none) split at the section sign,
// seven fields each, missing ones empty; a filtered parse keeps exactly what
// `filtered` keeps of the full one, and that is what a plain reading of the six
// filters keeps; the cache holds the download and CR LF and lists the same.
//
// Input: a first line "<flags><game>\t<company>\t<age>\t<author>" (the texts in
// UTF-8; flags: bits 0-2 the ticked systems, bits 3-4 the kind option, bits
// 5-6 the locale), then the file's bytes.

#include "FuzzSupport.h"

#include "core/Codec.h"
#include "core/OnlineDb.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace
{

using OnlineDb::Filters;
using OnlineDb::KindFilter;

const QDate Today(2024, 3, 15);
constexpr QChar Section(0x00A7);

struct Case {
    Filters filters;
    QLocale locale;
    QByteArray file;
};

Case readCase(const QByteArray &in)
{
    Case c;
    const qsizetype end = in.indexOf('\n');
    if (end < 0) {
        c.file = in;
        return c;
    }
    const QByteArray head = in.left(end);
    c.file = in.mid(end + 1);
    const int flags = head.isEmpty() ? 0x07 : static_cast<unsigned char>(head[0]);
    c.filters.classic = flags & 0x01;
    c.filters.color = flags & 0x02;
    c.filters.advance = flags & 0x04;
    c.filters.kind = static_cast<KindFilter>(((flags >> 3) & 0x03) % 3);
    static const QLocale locales[] = {QLocale::c(), QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("es_ES")),
                                      QLocale(QStringLiteral("de_DE"))};
    c.locale = locales[(flags >> 5) & 0x03];
    const QStringList texts = QString::fromUtf8(head.mid(1)).split(u'\t');
    QString *targets[] = {&c.filters.game, &c.filters.company, &c.filters.age, &c.filters.author};
    for (qsizetype i = 0; i < 4 && i < texts.size(); ++i)
        *targets[i] = texts[i];
    return c;
}

QString describe(const Case &c)
{
    const Filters &f = c.filters;
    return QStringLiteral("systems %1%2%3, kind %4, locale %5, game \"%6\", company \"%7\", age \"%8\", author "
                          "\"%9\", file\n")
               .arg(int(f.classic))
               .arg(int(f.color))
               .arg(int(f.advance))
               .arg(int(f.kind))
               .arg(c.locale.name(), f.game, f.company, f.age, f.author) +
           Fuzz::escaped(c.file.left(600));
}

QList<OLDBEntry> plainParse(const QByteArray &bytes)
{
    QList<OLDBEntry> out;
    for (const QString &line : Fuzz::plainLines(Codec::decode(bytes))) {
        if (line.isEmpty() || line == u" ")
            continue;
        QStringList f = line.split(Section);
        while (f.size() < 7)
            f.append(QString());
        out.append({f[0], f[1], f[2], f[3], f[4], f[5].toUpper(), f[6]});
    }
    return out;
}

bool digitsOnly(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// "d/m/yyyy" with one or two digits for day and month.
QDate serverDate(const QString &text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return QDate();
    for (const QString &p : parts) {
        if (!digitsOnly(p))
            return QDate();
    }
    return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

QDate localeDate(const QString &text, const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate d = locale.toDate(text, format);
    // A two-digit year is the one at most 99 years before today.
    if (!format.contains(QLatin1String("yyyy"))) {
        while (d.isValid() && d.year() <= Today.year() - 100)
            d = d.addYears(100);
    }
    return d;
}

QDate plainDate(const QString &text, const QLocale &locale)
{
    const QDate day = serverDate(text);
    return day.isValid() ? day : localeDate(text, locale);
}

// The age box, when it is a number (blanks around it, a sign, ASCII digits and one
// point, '.' or the locale's): the day that many days before today; with a fraction,
// or too far for a date, no day at all (an invalid date).
std::optional<QDate> ageDay(const QString &box, const QLocale &locale)
{
    const QString point = QRegularExpression::escape(locale.decimalPoint());
    static QHash<QString, QRegularExpression> patterns;
    auto it = patterns.find(point);
    if (it == patterns.end())
        it = patterns.insert(point,
                             QRegularExpression(QStringLiteral("^([+-]?)([0-9]*)(?:(?:\\.|%1)([0-9]*))?$").arg(point)));
    const auto m = it->match(box.trimmed());
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0)
        return std::nullopt;
    for (QChar c : m.captured(3)) {
        if (c != u'0')
            return QDate();
    }
    bool ok = true;
    const qint64 magnitude = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
    if (!ok)
        return QDate();
    return Today.addDays(m.captured(1) == u"-" ? magnitude : -magnitude);
}

bool sameUpper(const QString &field, const QString &box)
{
    return box.isEmpty() || field.toUpper() == box.toUpper();
}

// The six filters, each as the window describes it.
bool plainPasses(const OLDBEntry &e, const Case &c)
{
    const Filters &f = c.filters;
    const bool system =
        (f.classic && e.System == u"byn") || (f.color && e.System == u"color") || (f.advance && e.System == u"advance");
    if (!system || !sameUpper(e.Game, f.game) || !sameUpper(e.Company, f.company) || !sameUpper(e.Author, f.author))
        return false;
    if (const auto day = ageDay(f.age, c.locale)) {
        if (!day->isValid() || plainDate(e.Date, c.locale) != *day)
            return false;
    }
    switch (f.kind) {
    case KindFilter::SystemOnly:
        return e.Kind == u"SYSTEM";
    case KindFilter::UserOnly:
        return e.Kind == u"USER";
    case KindFilter::All:
        break;
    }
    return true;
}

QString fieldsOf(const OLDBEntry &e)
{
    return QStringList{e.System, e.Game, e.Company, e.Date, e.Info, e.Kind, e.Author}.join(QStringLiteral(" | "));
}

void checkEntries(const QList<OLDBEntry> &entries, const QList<OLDBEntry> &expected, const QString &context)
{
    FUZZ_CHECK(entries.size() == expected.size(),
               context + QStringLiteral("\n%1 entries, expected %2").arg(entries.size()).arg(expected.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const OLDBEntry &e = entries[i];
        FUZZ_CHECK(e == expected[i],
                   context +
                       QStringLiteral("\nentry %1: %2\nexpected: %3").arg(i).arg(fieldsOf(e), fieldsOf(expected[i])));
        for (const QString *field : {&e.System, &e.Game, &e.Company, &e.Date, &e.Info, &e.Kind, &e.Author})
            FUZZ_CHECK(!field->contains(Section), context + QStringLiteral("\nentry %1").arg(i));
    }
}

void checkCache(const QByteArray &body, const QList<OLDBEntry> &entries, const QString &context)
{
    FUZZ_CHECK(OnlineDb::cacheBytes(body) == body + "\r\n", context);
    const QString path = Fuzz::scratchPath(QStringLiteral("online_db.dat"));
    FUZZ_CHECK(OnlineDb::writeCache(path, body), context);
    FUZZ_CHECK(Fuzz::readFile(path) == body + "\r\n", context);
    const auto cached = OnlineDb::readCache(path);
    FUZZ_CHECK(cached.has_value(), context);
    checkEntries(*cached, entries, context + QStringLiteral("\n(read from the cache)"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Case c = readCase(Fuzz::bytes(data, size));
    const QString context = describe(c);

    const QList<OLDBEntry> all = OnlineDb::parse(c.file);
    checkEntries(all, plainParse(c.file), context);

    for (const OLDBEntry &e : all) {
        const QDate day = OnlineDb::entryDate(e.Date, c.locale, Today);
        FUZZ_CHECK(day == plainDate(e.Date, c.locale),
                   context + QStringLiteral("\ndate [%1] read as %2").arg(e.Date, day.toString(Qt::ISODate)));
    }

    const OnlineDb::EntryFilter filter(c.filters, Today, c.locale);
    QList<OLDBEntry> expected;
    for (const OLDBEntry &e : all) {
        if (plainPasses(e, c))
            expected.append(e);
    }
    const QList<OLDBEntry> kept = OnlineDb::filtered(all, filter);
    checkEntries(kept, expected, context + QStringLiteral("\n(filtered)"));
    checkEntries(OnlineDb::parse(c.file, &filter), kept, context + QStringLiteral("\n(parsed with the filter)"));

    checkCache(c.file, all, context);
    return 0;
}
