#pragma once

#include <QObject>

class GameSelection;
class ListView;
class QWidget;

/// Keeps the main window's marked row in view: whenever the mark moves (a
/// click, a drag, the arrow, Home and End keys, another window), the list
/// pages to the page of ten that holds it. Page Up and Page Down move one
/// page, as the paging buttons do, and select the game of the first row of
/// the new page; a drag past the clip box marks nothing the user cannot see.
class GamePaging : public QObject
{
    Q_OBJECT

public:
    /// Pages `list` inside its clip box `clip`, over the games of `games`.
    GamePaging(ListView *list, QWidget *clip, GameSelection &games);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followMark();
    void pageKey(bool down);
    bool outsideClip(QWidget *viewport, QPoint position) const;

    ListView *m_list;
    QWidget *m_clip;
    GameSelection &m_games;
};
