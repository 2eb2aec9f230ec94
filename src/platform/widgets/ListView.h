#pragma once

// A list widget with icon, list and report (column) views: a QListView and a
// QTreeView over one QStandardItemModel (or a ListRows model for long lists),
// with rows numbered from 1.

#include "platform/widgets/ImageList.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <utility>

class ListRows;
class QAbstractItemModel;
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

    /// Small icons drawn straight on the window's skin: no frame, no
    /// background, white text and the skins' blue selection.
    void showOnSkin();

    /// The pictures the rows' icons and small icons name; not owned.
    void setImageList(const ImageList *images);
    const ImageList *imageList() const { return m_images; }

    /// Shows the rows an owner keeps (not owned) in place of the rows added
    /// one by one; nullptr goes back to those. While an owner's rows are
    /// shown, only the owner changes them: adding, removing and setting texts
    /// here change nothing, and clear() only clears the selection. Set it
    /// before the headers and widths, which it keeps from then on.
    void setRows(ListRows *rows);
    ListRows *rows() const { return m_rows; }

    /// A fixed row height in pixels; 0 for the style's own.
    void setRowHeight(int pixels);

    /// Lays the list out unscrolled inside its parent, the clip box that pages
    /// it: `pixels` tall, its top moved by setTop. Past the tallest widget Qt
    /// allows, the widget stays within that limit and scrolls its rows inside
    /// itself, so top() and laidOutHeight() read as on a widget without one.
    void setLaidOutHeight(int pixels);
    int laidOutHeight() const { return m_laidOut < 0 ? height() : m_laidOut; }
    void setTop(int top);
    int top() const { return m_laidOut < 0 ? y() : m_top; }
    /// The tallest the widget is made when laid out, at least its clip box's
    /// height: Qt's limit unless set lower.
    void setHeightLimit(int pixels);

    /// Report view: the column headers, the first over the rows' texts.
    void setColumnHeaders(const QStringList &headers);
    QStringList columnHeaders() const;
    /// The column keeps this width when the rows or headings change.
    void setColumnWidth(int column, int pixels);

    /// Adds a row at `position` (from 1; 0 for the end) and returns its
    /// number. A repeated key (keys match without regard to case), an icon
    /// the image list lacks or a position past the end adds nothing and gives 0.
    int addItem(const QString &text, const QString &key = QString(), const ImageRef &icon = ImageRef(),
                const ImageRef &smallIcon = ImageRef(), int position = 0);
    /// Adds a row at the end with its sub-items (from 1) in one step, far cheaper than
    /// addItem and setSubItem cell by cell for long lists. Gives 0 as addItem does.
    int addItem(const QString &text, const ImageRef &smallIcon, const QStringList &subItems);
    /// Adds rows at the end in one step, each with its text and small icon, or with no
    /// icon where the image list lacks it. Gives the number of the first, or 0 when none
    /// can be added (the list shows its owner's rows).
    int addItems(const QList<std::pair<QString, ImageRef>> &rows);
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
    /// The image list key of a row's icon; empty when it has none.
    QString iconKey(int row) const;

    /// Sub-item i (from 1) of a row.
    void setSubItem(int row, int i, const QString &text);
    QString subItem(int row, int i) const;

    /// Makes the row the selected one without raising Click; false when
    /// there is no such row. Only the program's own changes go unreported.
    bool markSelected(int row);
    /// The selected row, or 0 when none is.
    int selectedRow() const;

    /// Enter on the marked row raises DblClick, as on any desktop's list;
    /// off (the default), Enter goes on to the window's default button.
    void setEnterOpensRow(bool on) { m_enterOpensRow = on; }

    /// The first row from the top whose text begins with `text` (equals it
    /// when not partial), letter case aside; 0 when none does.
    int findItem(const QString &text, bool partial = true) const;

signals:
    /// The user made a row the selected one (a click, the keys, a press dragged
    /// over rows) or clicked the selected row; the row is already selected.
    void Click();
    void DblClick();
    /// The selected row changed, by the mouse, the keyboard or markSelected.
    void SelectionChanged();
    /// The pointer moved over the list; the position is in the list's pixels.
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSelectionChanged();
    void onClicked();
    QStandardItem *head(int row) const;
    QAbstractItemModel *shown() const;
    bool hasRow(int row) const;
    void shareSelection();
    void applyIcons(QStandardItem *item);
    void applyView();
    void applyColumnWidths();
    void placeLaidOut();
    void keepScroll();

    QStandardItemModel *m_model;
    ListRows *m_rows = nullptr;
    QTreeView *m_report;
    QListView *m_list;
    QStackedLayout *m_stack;
    const ImageList *m_images = nullptr;
    View m_viewMode = View::Icon;
    QSet<QString> m_keys;
    QStringList m_headers;
    QList<int> m_widths;          // set by setColumnWidth, kept across models; -1 for none
    bool m_programChange = false; // the program, not the user, moves the selection
    bool m_clickRaised = false;   // this press already raised Click by selecting
    bool m_enterOpensRow = false;
    int m_laidOut = -1; // the laid-out height; -1 while the list scrolls itself
    int m_top = 0;
    int m_heightLimit = QWIDGETSIZE_MAX;
    int m_scroll = 0; // rows scrolled inside the widget past its height limit, in pixels
};
