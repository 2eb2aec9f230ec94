#include "core/Lang.h"

#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/Program.h"

namespace
{

// The one reader of the run; it reads the file on every lookup, so a file
// changed on disk is seen at once.
class LangReader
{
public:
    QString read(const QString &section, const QString &key)
    {
        IniFile ini = IniFile::load(Program::LangFilePath);
        if (!ini.isLoaded()) {
            ini = IniFile::load(Paths::langFile(QStringLiteral("esp")));
            if (!ini.isLoaded())
                tellOnce();
        }
        return ini.value(section, key);
    }

    std::function<void(const QString &)> notifier;

private:
    void tellOnce()
    {
        if (m_told || !notifier)
            return;
        m_told = true;
        notifier(Program::LangFilePath);
    }

    bool m_told = false;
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

bool isLanguageFile(const QString &path)
{
    const IniFile ini = IniFile::load(path);
    if (!ini.isLoaded() || !ini.hasSection(QStringLiteral("FileInfo")))
        return false;
    for (const IniFile::Section &section : ini.sections())
        if (!section.entries.isEmpty())
            return true;
    return false;
}

} // namespace Lang
