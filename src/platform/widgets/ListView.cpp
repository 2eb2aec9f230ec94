/*
 * Shows one set of rows either in a QListView (icon, small-icon and list arrangements) or in a
 * QTreeView with column headers (report), stacked so one is visible. Rows come from the built-in
 * QStandardItemModel, filled by addItem and addItems with positions from 1, or from an owner's
 * ListRows; with ListRows the adding, editing and removing calls do nothing and reads go to the
 * owner. Both views share one model and one selection model; selection changes become Click unless
 * m_programChange marks them as the program's own. An optional laid-out height lets the owner page
 * a tall list in a clip box, moving the widget and scrolling it itself.
 */
#include "platform/widgets/ListView.h"

#include "core/ShownName.h"
#include "platform/widgets/ListRows.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace
{

// Roles of the built-in model's column-0 items: the row's key, and the image-list positions of its
// large and small icons, 0 for none.
enum Role { KeyRole = Qt::UserRole + 1, IconRole, SmallIconRole };

// Gives every row the height the owner pages by, and the icon column to rows
// without an icon, so every text starts in one column. A one-column row is
// never wider than the list, so a long text ends in "..." instead of being cut off.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Height given to every row when above 0; 0 keeps the style's height.
    int rowHeight = 0;
    QSize iconColumn; // empty when the list has no image list

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A row without its own icon still reserves the icon's room, so with 16x16 icons its text
        // starts where the other rows' texts do.
        if (index.column() == 0 && !iconColumn.isEmpty() && !(option->features & QStyleOptionViewItem::HasDecoration)) {
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = iconColumn;
        }
    }

public:
    // Drawn escaped; the rows' own texts, which the program works with, stay as they are.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return ShownName::escaped(QStyledItemDelegate::displayText(value, locale));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (rowHeight > 0)
            s.setHeight(rowHeight);
        // Only the list arrangement caps the width at the viewport's, so the style elides a long
        // text; icon mode and the report keep natural widths.
        if (auto *list = qobject_cast<const QListView *>(option.widget);
            list && list->viewMode() == QListView::ListMode)
            s.setWidth(qMin(s.width(), list->viewport()->width()));
        return s;
    }
};

// Settings both views share: one whole row selected at a time, no editing in place, mouse tracking
// on.
void setUpView(QAbstractItemView *v)
{
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setMouseTracking(true);
}

} // namespace

// The two views are made without a parent; adding them to the stacked layout makes them this
// widget's children.
ListView::ListView(QWidget *parent)
    : QWidget(parent), m_model(new QStandardItemModel(this)), m_report(new QTreeView), m_list(new QListView),
      m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_report);

    m_report->setModel(m_model);
    m_list->setModel(m_model);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_list->setMovement(QListView::Static);
    m_list->setUniformItemSizes(true);

    // One delegate serves both views, so rowHeight and iconColumn set through the list's delegate
    // reach the report too.
    auto *delegate = new RowHeightDelegate(this);
    for (QAbstractItemView *v :
         {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_report)}) {
        setUpView(v);
        v->setItemDelegate(delegate);
        // Mouse events arrive at the viewport and keys at the view itself, so both are filtered.
        v->viewport()->installEventFilter(this);
        v->installEventFilter(this);
        connect(v, &QAbstractItemView::clicked, this, &ListView::onClicked);
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
    }
    shareSelection();
    applyView();
}

// Both arrangements show the same rows and the same selection.
void ListView::shareSelection()
{
    // The report takes the list's selection model; its own is deleted unless it is already that
    // one, as setSelectionModel leaves the replaced one alive.
    QItemSelectionModel *own = m_report->selectionModel();
    m_report->setSelectionModel(m_list->selectionModel());
    if (own != m_list->selectionModel())
        delete own;
    // Only the list's selection model is watched; after shareSelection it is the report's too.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::onSelectionChanged);
}

