/*
 * Turns INI bytes into an ordered list of sections, each an ordered list of trimmed key/value
 * pairs, and answers lookups by scanning that list. load caps the read size before parsing, and
 * read loads and parses the whole file on every call.
 */
#include "core/IniFile.h"

#include "core/Codec.h"
#include "core/RegularFile.h"
#include "core/TextFile.h"

IniFile IniFile::load(const QString &path)
{
    const RegularFile::Read read = RegularFile::readAll(path, MaxBytes);
    if (!read)
        return IniFile();
    return parse(read.bytes);
}

IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile ini;
    // Set even for empty input, so isLoaded tells a file that was read from one that was not.
    ini.m_loaded = true;
    Section *current = nullptr;
    // A file saved by an editor that marks UTF-8 starts with the mark, not with its first section.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (const QByteArray &raw : TextFile::splitLines(text)) {
        const QString line = Codec::decode(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header with no closing bracket is dropped, and the key lines after it go to the
            // section before it.
            if (close < 0)
                continue;
            ini.m_sections.append(Section{line.mid(1, close - 1).trimmed(), {}});
            // A pointer into m_sections, which a later append may move; it is set again right
            // after each append, so it never outlives one.
            current = &ini.m_sections.last();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq of 0 means an empty key, as in "=x". A line before the first section has nowhere to
        // go. Both are skipped.
        if (eq <= 0 || !current)
            continue;
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return ini;
}

QString IniFile::read(const QString &path, const QString &section, const QString &key)
{
    return load(path).value(section, key);
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const QString *IniFile::findValue(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    for (const auto &entry : s->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return &entry.second;
    }
    return nullptr;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const QString *v = findValue(section, key);
    return v ? *v : QString();
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findValue(section, key) != nullptr;
}
