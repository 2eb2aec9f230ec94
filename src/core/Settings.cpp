#include "core/Settings.h"

#include "core/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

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

struct SaveFailure {
    std::function<void(const QString &)> notifier;
    bool told = false;
};

SaveFailure &saveFailure()
{
    static SaveFailure f;
    return f;
}

// The store gives no reason of its own: a write of the store's size beside it
// meets the one the disk gives.
QString probeReason(const QString &location)
{
    const QFileInfo info(location);
    QDir().mkpath(info.absolutePath());
    QTemporaryFile name(info.absolutePath() + QStringLiteral("/.probe-XXXXXX"));
    if (!name.open())
        return name.errorString();
    // Unbuffered, so the failing write itself gives the reason.
    QFile probe(name.fileName());
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return probe.errorString();
    const QByteArray bytes(qMax<qint64>(info.size(), 0) + 4096, ' ');
    if (!FileWrite::writeFully(probe, bytes))
        return probe.errorString();
    return QStringLiteral("the settings file %1 could not be written").arg(QDir::toNativeSeparators(location));
}

// Each change goes to disk at once; one that did not is told, once per run.
void syncAndCheck(QSettings &s)
{
    s.sync();
    if (s.status() == QSettings::NoError)
        return;
    SaveFailure &f = saveFailure();
    if (f.told || !f.notifier)
        return;
    f.told = true;
    f.notifier(probeReason(s.fileName()));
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
    const int v = value(key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

void setValue(const QString &key, const QString &value)
{
    QSettings &s = store();
    s.setValue(storedKey(s, key), value);
    syncAndCheck(s);
}

void remove(const QString &key)
{
    QSettings &s = store();
    s.remove(storedKey(s, key));
    syncAndCheck(s);
}

QString storeLocation()
{
    return store().fileName();
}

void setSaveFailureNotifier(std::function<void(const QString &reason)> notifier)
{
    saveFailure() = {std::move(notifier), false};
}

} // namespace Settings