void ListView::setRows(ListRows *rows)
{
    if (rows == m_rows)
        return;
    // Everything below is the program's change, so selection signals it causes raise no Click.
    const QScopedValueRollback programChange(m_programChange, true);
    // setModel gives each view a new selection model and leaves the old one alive; it is deleted
    // once both views have moved off it.
    QItemSelectionModel *old = m_list->selectionModel();
    m_rows = rows;
    m_list->setModel(shown());
    m_report->setModel(shown());
    if (old != m_list->selectionModel())
        delete old;
    shareSelection();
    if (m_rows) {
        // The owner's model learns the headers and image list this widget keeps for whichever
        // model is shown.
        m_rows->setHeaders(m_headers);
        m_rows->setImageList(m_images);
    }
    applyColumnWidths();
}

QAbstractItemModel *ListView::shown() const
{
    return m_rows ? static_cast<QAbstractItemModel *>(m_rows) : m_model;
}

bool ListView::hasRow(int row) const
{
    // Rows count from 1 here: row 1 is model row 0.
    return row >= 1 && row <= shown()->rowCount();
}

// Every way the user moves the marked row selects that row for the owner, so
// what is marked and what the owner acts on never differ.
void ListView::onSelectionChanged()
{
    // SelectionChanged is raised for every change, Click only for a user's change that leaves a
    // row selected.
    emit SelectionChanged();
    if (m_programChange || selectedRow() == 0)
        return;
    // Tells onClicked, which follows for a click that selected a row, that Click was already
    // raised, so such a click raises it once.
    m_clickRaised = true;
    emit Click();
}

void ListView::onClicked()
{
    // A click that selected its row has already been told.
    if (!m_clickRaised)
        emit Click();
    m_clickRaised = false;
}

void ListView::setView(View view)
{
    m_viewMode = view;
    applyView();
}

void ListView::showOnSkin()
{
    // Small icons, no frames, and a transparent background with white text, so the rows lie on a
    // painted window.
    setView(View::SmallIcon);
    for (auto *area : findChildren<QAbstractScrollArea *>())
        area->setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; color: white; "
                                 "selection-background-color: #3a6ea5; }"));
}

void ListView::applyView()
{
    const bool report = m_viewMode == View::Report;
    m_report->setHeaderHidden(!report);
    // The icon arrangement flows left to right and wraps; the others make one column from top to
    // bottom.
    if (m_viewMode == View::Icon) {
        m_list->setViewMode(QListView::IconMode);
        m_list->setFlow(QListView::LeftToRight);
        m_list->setWrapping(true);
    } else {
        m_list->setViewMode(QListView::ListMode);
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(false);
    }
    // Rows are laid out again when the list's width changes.
    m_list->setResizeMode(QListView::Adjust);
    m_stack->setCurrentWidget(report ? static_cast<QWidget *>(m_report) : m_list);
    // Whoever gives the list the keyboard gives it to the rows shown.
    setFocusProxy(m_stack->currentWidget());
    // Giving the owner's model the image list again drops its cached pictures and redraws its
    // icons.
    if (m_rows)
        m_rows->setImageList(m_images);
    // Built-in rows switch between their large and small pictures to suit the new arrangement.
    for (int r = 0; r < m_model->rowCount(); ++r)
        applyIcons(m_model->item(r, 0));
}

void ListView::setImageList(const ImageList *images)
{
    m_images = images;
    if (images) {
        m_list->setIconSize(images->imageSize());
        m_report->setIconSize(images->imageSize());
    }
    // Set on the shared delegate: rows without an icon reserve the image size; without an image
    // list nothing is reserved.
    static_cast<RowHeightDelegate *>(m_list->itemDelegate())->iconColumn = images ? images->imageSize() : QSize();
    if (m_rows)
        m_rows->setImageList(images);
    for (int r = 0; r < m_model->rowCount(); ++r)
        applyIcons(m_model->item(r, 0));
}

void ListView::setRowHeight(int pixels)
{
    static_cast<RowHeightDelegate *>(m_list->itemDelegate())->rowHeight = pixels;
    // Both views lay out again because their uniform sizes are measured from one row and kept.
    m_list->doItemsLayout();
    m_report->doItemsLayout();
}

