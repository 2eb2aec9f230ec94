#include "controls/PropertyBag.h"

#include "controls/SkinColor.h"

#include <algorithm>

namespace
{

QJsonObject fontToJson(const QFont &f)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), f.family());
    o.insert(QStringLiteral("size"), f.pointSizeF());
    o.insert(QStringLiteral("bold"), f.bold());
    o.insert(QStringLiteral("italic"), f.italic());
    o.insert(QStringLiteral("underline"), f.underline());
    o.insert(QStringLiteral("strikeout"), f.strikeOut());
    return o;
}

bool sameFont(const QFont &a, const QFont &b)
{
    return fontToJson(a) == fontToJson(b);
}

bool inCapitals(const QString &key)
{
    return std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80 && !c.isLower(); });
}

} // namespace

QString PropertyBag::storedKey(const QString &key) const
{
    // Keys are kept sorted, and of all spellings of one name the one in capitals sorts
    // first; so a key asked in capitals and stored so is the first match, found directly.
    if (inCapitals(key) && m_values.contains(key))
        return key;
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

quint32 PropertyBag::readColor(const QString &key, quint32 fallback) const
{
    const QVariant v = read(key, QVariant());
    if (!v.isValid() || v.isNull())
        return fallback;
    bool ok = false;
    if (v.typeId() == QMetaType::QString) {
        // Hand-written designs may say "&HD8E9EC".
        QString s = v.toString().trimmed();
        quint32 c = 0;
        if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            s = s.mid(2);
            if (s.endsWith(QLatin1Char('&')))
                s.chop(1);
            c = s.toUInt(&ok, 16);
        } else {
            c = quint32(s.toLongLong(&ok));
        }
        return ok ? c : fallback;
    }
    const qint64 n = v.toLongLong(&ok);
    return ok ? SkinColor::fromStored(n) : fallback;
}

bool PropertyBag::contains(const QString &key) const
{
    return !storedKey(key).isNull();
}

QVariant PropertyBag::read(const QString &key, const QVariant &fallback) const
{
    const QString k = storedKey(key);
    if (k.isNull())
        return fallback;
    QVariant v = m_values.value(k).toVariant();
    // JSON numbers come back as doubles; give the caller the default's type.
    if (fallback.isValid() && v.canConvert(fallback.metaType()))
        v.convert(fallback.metaType());
    return v;
}

void PropertyBag::write(const QString &key, const QVariant &value, const QVariant &fallback)
{
    const QString old = storedKey(key);
    if (!old.isNull())
        m_values.remove(old);
    if (value == fallback)
        return;
    m_values.insert(key, QJsonValue::fromVariant(value));
}

QFont PropertyBag::readFont(const QString &key, const QFont &fallback) const
{
    const QString k = storedKey(key);
    if (k.isNull() || !m_values.value(k).isObject())
        return fallback;
    const QJsonObject o = m_values.value(k).toObject();
    QFont f(fallback);
    f.setFamily(o.value(QStringLiteral("name")).toString(fallback.family()));
    f.setPointSizeF(o.value(QStringLiteral("size")).toDouble(fallback.pointSizeF()));
    f.setBold(o.value(QStringLiteral("bold")).toBool(fallback.bold()));
    f.setItalic(o.value(QStringLiteral("italic")).toBool(fallback.italic()));
    f.setUnderline(o.value(QStringLiteral("underline")).toBool(fallback.underline()));
    f.setStrikeOut(o.value(QStringLiteral("strikeout")).toBool(fallback.strikeOut()));
    return f;
}

void PropertyBag::writeFont(const QString &key, const QFont &value, const QFont &fallback)
{
    const QString old = storedKey(key);
    if (!old.isNull())
        m_values.remove(old);
    if (sameFont(value, fallback))
        return;
    m_values.insert(key, fontToJson(value));
}
