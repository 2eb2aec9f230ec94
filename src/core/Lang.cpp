#include "core/Lang.h"

#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RegularFile.h"

#include <QHash>
#include <QMutex>

namespace
{

// The one reader of the run; it reads the file on every lookup, so a file
// changed on disk is seen at once. Parsing is the costly part (a window asks
// dozens of keys while it loads), so the parse is kept while the bytes stay the same.
class LangReader
{
public:
    QString read(const QString &section, const QString &key)
    {
        IniFile ini = loaded(Program::LangFilePath);
        if (!ini.isLoaded()) {
            ini = loaded(Paths::langFile(QStringLiteral("esp")));
            if (!ini.isLoaded())
                tellOnce();
        }
        return ini.value(section, key);
    }

    std::function<void(const QString &)> notifier;

private:
    struct Parsed {
        QByteArray bytes;
        IniFile ini;
    };

    IniFile loaded(const QString &path)
    {
        const RegularFile::Read read = RegularFile::readAll(path, IniFile::MaxBytes);
        if (!read)
            return IniFile();
        const QByteArray &bytes = read.bytes;
        const QMutexLocker lock(&m_mutex);
        Parsed &parsed = m_parsed[path];
        if (!parsed.ini.isLoaded() || bytes != parsed.bytes)
            parsed = Parsed{bytes, IniFile::parse(bytes)};
        return parsed.ini;
    }

    void tellOnce()
    {
        if (m_told || !notifier)
            return;
        m_told = true;
        notifier(Program::LangFilePath);
    }

    bool m_told = false;
    QMutex m_mutex;
    QHash<QString, Parsed> m_parsed;
};

LangReader &reader()
{
    static LangReader r;
    return r;
}

} // namespace

QString LangText(const QString &section, const QString &key)
{
    return reader().read(section, key);
}

namespace Lang
{

void setUnreadableNotifier(std::function<void(const QString &)> notifier)
{
    reader().notifier = std::move(notifier);
}

bool isLanguageFile(const QString &path, RegularFile::Read *unread)
{
    RegularFile::Read read = RegularFile::readAll(path, IniFile::MaxBytes);
    if (!read) {
        if (unread)
            *unread = std::move(read);
        return false;
    }
    const IniFile ini = IniFile::parse(read.bytes);
    if (!ini.hasSection(QStringLiteral("FileInfo")))
        return false;
    for (const IniFile::Section &section : ini.sections())
        if (!section.entries.isEmpty())
            return true;
    return false;
}

} // namespace Lang
