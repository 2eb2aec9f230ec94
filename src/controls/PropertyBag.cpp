/*
 * Keeps a control's stored values as a JSON object and looks keys up without regard to case,
 * through storedKey. Every reader goes through lookUp, which records the key as asked. Writers
 * drop any old spelling of a key, then leave out values equal to the caller's default. Fonts and
 * colours have their own readers, and a font is stored as an object of the six fontKeys entries.
 */
#include "controls/PropertyBag.h"

#include "controls/SkinColor.h"

#include <algorithm>

namespace
{

// Indexes into PropertyBag::fontKeys: the reader and the writer name the keys through it.
enum FontKey { Name, Size, Bold, Italic, Underline, Strikeout };

// The enum value indexes fontKeys, so the enum order must match the order of that list.
const QString &fontKey(FontKey k)
{
    return PropertyBag::fontKeys().at(k);
}

QJsonObject fontToJson(const QFont &f)
{
    QJsonObject o;
    o.insert(fontKey(Name), f.family());
    o.insert(fontKey(Size), f.pointSizeF());
    o.insert(fontKey(Bold), f.bold());
    o.insert(fontKey(Italic), f.italic());
    o.insert(fontKey(Underline), f.underline());
    o.insert(fontKey(Strikeout), f.strikeOut());
    return o;
}

// Fonts count as equal when their six stored attributes match; anything else a QFont carries is
// ignored.
bool sameFont(const QFont &a, const QFont &b)
{
    return fontToJson(a) == fontToJson(b);
}

bool inCapitals(const QString &key)
{
    // ASCII with no lower-case letter: "BACK_COLOR2" qualifies, "BackColor" does not.
    return std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80 && !c.isLower(); });
}

} // namespace

QString PropertyBag::storedKey(const QString &key) const
{
    // Keys are kept sorted, and of all spellings of one name the one in capitals sorts
    // first; so a key asked in capitals and stored so is the first match, found directly.
    if (inCapitals(key) && m_values.contains(key))
        return key;
    // A linear case-insensitive scan in key order where the first match wins; a null QString means
    // absent.
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

QJsonValue PropertyBag::lookUp(const QString &key) const
{
    // The key is recorded before the lookup, so keys that are not stored are recorded too.
    m_read.insert(key);
    const QString k = storedKey(key);
    // Undefined marks an absent key, distinct from a stored JSON null.
    return k.isNull() ? QJsonValue(QJsonValue::Undefined) : m_values.value(k);
}

quint32 PropertyBag::readColor(const QString &key, quint32 fallback) const
{
    // An invalid fallback keeps read from converting, so the stored type decides which branch
    // follows.
    const QVariant v = read(key, QVariant());
    if (!v.isValid() || v.isNull())
        return fallback;
    bool ok = false;
    if (v.typeId() == QMetaType::QString) {
        // Hand-written designs may say "&HD8E9EC".
        QString s = v.toString().trimmed();
        quint32 c = 0;
        if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            // Example: "&HFF&" becomes "FF" and then 0xFF; text that fails to parse gives the
            // fallback.
            s = s.mid(2);
            if (s.endsWith(QLatin1Char('&')))
                s.chop(1);
            c = s.toUInt(&ok, 16);
        } else {
            // Decimal text is cast to 32 bits, so "-1" gives 0xFFFFFFFF.
            c = quint32(s.toLongLong(&ok));
        }
        return ok ? c : fallback;
    }
    const qint64 n = v.toLongLong(&ok);
    // Numbers keep their low 32 bits, so a stored signed -1 also reads as 0xFFFFFFFF.
    return ok ? SkinColor::fromStored(n) : fallback;
}

bool PropertyBag::contains(const QString &key) const
{
    return !lookUp(key).isUndefined();
}

QJsonObject PropertyBag::readObject(const QString &key) const
{
    return lookUp(key).toObject();
}

QVariant PropertyBag::read(const QString &key, const QVariant &fallback) const
{
    const QJsonValue stored = lookUp(key);
    if (stored.isUndefined())
        return fallback;
    // Example: a stored 3 arrives as 3.0 and, with an int fallback, comes back as int 3.
    QVariant v = stored.toVariant();
    // JSON numbers come back as doubles; give the caller the default's type.
    if (fallback.isValid() && v.canConvert(fallback.metaType()))
        v.convert(fallback.metaType());
    return v;
}

void PropertyBag::write(const QString &key, const QVariant &value, const QVariant &fallback)
{
    // Removing first keeps one entry per name: a stored "caption" is replaced under the writer's
    // spelling "Caption".
    const QString old = storedKey(key);
    if (!old.isNull())
        m_values.remove(old);
    // A value equal to its default leaves the key absent rather than storing the default.
    if (value == fallback)
        return;
    m_values.insert(key, QJsonValue::fromVariant(value));
}

const QStringList &PropertyBag::fontKeys()
{
    static const QStringList keys{"name", "size", "bold", "italic", "underline", "strikeout"};
    return keys;
}

QFont PropertyBag::readFont(const QString &key, const QFont &fallback) const
{
    const QJsonValue stored = lookUp(key);
    // Anything but an object, an absent key included, gives the whole fallback.
    if (!stored.isObject())
        return fallback;
    const QJsonObject o = stored.toObject();
    QFont f(fallback);
    f.setFamily(o.value(fontKey(Name)).toString(fallback.family()));
    f.setPointSizeF(o.value(fontKey(Size)).toDouble(fallback.pointSizeF()));
    f.setBold(o.value(fontKey(Bold)).toBool(fallback.bold()));
    f.setItalic(o.value(fontKey(Italic)).toBool(fallback.italic()));
    f.setUnderline(o.value(fontKey(Underline)).toBool(fallback.underline()));
    f.setStrikeOut(o.value(fontKey(Strikeout)).toBool(fallback.strikeOut()));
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
