#pragma once

// Counts how often a list view measures a row, to check that a long list is
// laid out from one measured row and not row by row.

#include <QAbstractItemView>
#include <QStyledItemDelegate>

class SizeHintCounter : public QStyledItemDelegate
{
public:
    explicit SizeHintCounter(QAbstractItemView *view) : QStyledItemDelegate(view) { view->setItemDelegate(this); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++count;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    mutable int count = 0;
};
