/*
 * Serves list rows straight from an OnlineDbTable, read through per-row views, with no widget item
 * per entry.
 */
#include "tools/OnlineDbRows.h"

void OnlineDbRows::setEntries(OnlineDbTable entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void OnlineDbRows::append(const OLDBEntry &entry)
{
    // The new entry's row is the old size: with three entries it lands at row 3.
    const int row = int(m_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.append(entry);
    endInsertRows();
}

int OnlineDbRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QString OnlineDbRows::cellText(int row, int column) const
{
    // Rows out of range, like unknown columns, read as empty text.
    if (row < 0 || row >= m_entries.size())
        return QString();
    const OnlineDb::OLDBEntryView e = m_entries.view(row);
    switch (column) {
    case 0:
        return e.Game.toString();
    case 1:
        return e.Company.toString();
    case 2:
        return e.Date.toString();
    case 3:
        return e.Kind.toString().toUpper();
    case 4:
        return e.Author.toString();
    case 5:
        return e.Info.toString();
    default:
        return QString();
    }
}

QString OnlineDbRows::iconKey(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.view(row).System.toString() : QString();
}
