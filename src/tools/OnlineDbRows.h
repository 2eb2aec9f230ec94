#pragma once

#include "core/OnlineDbTable.h"
#include "platform/widgets/ListRows.h"

/// The online database's list rows over the listed entries: text Game, the
/// icon keyed by System, sub-items Company, Date, Kind (upper-cased), Author, Info.
class OnlineDbRows : public ListRows
{
    Q_OBJECT

public:
    using ListRows::ListRows;

    /// Lists these entries in place of the ones listed so far.
    void setEntries(OnlineDbTable entries);
    /// Adds one entry at the end.
    void append(const OLDBEntry &entry);
    const OnlineDbTable &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QString cellText(int row, int column) const override;
    QString iconKey(int row) const override;

private:
    OnlineDbTable m_entries;
};
