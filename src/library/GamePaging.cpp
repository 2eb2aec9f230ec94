/*
 * Pages the main window's game list inside a clip box, the list's top being an offset against the
 * clip and each row from 1 being GameList::RowHeight tall. A selection change re-pages only when
 * the marked row sticks out. Page Up and Page Down, caught by the event filter on the item views,
 * move a page and select its first fully shown row. Moves with a button held outside the clip are
 * swallowed.
 */
#include "library/GamePaging.h"

#include "core/GameJump.h"
#include "core/GameList.h"
#include "core/GameSelection.h"
#include "platform/widgets/ListView.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

GamePaging::GamePaging(ListView *list, QWidget *clip, GameSelection &games)
    : QObject(list), m_list(list), m_clip(clip), m_games(games)
{
    connect(list, &ListView::SelectionChanged, this, &GamePaging::followMark);
    for (QAbstractItemView *view : list->findChildren<QAbstractItemView *>()) {
        view->installEventFilter(this);
        // Keys reach the view but mouse moves reach its viewport, so both are watched.
        view->viewport()->installEventFilter(this);
    }
}

void GamePaging::followMark()
{
    const int row = m_list->selectedRow();
    if (row == 0)
        return;
    const int clip = m_clip->height();
    const int top = m_list->top() + (row - 1) * GameList::RowHeight;
    // Only a row partly or wholly outside the clip re-pages, so marking a visible row keeps the
    // page.
    if (top < 0 || top + GameList::RowHeight > clip)
        m_list->setTop(GameJump::pageTop(row, clip));
}

void GamePaging::pageKey(bool down)
{
    const int clip = m_clip->height();
    const int top = m_list->top();
    const int moved = down ? GameList::pageDown(top, m_list->laidOutHeight(), clip) : GameList::pageUp(top, clip);
    if (moved == top || clip <= 0)
        return;
    // The first row whose top lies inside the clip box after the move.
    const int firstRow = (GameList::RowHeight - 1 - moved) / GameList::RowHeight + 1;
    m_games.selectRow(firstRow);
    // Set after the selection, so the keyed page stands over any paging the new mark brings.
    m_list->setTop(moved);
}

bool GamePaging::outsideClip(QWidget *viewport, QPoint position) const
{
    const int y = viewport->mapTo(m_clip, position).y();
    return y < 0 || y >= m_clip->height();
}

bool GamePaging::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            pageKey(key == Qt::Key_PageDown);
            // Consumed, so the view does not also page on its own.
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        // A drag below or above the clip box would mark a row no one sees.
        const auto *move = static_cast<QMouseEvent *>(event);
        auto *viewport = qobject_cast<QWidget *>(watched);
        // Only viewports are checked, not the view itself, and only while a button is held.
        if (move->buttons() != Qt::NoButton && viewport && !qobject_cast<QAbstractItemView *>(watched) &&
            outsideClip(viewport, move->position().toPoint()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
