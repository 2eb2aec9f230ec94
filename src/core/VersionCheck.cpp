/*
 * Compares dotted version texts as lists of digit strings, reads the published version from a
 * version file through IniFile, and keeps a copy of that file through FileWrite::replace. Parts
 * stay text, so a number of any length compares without being converted.
 */
#include "core/VersionCheck.h"

#include "core/FileWrite.h"

#include "core/IniFile.h"

namespace VersionCheck
{

namespace
{

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // An empty part, as in "1..2" or "1.", fails here and makes the whole version invalid.
    return !text.isEmpty();
}

// Numbers of any length compare without overflow: shorter is smaller, then digit by digit.
int compareNumbers(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // With equal lengths and no leading zeros, text order is numeric order.
    return a.compare(b);
}

} // namespace

std::optional<QStringList> parts(const QString &version)
{
    const QString text = version.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QStringList out = text.split(u'.');
    for (QString &part : out) {
        if (!allDigits(part))
            return std::nullopt;
        // Zeros are dropped so that lengths compare: "010" becomes "10" and "000" becomes "0".
        while (part.size() > 1 && part.startsWith(u'0'))
            part.remove(0, 1);
    }
    return out;
}

std::optional<int> compare(const QString &a, const QString &b)
{
    const auto pa = parts(a);
    const auto pb = parts(b);
    if (!pa || !pb)
        return std::nullopt;
    const qsizetype n = std::max(pa->size(), pb->size());
    for (qsizetype i = 0; i < n; ++i) {
        // A missing part counts as "0", so "1.1" and "1.1.0" are equal. For "1.10" against "1.9",
        // the parts 10 and 9 decide, giving 1.
        const int c = compareNumbers(pa->value(i, QStringLiteral("0")), pb->value(i, QStringLiteral("0")));
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool isNewer(const QString &published, const QString &current)
{
    const auto c = compare(published, current);
    // When either text is invalid, compare gives nothing and the answer is false.
    return c && *c > 0;
}

QString lastVersion(const QByteArray &versionFile)
{
    return IniFile::parse(versionFile).value(QStringLiteral("Kestrix"), QStringLiteral("LastVersion"));
}

bool saveCopy(const QString &path, const QByteArray &downloaded, FileError *reason)
{
    // CR LF is appended to the downloaded bytes before the write.
    const FileWrite::Outcome written = FileWrite::replace(path, downloaded + "\r\n");
    if (!written && reason)
        *reason = written.error;
    return written.ok;
}

} // namespace VersionCheck
