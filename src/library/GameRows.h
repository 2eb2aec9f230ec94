#pragma once

#include "platform/widgets/ListRows.h"

#include <QStringList>

/// The main window's visible rows over the listed file names: the name before
/// its first dot, cut to 30 characters, with the icon of its type word. Nothing
/// is kept per row but the names themselves, shared with the list they come from.
class GameRows : public ListRows
{
    Q_OBJECT

public:
    using ListRows::ListRows;

    /// Lists these names of `folder` in place of the ones listed so far.
    void setNames(const QString &folder, const QStringList &names);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QString cellText(int row, int column) const override;
    QString iconKey(int row) const override;

private:
    QString m_folder;
    QStringList m_names;
};
