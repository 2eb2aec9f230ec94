// Web-link files: a file reads as its lines split at ";" (three fields or more,
// empty lines skipped); a field passes the check exactly when it holds no
// separator, no line break and nothing the code page lacks, and records of such
// fields read back from their line, from a file of lines and after an append;
// a removal takes out exactly the first equal line and keeps every other line.
//
// Input: a first byte choosing the line to remove (past the last line: a line
// made of the file's first bytes), then the file. Each line of the file split
// at tabs (as UTF-8) is also a record to write.

#include "FuzzSupport.h"

#include "core/Codec.h"
#include "core/WebLinks.h"

namespace
{

using WebLinks::FieldCheck;
using WebLinks::RemoveResult;

constexpr qsizetype MaxAppends = 4;

QList<WebLinkRecord> plainLinks(const QByteArray &bytes)
{
    QList<WebLinkRecord> out;
    for (const QByteArray &raw : Fuzz::plainLines(bytes)) {
        const QString line = Codec::decode(raw);
        const QStringList f = line.split(u';');
        if (!line.isEmpty() && f.size() >= 3)
            out.append({f[0], f[1], f[2], line});
    }
    return out;
}

bool storable(const QString &field)
{
    bool encodable = false;
    Codec::encode(field, &encodable);
    return encodable && !field.contains(u';') && !field.contains(u'$') && !field.contains(u'\r') &&
           !field.contains(u'\n');
}

QString shown(const WebLinkRecord &r)
{
    return QStringLiteral("[%1] [%2] [%3] line [%4]").arg(r.WebName, r.WebUrl, r.WebKind, r.line);
}

void checkSame(const QList<WebLinkRecord> &got, const QList<WebLinkRecord> &expected, const QString &context)
{
    FUZZ_CHECK(got.size() == expected.size(),
               context + QStringLiteral("\n%1 records, expected %2").arg(got.size()).arg(expected.size()));
    for (qsizetype i = 0; i < got.size(); ++i) {
        const WebLinkRecord &g = got[i];
        const WebLinkRecord &e = expected[i];
        FUZZ_CHECK(g.WebName == e.WebName && g.WebUrl == e.WebUrl && g.WebKind == e.WebKind && g.line == e.line,
                   context + QStringLiteral("\nrecord %1: %2\nexpected: %3").arg(i).arg(shown(g), shown(e)));
    }
}

// The records to write: every line of the file split at tabs, whose three fields pass the check.
QList<WebLinkRecord> writableRecords(const QByteArray &file, const QString &context)
{
    QList<WebLinkRecord> out;
    for (const QByteArray &raw : Fuzz::plainLines(file)) {
        const QStringList f = QString::fromUtf8(raw).split(u'\t');
        for (const QString &field : f) {
            const bool ok = WebLinks::checkField(field) == FieldCheck::Ok;
            FUZZ_CHECK(ok == storable(field), context + QStringLiteral("\nfield [%1]").arg(field));
        }
        if (f.size() < 3 || !storable(f[0]) || !storable(f[1]) || !storable(f[2]))
            continue;
        WebLinkRecord r{f[0], f[1], f[2], QString()};
        r.line = WebLinks::recordLine(r);
        out.append(r);
    }
    return out;
}

void checkRoundTrips(const QList<WebLinkRecord> &records, const QString &context)
{
    QByteArray file;
    for (const WebLinkRecord &r : records) {
        FUZZ_CHECK(r.line == r.WebName + u';' + r.WebUrl + u';' + r.WebKind, context);
        const auto back = WebLinks::parseLine(r.line);
        FUZZ_CHECK(back.has_value(), context + QStringLiteral("\n") + shown(r));
        checkSame({*back}, {r}, context);
        file += Codec::encode(r.line) + "\r\n";
    }
    checkSame(WebLinks::parseLinks(file), records, context + QStringLiteral("\n(a file of record lines)"));
}

void checkAppends(const QByteArray &file, const QList<WebLinkRecord> &records, const QString &context)
{
    const QString path = Fuzz::scratchPath(QStringLiteral("append/url_perso.dat"));
    Fuzz::writeFile(path, file);
    QByteArray before = file;
    QList<WebLinkRecord> expected = WebLinks::parseLinks(file);
    for (qsizetype i = 0; i < records.size() && i < MaxAppends; ++i) {
        FUZZ_CHECK(WebLinks::appendRecord(path, records[i]), context);
        const QByteArray after = Fuzz::readFile(path);
        FUZZ_CHECK(after == before + "\r\n" + Codec::encode(records[i].line) + "\r\n",
                   context + QStringLiteral("\nappended: ") + Fuzz::escaped(after));
        expected.append(records[i]);
        checkSame(WebLinks::readLinks(path), expected, context + QStringLiteral("\n(after an append)"));
        before = after;
    }
}

void checkRemove(const QByteArray &file, int choice, const QString &context)
{
    const QList<QByteArray> lines = Fuzz::plainLines(file);
    const QString line = choice < lines.size() ? Codec::decode(lines[choice]) : QString::fromUtf8(file.left(16));
    qsizetype found = -1;
    for (qsizetype i = 0; i < lines.size() && found < 0; ++i) {
        if (Codec::decode(lines[i]) == line)
            found = i;
    }
    const QString path = Fuzz::scratchPath(QStringLiteral("remove/url_perso.dat"));
    Fuzz::writeFile(path, file);
    const RemoveResult r = WebLinks::removeLine(path, line);
    const QByteArray after = Fuzz::readFile(path);
    const QString removing = context + QStringLiteral("\nremoving [%1], left\n").arg(line) + Fuzz::escaped(after);
    if (found < 0) {
        FUZZ_CHECK(r == RemoveResult::NotFound && after == file, removing);
        return;
    }
    QList<QByteArray> rest = lines;
    rest.removeAt(found);
    FUZZ_CHECK(r == RemoveResult::Removed && after == Fuzz::joined(rest), removing);
    // A file of CR LF lines loses that line's bytes and nothing else.
    if (file == Fuzz::joined(lines)) {
        const qsizetype at = Fuzz::joined(lines.first(found)).size();
        FUZZ_CHECK(after == file.left(at) + file.mid(at + lines[found].size() + 2), removing);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = Fuzz::bytes(data, size);
    const int choice = in.isEmpty() ? 0 : static_cast<unsigned char>(in[0]);
    const QByteArray file = in.mid(1);
    const QString context = QStringLiteral("file\n") + Fuzz::escaped(file.left(600));

    checkSame(WebLinks::parseLinks(file), plainLinks(file), context);
    const QList<WebLinkRecord> records = writableRecords(file, context);
    checkRoundTrips(records, context);
    checkAppends(file, records, context);
    checkRemove(file, choice, context);
    return 0;
}
