#include "library/GameRows.h"

#include "core/GameList.h"

void GameRows::setNames(const QString &folder, const QStringList &names)
{
    beginResetModel();
    m_folder = folder;
    m_names = names;
    endResetModel();
}

int GameRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QString GameRows::cellText(int row, int column) const
{
    return column == 0 && row >= 0 && row < m_names.size() ? GameList::rowText(m_names.at(row)) : QString();
}

// Worked out when the row is drawn: a "bin" file's size is read for the rows shown only.
QString GameRows::iconKey(int row) const
{
    return row >= 0 && row < m_names.size() ? GameList::iconKey(GameList::row(m_names.at(row), m_folder).icon)
                                            : QString();
}
