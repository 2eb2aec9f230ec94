#pragma once

// Stands in for the toolkit's list view component.

#include "platform/widgets/ImageList.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

class QListView;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

/// A list of rows (numbered from 1), each with a text, an optional unique
/// key, an icon and a small icon from the bound image list, and sub-items
/// shown in report view under the column headers 2 and on.
class ListView : public QWidget
{
    Q_OBJECT

public:
    enum class View { Icon, SmallIcon, List, Report };

    explicit ListView(QWidget *parent = nullptr);

    void setView(View view);
    View view() const { return m_viewMode; }

    /// The pictures the rows' icons and small icons name; not owned.
    void setImageList(const ImageList *images);
    const ImageList *imageList() const { return m_images; }

    /// A fixed row height in pixels; 0 for the style's own.
    void setRowHeight(int pixels);

    /// Report view: the column headers, the first over the rows' texts.
    void setColumnHeaders(const QStringList &headers);
    QStringList columnHeaders() const;
    void setColumnWidth(int column, int pixels);

    /// Adds a row at `position` (from 1; 0 for the end) and returns its
    /// number. A repeated key (keys match without regard to case), an icon
    /// the image list lacks or a position past the end adds nothing and gives 0.
    int addItem(const QString &text, const QString &key = QString(), const ImageRef &icon = ImageRef(),
                const ImageRef &smallIcon = ImageRef(), int position = 0);
    /// Removes one row; false when there is no such row.
    bool removeItem(int row);
    /// Removes every row; nothing is selected afterwards.
    void clear();

    int count() const;
    QString text(int row) const;
    void setText(int row, const QString &text);
    QString key(int row) const;
    /// The row with that key, or 0.
    int rowOfKey(const QString &key) const;

    /// Sub-item i (from 1) of a row.
    void setSubItem(int row, int i, const QString &text);
    QString subItem(int row, int i) const;

    /// Makes the row the selected one without raising Click; false when
    /// there is no such row.
    bool markSelected(int row);
    /// The selected row, or 0 when none is.
    int selectedRow() const;

    /// The first row from the top whose text begins with `text` (equals it
    /// when not partial), letter case aside; 0 when none does.
    int findItem(const QString &text, bool partial = true) const;

signals:
    /// The user clicked a row; it is already the selected one.
    void Click();
    void DblClick();
    /// The pointer moved over the list; the position is in the list's pixels.
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStandardItem *head(int row) const;
    void applyIcons(QStandardItem *item);
    void applyView();

    QStandardItemModel *m_model;
    QTreeView *m_report;
    QListView *m_list;
    QStackedLayout *m_stack;
    const ImageList *m_images = nullptr;
    View m_viewMode = View::Icon;
    QSet<QString> m_keys;
    QStringList m_headers;
};
