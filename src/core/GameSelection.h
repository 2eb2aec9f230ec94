#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// The one selection of the program: the library's games in list order and
/// the one selected among them. Row i (from 1) of the main window's visible
/// list stands for game i - 1, so the marked row is the selected game's, and
/// the list shows the page that holds it. The main window, its actions and
/// paging, the jump search and the mini window all move and read this one.
class GameSelection
{
public:
    /// Lists `names` (file names, in list order) of `folder` in place of the
    /// games listed so far; nothing is selected afterwards.
    void setList(const QString &folder, const QStringList &names);
    /// The games' folder, as given to setList.
    QString path() const { return m_path; }
    /// Every game's file name in list order (shared, not copied).
    QStringList entries() const { return m_names; }
    int listCount() const { return int(m_names.size()); }
    /// Game i (from 0): a file name; empty outside the list.
    QString list(int i) const;

    /// -1 when nothing is selected.
    int listIndex() const { return m_index; }
    /// Selects game i and runs the selection handler before it returns; -1
    /// clears the selection without it. An index outside -1 to count - 1
    /// changes nothing and gives false.
    bool setListIndex(int i);
    /// The selected game's file name; empty when nothing is selected.
    QString fileName() const { return list(m_index); }
    /// The selected game's full path; empty when nothing is selected.
    QString filePath() const;

    /// What runs whenever a game is selected, whoever selects it.
    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    /// The game a visible row (from 1) stands for, or -1.
    int gameOfRow(int row) const;
    /// The visible row (from 1) of a game, or 0 when there is no such game.
    int rowOfGame(int game) const;
    /// Selects the game of a visible row, as setListIndex does; false, with
    /// nothing changed, when the row stands for no game.
    bool selectRow(int row);

    /// The marked row: the selected game's, 0 when nothing is selected.
    int markedRow() const { return rowOfGame(m_index); }
    /// The visible list's top in a clip box `clipHeight` high when it shows
    /// the page that holds the marked row.
    int topInView(int clipHeight) const;

private:
    QString m_path;
    QStringList m_names;
    int m_index = -1;
    std::function<void()> m_handler;
};
