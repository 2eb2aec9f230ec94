/*
 * Turns an owner's cellText and iconKey into Qt model data: display text for every column, and for
 * column 0 a decoration looked up in the image list by key and cached by key. The owner supplies
 * rowCount; columnCount follows the headers. setHeaders and setImageList are called by the list
 * that shows the rows and announce their changes to its views.
 */
#include "platform/widgets/ListRows.h"

#include "platform/widgets/ImageList.h"

QString ListRows::rowKey(int) const
{
    return QString();
}

int ListRows::columnCount(const QModelIndex &parent) const
{
    // At least one column, so a list without headers still shows its rows' text.
    return parent.isValid() ? 0 : qMax(1, int(m_headers.size()));
}

QVariant ListRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::DecorationRole && index.column() == 0) {
        const QPixmap p = picture(iconKey(index.row()));
        return p.isNull() ? QVariant() : QVariant(p);
    }
    return QVariant();
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListRows::setHeaders(const QStringList &headers)
{
    // Column inserts or removals are announced around the change of m_headers, which columnCount
    // reads: going from 2 headers to 4 inserts columns 2 to 3.
    const int before = columnCount();
    const int after = qMax(1, int(headers.size()));
    if (after > before)
        beginInsertColumns(QModelIndex(), before, after - 1);
    else if (after < before)
        beginRemoveColumns(QModelIndex(), after, before - 1);
    m_headers = headers;
    if (after > before)
        endInsertColumns();
    else if (after < before)
        endRemoveColumns();
    emit headerDataChanged(Qt::Horizontal, 0, after - 1);
}

void ListRows::setImageList(const ImageList *images)
{
    m_images = images;
    // Cached pictures came from the old image list, so they are dropped and column 0's icons are
    // announced as changed.
    m_pictures.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

QPixmap ListRows::picture(const QString &key) const
{
    if (!m_images || key.isEmpty())
        return QPixmap();
    auto it = m_pictures.constFind(key);
    // A key missing from the image list is cached too, as a null pixmap, so each key is looked up
    // once.
    if (it == m_pictures.constEnd())
        it = m_pictures.insert(key, m_images->picture(m_images->indexOf(ImageRef(key))));
    return *it;
}
