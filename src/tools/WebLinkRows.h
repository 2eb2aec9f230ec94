#pragma once

#include "core/WebLinkTable.h"
#include "platform/widgets/ListRows.h"

/// The web-link directory's list rows over the listed records: text WebName,
/// icon keyed by WebKind, key "wolas" and a running number.
class WebLinkRows : public ListRows
{
    Q_OBJECT

public:
    using ListRows::ListRows;

    /// Lists these records in place of the ones listed so far; their keys
    /// number on from `keysBefore`.
    void setLinks(WebLinkTable links, int keysBefore);
    const WebLinkTable &links() const { return m_links; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QString cellText(int row, int column) const override;
    QString iconKey(int row) const override;
    QString rowKey(int row) const override;

private:
    WebLinkTable m_links;
    int m_keysBefore = 0;
};
