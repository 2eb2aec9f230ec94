/*
 * Reads the language table once, on first use, into sections in file order, each with the distinct
 * keys it names, and answers whether a given section and key pair is present.
 */
#include "LangTable.h"

#include <QFile>

namespace LangTable
{

namespace
{

// Lines are "[Section]" or "key.code = text"; "#" starts a comment.
QList<Section> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The language table %s cannot be read: %s", qPrintable(path), qPrintable(file.errorString()));
        return {};
    }
    QList<Section> out;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            out.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        // The key is everything before the first dot, so "title.eng = x" gives "title". Lines
        // before any section, and lines whose first character is a dot, are skipped.
        const qsizetype dot = line.indexOf(u'.');
        if (out.isEmpty() || dot <= 0)
            continue;
        const QString key = line.left(dot);
        // The same key repeats once per language code, so only its first appearance is kept,
        // compared without case.
        if (!out.last().keys.contains(key, Qt::CaseInsensitive))
            out.last().keys.append(key);
    }
    return out;
}

} // namespace

const QList<Section> &sections()
{
    // A function-local static is read on the first call, initialised once even across threads, and
    // never read again.
    static const QList<Section> table = read(QStringLiteral(KESTRIX_SOURCE_DIR "/scripts/lang/texts.txt"));
    return table;
}

bool contains(const QString &section, const QString &key)
{
    for (const Section &s : sections()) {
        // The first section with that name decides; a later section with the same name is never
        // searched.
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return s.keys.contains(key, Qt::CaseInsensitive);
    }
    return false;
}

} // namespace LangTable