void ListView::setLaidOutHeight(int pixels)
{
    // The first call starts laid-out mode: the widget's current y becomes the top, and both views
    // are scrolled only through m_scroll.
    if (m_laidOut < 0) {
        m_top = y();
        for (QAbstractItemView *v :
             {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_report)}) {
            // Scrolling by pixels makes a scroll bar value a pixel offset, which m_scroll is; by
            // items it would count rows.
            v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            // Only the top set here scrolls the rows: not the wheel, not a key, not a new listing.
            connect(v->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListView::keepScroll);
            // A resize or a new listing changes the range and may move the value, so the offset is
            // put back then too.
            connect(v->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ListView::keepScroll);
        }
    }
    // A negative height counts as 0.
    m_laidOut = qMax(0, pixels);
    placeLaidOut();
}

void ListView::setTop(int top)
{
    // Before laid-out mode a new top simply moves the widget.
    if (m_laidOut < 0) {
        move(x(), top);
        return;
    }
    m_top = top;
    placeLaidOut();
}

void ListView::setHeightLimit(int pixels)
{
    // Kept to 1 and above, so 0 or a negative limit gives 1 pixel.
    m_heightLimit = qBound(1, pixels, QWIDGETSIZE_MAX);
    if (m_laidOut >= 0)
        placeLaidOut();
}

void ListView::placeLaidOut()
{
    const int shown = qMin(m_laidOut, m_heightLimit);
    // The widget covers the clip box wherever the top is; only what lies past the limit scrolls.
    m_scroll = qBound(0, -m_top, m_laidOut - shown);
    resize(width(), shown);
    move(x(), m_top + m_scroll);
    keepScroll();
}

void ListView::keepScroll()
{
    // A scroll that differs from m_scroll is put back; when the value already matches nothing is
    // set, so this handler does not call itself again.
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_report)})
        if (v->verticalScrollBar()->value() != m_scroll)
            v->verticalScrollBar()->setValue(m_scroll);
}

void ListView::setColumnHeaders(const QStringList &headers)
{
    m_headers = headers;
    if (m_rows)
        m_rows->setHeaders(headers);
    // The built-in model gains columns for more headers but never loses any, so sub-items past a
    // shorter new header list are kept.
    if (m_model->columnCount() < headers.size())
        m_model->setColumnCount(headers.size());
    m_model->setHorizontalHeaderLabels(headers);
    applyColumnWidths();
}

QStringList ListView::columnHeaders() const
{
    return m_headers;
}

void ListView::setColumnWidth(int column, int pixels)
{
    if (column < 0)
        return;
    // Widths are remembered, -1 for columns not set, so applyColumnWidths can give them back after
    // a model change: setting column 3 first gives -1, -1, -1, then the width.
    if (m_widths.size() <= column)
        m_widths.resize(column + 1, -1);
    m_widths[column] = pixels;
    m_report->setColumnWidth(column, pixels);
}

void ListView::applyColumnWidths()
{
    // A new model or new columns start at the header's default widths.
    for (int i = 0; i < m_widths.size(); ++i)
        if (m_widths[i] >= 0)
            m_report->setColumnWidth(i, m_widths[i]);
}

int ListView::addItem(const QString &text, const QString &key, const ImageRef &icon, const ImageRef &smallIcon,
                      int position)
{
    const int count = m_model->rowCount();
    // Owner rows take no items. Position 0 appends and 1 to count + 1 inserts before that row, so
    // 3 rows accept 0 to 4.
    if (m_rows || position < 0 || position > count + 1)
        return 0;
    // Keys are kept lower-cased, so a key differing only in case is refused.
    if (!key.isEmpty() && m_keys.contains(key.toLower()))
        return 0;
    // An icon reference that names nothing in the image list, or any reference without an image
    // list, refuses the whole row.
    for (const ImageRef *ref : {&icon, &smallIcon}) {
        if (!ref->isNone() && (!m_images || m_images->indexOf(*ref) == 0))
            return 0;
    }
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(key, KeyRole);
    if (m_images) {
        // Kept as positions, so applyIcons can pick the large or small picture for the arrangement
        // shown.
        item->setData(icon.isNone() ? 0 : m_images->indexOf(icon), IconRole);
        item->setData(smallIcon.isNone() ? 0 : m_images->indexOf(smallIcon), SmallIconRole);
    }
    applyIcons(item);
    // With 3 rows, position 0 inserts at model row 3 and returns 4; position 2 inserts at model
    // row 1 and returns 2.
    const int row = position == 0 ? count : position - 1;
    const QScopedValueRollback programChange(m_programChange, true);
    m_model->insertRow(row, QList<QStandardItem *>{item});
    // The key is recorded only once the row is in.
    if (!key.isEmpty())
        m_keys.insert(key.toLower());
    return row + 1;
}

