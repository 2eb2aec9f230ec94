#include "core/WebLinkTable.h"

#include "core/Codec.h"
#include "core/RegularFile.h"
#include "core/WebLinks.h"

namespace
{

// The first three ";" fields of a record's line; false when it has fewer.
bool linkFields(QStringView line, QStringView &name, QStringView &url, QStringView &kind)
{
    const qsizetype first = line.indexOf(u';');
    const qsizetype second = first < 0 ? -1 : line.indexOf(u';', first + 1);
    if (second < 0)
        return false;
    const qsizetype third = line.indexOf(u';', second + 1);
    name = line.first(first);
    url = line.sliced(first + 1, second - first - 1);
    kind = third < 0 ? line.sliced(second + 1) : line.sliced(second + 1, third - second - 1);
    return true;
}

} // namespace

void WebLinkTable::appendPath(const QString &path, const std::function<bool(QStringView)> &keep)
{
    // Read, never mapped: another program may cut the file short while it is read,
    // which ends a read early but would make a mapped page fault.
    const RegularFile::Read read = RegularFile::readAll(path, WebLinks::MaxFileBytes);
    if (read)
        appendFile(read.bytes, keep);
}

void WebLinkTable::appendFile(QByteArrayView bytes, const std::function<bool(QStringView)> &keep)
{
    const qsizetype base = m_text.size();
    m_text += Codec::decode(bytes);
    const QStringView all(m_text);
    const qsizetype n = all.size();
    qsizetype start = base;
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView text = all.sliced(start, end - start);
        const qsizetype lineStart = start;
        start = end + (end + 1 < n && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        QStringView name, url, kind;
        if (text.isEmpty() || !linkFields(text, name, url, kind))
            continue;
        if (!keep || keep(kind))
            m_lines.push_back({lineStart, text.size()});
    }
    // Each file ends its last line, so the next file's first line stands alone.
    m_text += u'\n';
}

void WebLinkTable::clear()
{
    m_text.clear();
    m_lines.clear();
}

QStringView WebLinkTable::line(qsizetype i) const
{
    const Line &l = m_lines[size_t(i)];
    return QStringView(m_text).sliced(l.start, l.length);
}

WebLinkRecord WebLinkTable::record(qsizetype i) const
{
    const QStringView text = line(i);
    QStringView name, url, kind;
    linkFields(text, name, url, kind);
    return WebLinkRecord{name.toString(), url.toString(), kind.toString(), text.toString()};
}

QStringView WebLinkTable::name(qsizetype i) const
{
    QStringView name, url, kind;
    linkFields(line(i), name, url, kind);
    return name;
}

QStringView WebLinkTable::kind(qsizetype i) const
{
    QStringView name, url, kind;
    linkFields(line(i), name, url, kind);
    return kind;
}
