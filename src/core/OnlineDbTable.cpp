#include "core/OnlineDbTable.h"

#include "core/Codec.h"
#include "core/RegularFile.h"

OnlineDbTable OnlineDbTable::parse(QByteArrayView bytes, const OnlineDb::EntryFilter *filter)
{
    OnlineDbTable table;
    table.m_text = Codec::decode(bytes);
    const QStringView all(table.m_text);
    const qsizetype n = all.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(start, end - start);
        const qsizetype lineStart = start;
        start = end + (end + 1 < n && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (OnlineDb::isSkipped(line))
            continue;
        if (!filter || filter->passes(OnlineDb::splitView(line)))
            table.m_lines.push_back({lineStart, line.size()});
    }
    return table;
}

std::optional<OnlineDbTable> OnlineDbTable::readCache(const QString &path, const OnlineDb::EntryFilter *filter)
{
    // Read, never mapped: another program may cut the file short while it is read,
    // which ends a read early but would make a mapped page fault.
    const RegularFile::Read read = RegularFile::readAll(path, OnlineDb::MaxCacheBytes);
    if (!read)
        return std::nullopt;
    return parse(read.bytes, filter);
}

OnlineDb::OLDBEntryView OnlineDbTable::view(qsizetype i) const
{
    const Line &l = m_lines[size_t(i)];
    return OnlineDb::splitView(QStringView(m_text).sliced(l.start, l.length));
}

OLDBEntry OnlineDbTable::entry(qsizetype i) const
{
    const Line &l = m_lines[size_t(i)];
    return OnlineDb::splitEntry(QStringView(m_text).sliced(l.start, l.length));
}

void OnlineDbTable::append(const OLDBEntry &e)
{
    // Its own line at the end of the text, so every entry is read the same way.
    const QChar sep(0x00A7);
    m_text += u'\n';
    const qsizetype start = m_text.size();
    m_text += e.System + sep + e.Game + sep + e.Company + sep + e.Date + sep + e.Info + sep + e.Kind + sep + e.Author;
    m_lines.push_back({start, m_text.size() - start});
}