int ListView::addItems(const QList<std::pair<QString, ImageRef>> &rows)
{
    if (m_rows || rows.isEmpty())
        return 0;
    QList<QStandardItem *> items;
    items.reserve(rows.size());
    // Each row gets its text and small icon only, with no key and no large icon; a small icon the
    // list does not know is stored as 0 instead of refusing the row.
    for (const auto &[text, smallIcon] : rows) {
        auto *item = new QStandardItem(text);
        item->setEditable(false);
        item->setData(QString(), KeyRole);
        if (m_images) {
            item->setData(0, IconRole);
            item->setData(smallIcon.isNone() ? 0 : m_images->indexOf(smallIcon), SmallIconRole);
        }
        applyIcons(item);
        items << item;
    }
    // The position, from 1, of the first row added.
    const int first = m_model->rowCount() + 1;
    const QScopedValueRollback programChange(m_programChange, true);
    // One insertion, not one per row: each insertion costs both views a round of updates.
    m_model->invisibleRootItem()->appendRows(items);
    return first;
}

int ListView::addItem(const QString &text, const ImageRef &smallIcon, const QStringList &subItems)
{
    // Appends one row, with the sub-items in columns 1 onward and no key.
    if (m_rows || (!smallIcon.isNone() && (!m_images || m_images->indexOf(smallIcon) == 0)))
        return 0;
    QList<QStandardItem *> cells;
    cells.reserve(subItems.size() + 1);
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    if (m_images)
        item->setData(smallIcon.isNone() ? 0 : m_images->indexOf(smallIcon), SmallIconRole);
    applyIcons(item);
    cells.append(item);
    for (const QString &sub : subItems) {
        auto *cell = new QStandardItem(sub);
        cell->setEditable(false);
        cells.append(cell);
    }
    m_model->appendRow(cells);
    return m_model->rowCount();
}

bool ListView::removeItem(int row)
{
    QStandardItem *item = head(row);
    if (!item)
        return false;
    // The key leaves the set, so it can be used again; an empty key is never in the set, so
    // removing it changes nothing.
    m_keys.remove(item->data(KeyRole).toString().toLower());
    const QScopedValueRollback programChange(m_programChange, true);
    m_model->removeRow(row - 1);
    return true;
}

void ListView::clear()
{
    const QScopedValueRollback programChange(m_programChange, true);
    // The selection is cleared for owner rows too; those rows belong to the owner and stay.
    m_list->selectionModel()->clear();
    if (m_rows)
        return;
    m_model->removeRows(0, m_model->rowCount());
    m_keys.clear();
}

int ListView::count() const
{
    return shown()->rowCount();
}

// Only the rows added one by one have items.
QStandardItem *ListView::head(int row) const
{
    return !m_rows && row >= 1 && row <= m_model->rowCount() ? m_model->item(row - 1, 0) : nullptr;
}

QString ListView::text(int row) const
{
    if (m_rows)
        return hasRow(row) ? m_rows->cellText(row - 1, 0) : QString();
    const QStandardItem *item = head(row);
    return item ? item->text() : QString();
}

void ListView::setText(int row, const QString &text)
{
    if (QStandardItem *item = head(row))
        item->setText(text);
}

QString ListView::key(int row) const
{
    if (m_rows)
        return hasRow(row) ? m_rows->rowKey(row - 1) : QString();
    const QStandardItem *item = head(row);
    return item ? item->data(KeyRole).toString() : QString();
}

