// INI reader: the sections and entries are those a plain reading of the bytes
// finds (a model of its own, line by line on the bytes); what it parses, written
// out again as plain INI text, parses to the same sections; every entry is found
// under its names in any letter case, the first match winning; a file reads as
// its bytes do.

#include "FuzzSupport.h"

#include "core/Codec.h"
#include "core/IniFile.h"

namespace
{

// The blanks the reader trims, as bytes of the code page: tab to carriage
// return, the space and the no-break space.
bool isBlank(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b == 0x20 || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

QByteArray trimmedBytes(const QByteArray &in)
{
    qsizetype from = 0, to = in.size();
    while (from < to && isBlank(in[from]))
        ++from;
    while (to > from && isBlank(in[to - 1]))
        --to;
    return in.mid(from, to - from);
}

// The sections a plain reading finds: a line "[name]" (anything after the first
// "]" ignored) opens one; in a section, "key=value" with a key before the first
// "=" is an entry; blank lines, ";" comments and anything else are skipped.
// A UTF-8 byte-order mark at the very start is no part of the first line.
QList<IniFile::Section> model(const QByteArray &in)
{
    QList<IniFile::Section> out;
    const QByteArray body = in.startsWith("\xEF\xBB\xBF") ? in.mid(3) : in;
    for (const QByteArray &raw : Fuzz::plainLines(body)) {
        const QByteArray line = trimmedBytes(raw);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            if (close >= 0)
                out.append({Codec::decode(trimmedBytes(line.mid(1, close - 1))), {}});
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !out.isEmpty())
            out.last().entries.append(
                {Codec::decode(trimmedBytes(line.left(eq))), Codec::decode(trimmedBytes(line.mid(eq + 1)))});
    }
    return out;
}

bool sameAsModel(const IniFile &ini, const QList<IniFile::Section> &expected)
{
    if (ini.sections().size() != expected.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (ini.sections()[i].name != expected[i].name || ini.sections()[i].entries != expected[i].entries)
            return false;
    }
    return true;
}

QByteArray written(const IniFile &ini)
{
    QByteArray out;
    for (const IniFile::Section &s : ini.sections()) {
        out += '[' + Codec::encode(s.name) + "]\r\n";
        for (const auto &[key, value] : s.entries)
            out += Codec::encode(key) + '=' + Codec::encode(value) + "\r\n";
    }
    return out;
}

bool sameSections(const IniFile &a, const IniFile &b)
{
    if (a.sections().size() != b.sections().size())
        return false;
    for (qsizetype i = 0; i < a.sections().size(); ++i) {
        if (a.sections()[i].name != b.sections()[i].name || a.sections()[i].entries != b.sections()[i].entries)
            return false;
    }
    return true;
}

// Swaps the case of ASCII letters only: other letters may change length.
QString otherCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() < 0x80 && c.isLetter())
            c = c.isUpper() ? c.toLower() : c.toUpper();
    }
    return out;
}

// The first value under a section and key of these names, as a reader of the list finds it.
const QString *firstMatch(const IniFile &ini, const QString &section, const QString &key)
{
    for (const IniFile::Section &s : ini.sections()) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &entry : s.entries) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return &entry.second;
        }
        return nullptr;
    }
    return nullptr;
}

void checkLookups(const IniFile &ini, const QString &context)
{
    for (const IniFile::Section &s : ini.sections()) {
        FUZZ_CHECK(ini.hasSection(otherCase(s.name)), context);
        for (const auto &[key, value] : s.entries) {
            FUZZ_CHECK(!key.isEmpty() && !key.contains(u'='), context);
            const QString *first = firstMatch(ini, s.name, key);
            FUZZ_CHECK(ini.hasKey(otherCase(s.name), otherCase(key)) == (first != nullptr), context);
            FUZZ_CHECK(ini.value(otherCase(s.name), otherCase(key)) == (first ? *first : QString()), context);
        }
        FUZZ_CHECK(!ini.hasKey(s.name, QStringLiteral("no=key")), context);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = Fuzz::bytes(data, size);
    const IniFile ini = IniFile::parse(in);
    FUZZ_CHECK(ini.isLoaded(), Fuzz::escaped(in));
    FUZZ_CHECK(sameAsModel(ini, model(in)), Fuzz::escaped(in));

    const QByteArray out = written(ini);
    const IniFile again = IniFile::parse(out);
    FUZZ_CHECK(sameSections(ini, again), Fuzz::escaped(in) + QStringLiteral("\nwritten as\n") + Fuzz::escaped(out));
    checkLookups(ini, Fuzz::escaped(in));

    const QString path = Fuzz::scratchPath(QStringLiteral("file.ini"));
    Fuzz::writeFile(path, in);
    const IniFile loaded = IniFile::load(path);
    FUZZ_CHECK(loaded.isLoaded() && sameSections(ini, loaded), Fuzz::escaped(in));
    return 0;
}
