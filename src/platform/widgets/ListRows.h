#pragma once

// Rows of a list view kept by their owner, for lists too long for an item per cell.

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QStringList>

class ImageList;

/// Rows that their owner keeps in its own records and a ListView shows
/// without an object per row or cell. Rows count from 0 here. The owner
/// announces its changes as any Qt model does (a reset for a new listing).
class ListRows : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    /// The row's text (column 0) or its sub-item `column` (from 1).
    virtual QString cellText(int row, int column) const = 0;
    /// The image list key of the row's icon and small icon; empty for none.
    virtual QString iconKey(int row) const = 0;
    /// The row's key; rows have none unless the owner gives them one.
    virtual QString rowKey(int row) const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// Set by the list that shows the rows: its column headers and its
    /// image list (not owned).
    void setHeaders(const QStringList &headers);
    void setImageList(const ImageList *images);

private:
    QPixmap picture(const QString &key) const;

    QStringList m_headers;
    const ImageList *m_images = nullptr;
    mutable QHash<QString, QPixmap> m_pictures; // by icon key, looked up once
};
