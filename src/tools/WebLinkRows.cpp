/*
 * Backs the web-link list rows with a WebLinkTable. setLinks swaps the table inside a model reset,
 * and each row's text, icon key and key are read from the table by row index.
 */
#include "tools/WebLinkRows.h"

void WebLinkRows::setLinks(WebLinkTable links, int keysBefore)
{
    beginResetModel();
    m_links = std::move(links);
    m_keysBefore = keysBefore;
    endResetModel();
}

int WebLinkRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_links.size());
}

QString WebLinkRows::cellText(int row, int column) const
{
    return column == 0 && row >= 0 && row < m_links.size() ? m_links.name(row).toString() : QString();
}

QString WebLinkRows::iconKey(int row) const
{
    return row >= 0 && row < m_links.size() ? m_links.kind(row).toString() : QString();
}

QString WebLinkRows::rowKey(int row) const
{
    // Keys count on from keysBefore, starting at one: with keysBefore 3, row 0 gets "wolas4".
    return QStringLiteral("wolas") + QString::number(m_keysBefore + row + 1);
}
