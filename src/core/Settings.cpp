#include "core/Settings.h"

#include "core/FileWrite.h"
#include "core/SettingsIni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <optional>

namespace
{

constexpr auto kSection = "Config";

// Where the store is an INI file, it is written through the file writer.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
constexpr bool StoreIsIniFile = true;
#else
constexpr bool StoreIsIniFile = false;
#endif

// The settings file's path when something other than a regular file (a pipe, a
// device, a folder) stands in its place; reading that could wait for ever.
QString &refusedPath()
{
    static QString path;
    return path;
}

QSettings &store()
{
    // Created on first use, so a test can move the config folder before that.
    static QSettings *s = nullptr;
    if (s)
        return *s;
    if (StoreIsIniFile) {
        // A store of another name lies beside ours and, missing, is never opened:
        // it tells where ours is without reading it.
        const QSettings beside(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kestrix"),
                               QStringLiteral("Kestrix.unread"));
        const QFileInfo ours(QFileInfo(beside.fileName()).absolutePath() + QStringLiteral("/Kestrix.conf"));
        if (ours.exists() && !ours.isFile()) {
            refusedPath() = ours.filePath();
            // Nothing read, nothing written: every value takes its default.
            s = new QSettings(QString(), QSettings::IniFormat);
            return *s;
        }
    }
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
    std::function<void(const FileError &)> notifier;
    bool told = false;
};

SaveFailure &saveFailure()
{
    static SaveFailure f;
    return f;
}

// One that did not reach the disk is told, once per run.
void tellFailure(const FileError &error)
{
    SaveFailure &f = saveFailure();
    if (f.told || !f.notifier)
        return;
    f.told = true;
    f.notifier(error);
}

// QSettings reads a file again only when its size or time changed: a new file of
// the same size written within the same millisecond gets a later time.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime time;
};

FileStamp stampOf(const QString &path)
{
    const QFileInfo info(path);
    return {info.exists(), info.size(), info.lastModified()};
}

void markChanged(const QString &path, const FileStamp &before)
{
    const FileStamp after = stampOf(path);
    if (!before.exists || after.size != before.size || after.time != before.time)
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(before.time.addMSecs(1), QFileDevice::FileModificationTime);
}

// QSettings stays the reader, but its own writer can leave a cut file on a full
// disk and call it saved: every change goes through the file writer instead, the
// whole store at once, so the file is either the new one or the old one.
void writeStore(QSettings &s, const QString &key, const std::optional<QString> &value)
{
    // Takes in a change made by hand since the last read.
    s.sync();
    const QString full = storedKey(s, key);
    if (!StoreIsIniFile) {
        // The registry or a property list: only the system's own store writes those.
        if (value)
            s.setValue(full, *value);
        else
            s.remove(full);
        s.sync();
        if (s.status() != QSettings::NoError)
            tellFailure({FileError::Kind::Other, QStringLiteral("the settings store could not be written")});
        return;
    }
    if (!refusedPath().isEmpty()) {
        tellFailure(FileError::notRegular(refusedPath()));
        return;
    }
    QList<SettingsIni::Entry> entries;
    bool found = false;
    for (const QString &stored : s.allKeys()) {
        if (stored != full) {
            entries.append({stored, s.value(stored)});
        } else if (value) {
            entries.append({stored, *value});
            found = true;
        }
    }
    if (value && !found)
        entries.append({full, *value});

    const QString path = s.fileName();
    const FileStamp before = stampOf(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const FileWrite::Outcome written = FileWrite::replace(path, SettingsIni::bytes(entries));
    if (!written) {
        tellFailure(written.error);
        return;
    }
    markChanged(path, before);
    s.sync();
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
    writeStore(s, key, value);
}

void remove(const QString &key)
{
    QSettings &s = store();
    writeStore(s, key, std::nullopt);
}

QString storeLocation()
{
    QSettings &s = store();
    return refusedPath().isEmpty() ? s.fileName() : refusedPath();
}

void setSaveFailureNotifier(std::function<void(const FileError &error)> notifier)
{
    saveFailure() = {std::move(notifier), false};
}

} // namespace Settings
