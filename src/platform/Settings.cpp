/*
 * Reads and writes string settings in one Config section of a per-user native QSettings store.
 * Section and key names are matched without regard to case, so an existing spelling is reused
 * rather than duplicated. Each write and removal is synced at once.
 */
#include "platform/Settings.h"

#include <QSettings>
#include <QStringList>

namespace
{

constexpr auto kSection = "Config";

QSettings &store()
{
    // Created on first use, so a test can move the config folder before that.
    static QSettings *s = nullptr;
    if (!s)
        s = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kestrix"),
                          QStringLiteral("Kestrix"));
    return *s;
}

QString matchIn(const QStringList &names, const QString &wanted)
{
    for (const QString &n : names) {
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    }
    return QString();
}

// The stored spelling of section/key, or the asked one when there is none yet.
QString storedKey(QSettings &s, const QString &key)
{
    // Asking for volume when config/Volume is stored finds both names case-insensitively and gives
    // config/Volume.
    QString group = matchIn(s.childGroups(), QString::fromLatin1(kSection));
    if (group.isEmpty())
        group = QString::fromLatin1(kSection);
    s.beginGroup(group);
    QString k = matchIn(s.childKeys(), key);
    s.endGroup();
    if (k.isEmpty())
        k = key;
    return group + u'/' + k;
}

} // namespace

namespace Settings
{

QString value(const QString &key, const QString &fallback)
{
    QSettings &s = store();
    const QString full = storedKey(s, key);
    return s.contains(full) ? s.value(full).toString() : fallback;
}

int intValue(const QString &key, int fallback)
{
    bool ok = false;
    // An absent, empty or non-numeric value such as "12a" gives the fallback; spaces around a
    // number are ignored.
    const int v = value(key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

void setValue(const QString &key, const QString &value)
{
    QSettings &s = store();
    s.setValue(storedKey(s, key), value);
    s.sync();
}

void remove(const QString &key)
{
    QSettings &s = store();
    s.remove(storedKey(s, key));
    s.sync();
}

QString storeLocation()
{
    // The file path or registry location of the store, which is created here if not yet used.
    return store().fileName();
}

} // namespace Settings
