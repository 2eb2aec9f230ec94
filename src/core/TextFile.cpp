/*
 * Reads text files through RegularFile under a byte limit and decodes them with Codec. Writes
 * encode each line, end it with CR LF and replace the file through FileWrite::replace. splitLines
 * is the shared rule for where lines end.
 */
#include "core/TextFile.h"

#include "core/Codec.h"
#include "core/FileWrite.h"
#include "core/RegularFile.h"

namespace TextFile
{

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    // Example: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\n" gives "a" and "". An empty line in
    // the middle stays; only the empty tail after the last end is dropped.
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        // CR LF counts as one end; the LF is skipped so it does not make an empty line.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

std::optional<QString> readAll(const QString &path, qint64 limit)
{
    const RegularFile::Read read = RegularFile::readAll(path, limit);
    if (!read)
        return std::nullopt;
    // The whole file is decoded at once, line ends included.
    return Codec::decode(read.bytes);
}

std::optional<QStringList> readLines(const QString &path, qint64 limit)
{
    const RegularFile::Read read = RegularFile::readAll(path, limit);
    if (!read)
        return std::nullopt;
    QStringList out;
    // Each line is decoded on its own, after its end has been removed.
    for (const QByteArray &line : splitLines(read.bytes))
        out.append(Codec::decode(line));
    return out;
}

bool writeLines(const QString &path, const QStringList &lines, FileError *reason)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Codec::encode(line);
        bytes += "\r\n";
    }
    const FileWrite::Outcome written = FileWrite::replace(path, bytes);
    // reason is written only on failure.
    if (!written && reason)
        *reason = written.error;
    return written.ok;
}

} // namespace TextFile
