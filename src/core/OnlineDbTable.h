#pragma once

#include "core/OnlineDb.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

/// Entries of the online database kept as the decoded text of the cache and
/// where each entry's line lies in it. A listing of the 650,000 entries a
/// full download can hold costs little more than the file, and no entry is
/// copied until a field of it is asked for.
class OnlineDbTable
{
public:
    /// Every entry of a file's bytes, read as OnlineDb::parse reads them; with a
    /// filter, only those that pass it.
    static OnlineDbTable parse(QByteArrayView bytes, const OnlineDb::EntryFilter *filter = nullptr);
    /// Same for the cache file; nothing when OnlineDb::readCache would give nothing.
    static std::optional<OnlineDbTable> readCache(const QString &path, const OnlineDb::EntryFilter *filter = nullptr);

    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }

    /// The fields of entry i (from 0) as views into the table, Kind as written.
    OnlineDb::OLDBEntryView view(qsizetype i) const;
    /// Entry i as an entry of its own, Kind upper-cased.
    OLDBEntry entry(qsizetype i) const;

    /// Adds an entry at the end. Its fields cannot hold the section sign.
    void append(const OLDBEntry &entry);

private:
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    QString m_text;
    std::vector<Line> m_lines;
};
