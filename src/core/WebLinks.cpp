/*
 * Reads, checks and writes link files, whose lines are "name;url;kind" in Codec's encoding. Reads
 * go through RegularFile with MaxFileBytes. Each write replaces the whole file through
 * replaceFile, so appendRecord and removeLine read the old bytes, change them in memory and write
 * them back. updateOutcome decides whether a downloaded list may replace the current one. The last
 * helpers check addresses and build the counter and search texts.
 */
#include "core/WebLinks.h"

#include "core/Codec.h"
#include "core/FileWrite.h"
#include "core/Paths.h"
#include "core/RegularFile.h"
#include "core/TextFile.h"

#include <QFile>
#include <QUrl>

namespace WebLinks
{

namespace
{

std::optional<QByteArray> readBytes(const QString &path, FileError *reason = nullptr)
{
    // reason is written only when the read fails.
    RegularFile::Read read = RegularFile::readAll(path, MaxFileBytes);
    if (!read) {
        if (reason)
            *reason = read.error;
        return std::nullopt;
    }
    return std::move(read.bytes);
}

} // namespace

QString systemFile()
{
    return Paths::inProgram(QStringLiteral("data/url.dat"));
}

QString personalFile()
{
    return Paths::inProgram(QStringLiteral("data/url_perso.dat"));
}

std::optional<WebLinkRecord> parseLine(const QString &line)
{
    // Extra fields stay only in the kept line: "a;b" is rejected, "a;b;c;d" gives kind "c", and
    // empty fields are allowed.
    const QStringList fields = line.split(u';');
    if (fields.size() < 3)
        return std::nullopt;
    return WebLinkRecord{fields.at(0), fields.at(1), fields.at(2), line};
}

QString recordLine(const WebLinkRecord &record)
{
    // Only three fields are written, so the extra fields of a record's original line are not kept.
    return record.WebName + u';' + record.WebUrl + u';' + record.WebKind;
}

QList<WebLinkRecord> parseLinks(const QByteArray &bytes)
{
    QList<WebLinkRecord> out;
    for (const QByteArray &raw : TextFile::splitLines(bytes)) {
        // Blank lines are skipped, and lines with fewer than three fields are dropped without
        // notice.
        if (raw.isEmpty())
            continue;
        if (const auto record = parseLine(Codec::decode(raw)))
            out.append(*record);
    }
    return out;
}

QList<WebLinkRecord> readLinks(const QString &path)
{
    const auto bytes = readBytes(path);
    return bytes ? parseLinks(*bytes) : QList<WebLinkRecord>();
}

bool isKnownKind(const QString &kind)
{
    return kind.compare(SystemKind, Qt::CaseInsensitive) == 0 || kind.compare(PersonalKind, Qt::CaseInsensitive) == 0;
}

FieldCheck checkField(const QString &text)
{
    // A ';' would split the field, and '$' is refused the same way; this check runs before the
    // encoding check.
    if (text.contains(u';') || text.contains(u'$'))
        return FieldCheck::Separator;
    for (const QChar c : text) {
        // A line break would end the record, and a character the codec cannot encode would not
        // read back the same.
        if (c == u'\r' || c == u'\n' || !Codec::canEncode(c))
            return FieldCheck::Unstorable;
    }
    return FieldCheck::Ok;
}

bool appendRecord(const QString &path, const WebLinkRecord &record, FileError *reason)
{
    QByteArray bytes;
    // A missing file starts empty; an existing one that cannot be read stops the append before
    // anything is written.
    if (QFile::exists(path)) {
        const auto old = readBytes(path, reason);
        if (!old)
            return false;
        bytes = *old;
    }
    // The leading CR LF puts the record on its own line even when the old file lacks a final end;
    // when it has one, an empty line results, which parseLinks skips.
    bytes += "\r\n" + Codec::encode(recordLine(record)) + "\r\n";
    return replaceFile(path, bytes, reason);
}

RemoveResult removeLine(const QString &path, const QString &line, FileError *reason)
{
    if (!QFile::exists(path))
        return RemoveResult::NotFound;
    const auto bytes = readBytes(path, reason);
    if (!bytes)
        return RemoveResult::Failed;
    QList<QByteArray> lines = TextFile::splitLines(*bytes);
    qsizetype found = -1;
    // Only the first line equal to `line` after decoding is removed; the match is exact, case
    // included.
    for (qsizetype i = 0; i < lines.size() && found < 0; ++i) {
        if (Codec::decode(lines.at(i)) == line)
            found = i;
    }
    if (found < 0)
        return RemoveResult::NotFound;
    lines.removeAt(found);
    QByteArray out;
    // The remaining lines are rewritten each with CR LF, so lone CR or LF ends and a missing final
    // end all become CR LF.
    for (const QByteArray &l : std::as_const(lines))
        out += l + "\r\n";
    return replaceFile(path, out, reason) ? RemoveResult::Removed : RemoveResult::Failed;
}

UpdateOutcome updateOutcome(const QByteArray &current, bool ok, int status, const QByteArray &body)
{
    // A transport failure, a status outside 200 to 299 or an empty body fails.
    if (!ok || status < 200 || status > 299 || body.isEmpty())
        return UpdateOutcome::Failed;
    if (body == current)
        return UpdateOutcome::AlreadyLatest;
    // An error page served as a success must not replace good links.
    // The first link settles it: a list of a million is not read whole for that.
    qsizetype start = 0;
    // The scan stops at the first line that parses with a known kind. After a CR LF, start lands
    // on the LF and yields an empty line, which parseLine rejects.
    while (start < body.size()) {
        qsizetype end = start;
        while (end < body.size() && body[end] != '\r' && body[end] != '\n')
            ++end;
        const auto record = parseLine(Codec::decode(QByteArrayView(body).sliced(start, end - start)));
        if (record && isKnownKind(record->WebKind))
            return UpdateOutcome::Replace;
        start = end + 1;
    }
    // No line had a known kind, so the body is refused.
    return UpdateOutcome::Failed;
}

bool replaceFile(const QString &path, const QByteArray &bytes, FileError *reason)
{
    const FileWrite::Outcome written = FileWrite::replace(path, bytes);
    if (!written && reason)
        *reason = written.error;
    return written.ok;
}

bool isWebAddress(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == u"http" || scheme == u"https") && !u.host().isEmpty();
}

QString counterText(int value)
{
    // Padded with zeros to four digits, e.g. 7 gives "0007"; 12345 stays "12345".
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

QString searchAddress(const QString &server, const QString &text)
{
    // The text is percent-encoded so spaces, '&' or '=' cannot break the query.
    return server + QStringLiteral("/modules.php?name=Edonkey&d_op=search&query=") +
           QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace WebLinks
