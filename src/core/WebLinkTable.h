#pragma once

#include "core/WebLinks.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

/// The records of the link files kept as their decoded text and where each
/// record's line lies in it: a million links cost little more than the files,
/// and a record is split only when it is asked for.
class WebLinkTable
{
public:
    /// Adds the records of a link file's bytes, read as WebLinks::parseLinks reads
    /// them, whose kind `keep` accepts (all without it).
    void appendFile(QByteArrayView bytes, const std::function<bool(QStringView kind)> &keep = {});
    /// Same for a link file; a missing or unreadable one adds nothing.
    void appendPath(const QString &path, const std::function<bool(QStringView kind)> &keep = {});
    void clear();

    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }

    /// Record i (from 0), its line included.
    WebLinkRecord record(qsizetype i) const;
    QStringView name(qsizetype i) const;
    QStringView kind(qsizetype i) const;

private:
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    QStringView line(qsizetype i) const;

    QString m_text;
    std::vector<Line> m_lines;
};