QString ListView::iconKey(int row) const
{
    // The owner's key is looked up in the image list, so the answer is the key as the list spells
    // it, empty when the list lacks it.
    if (m_rows)
        return hasRow(row) && m_images ? m_images->key(m_images->indexOf(ImageRef(m_rows->iconKey(row - 1))))
                                       : QString();
    const QStandardItem *item = head(row);
    return item && m_images ? m_images->key(item->data(IconRole).toInt()) : QString();
}

int ListView::rowOfKey(const QString &key) const
{
    // Owner rows are searched by their own keys, without case; the first match wins.
    if (m_rows && !key.isEmpty()) {
        for (int r = 0; r < m_rows->rowCount(); ++r) {
            if (m_rows->rowKey(r).compare(key, Qt::CaseInsensitive) == 0)
                return r + 1;
        }
        return 0;
    }
    // The key set gives a quick "none" before the rows are searched one by one.
    if (key.isEmpty() || !m_keys.contains(key.toLower()))
        return 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->item(r, 0)->data(KeyRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return r + 1;
    }
    return 0;
}

void ListView::setSubItem(int row, int i, const QString &text)
{
    if (!head(row) || i < 1)
        return;
    // A sub-item past the last column widens the model: i 3 with 2 columns makes 4.
    if (m_model->columnCount() <= i)
        m_model->setColumnCount(i + 1);
    auto *cell = new QStandardItem(text);
    cell->setEditable(false);
    // setItem replaces any cell already there.
    m_model->setItem(row - 1, i, cell);
}

QString ListView::subItem(int row, int i) const
{
    if (m_rows)
        return hasRow(row) && i >= 1 && i < m_rows->columnCount() ? m_rows->cellText(row - 1, i) : QString();
    if (!head(row) || i < 1 || i >= m_model->columnCount())
        return QString();
    const QStandardItem *cell = m_model->item(row - 1, i);
    return cell ? cell->text() : QString();
}

bool ListView::markSelected(int row)
{
    if (!hasRow(row))
        return false;
    const QScopedValueRollback programChange(m_programChange, true);
    // Set on the shared selection model so both views follow; SelectionChanged is still raised,
    // Click is not.
    m_list->selectionModel()->setCurrentIndex(shown()->index(row - 1, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

int ListView::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // The first selected row, counted from 1; 0 when none is selected.
    return rows.isEmpty() ? 0 : rows.constFirst().row() + 1;
}

int ListView::findItem(const QString &text, bool partial) const
{
    for (int r = 1; r <= count(); ++r) {
        const QString t = this->text(r);
        // A partial match compares the start, without case; the first match wins, so an empty text
        // with partial set finds row 1.
        if (partial ? t.startsWith(text, Qt::CaseInsensitive) : t.compare(text, Qt::CaseInsensitive) == 0)
            return r;
    }
    return 0;
}

void ListView::applyIcons(QStandardItem *item)
{
    if (!item)
        return;
    QPixmap picture;
    if (m_images) {
        // The icon arrangement shows each row's large icon, every other arrangement its small one.
        const int role = m_viewMode == View::Icon ? IconRole : SmallIconRole;
        picture = m_images->picture(item->data(role).toInt());
    }
    // A missing picture clears the decoration instead of leaving the old one.
    item->setData(picture.isNull() ? QVariant() : QVariant(picture), Qt::DecorationRole);
}

bool ListView::eventFilter(QObject *watched, QEvent *event)
{
    // Each press clears the flag, so a click on the row already selected, which changes no
    // selection, still raises Click.
    if (event->type() == QEvent::MouseButtonPress)
        m_clickRaised = false;
    // With m_enterOpensRow set, Enter or Return on a selected row opens it as a double click does,
    // and the key goes no further.
    if (event->type() == QEvent::KeyPress && m_enterOpensRow && selectedRow() > 0) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit DblClick();
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const auto *w = static_cast<QWidget *>(watched);
        // The position is mapped from the viewport or the view into this widget's coordinates.
        emit MouseMove(me->buttons(), me->modifiers(), w->mapTo(this, me->position().toPoint()));
    }
    return QWidget::eventFilter(watched, event);
}
