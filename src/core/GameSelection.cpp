/*
 * Keeps one folder, its file names in order and one selected index, and maps list indexes (from 0)
 * to visible rows (from 1) and back. A selection made through setListIndex or selectRow runs the
 * installed handler.
 */
#include "core/GameSelection.h"

#include "core/GameJump.h"

void GameSelection::setList(const QString &folder, const QStringList &names)
{
    m_path = folder;
    m_names = names;
    // Reset here because the old index may lie past the end of the new list; the handler is not
    // run.
    m_index = -1;
}

QString GameSelection::list(int i) const
{
    return i >= 0 && i < m_names.size() ? m_names.at(i) : QString();
}

bool GameSelection::setListIndex(int i)
{
    if (i < -1 || i >= m_names.size())
        return false;
    m_index = i;
    if (i >= 0 && m_handler)
        m_handler();
    return true;
}

QString GameSelection::filePath() const
{
    if (m_index < 0)
        return QString();
    return m_path.endsWith(u'/') ? m_path + fileName() : m_path + u'/' + fileName();
}

int GameSelection::gameOfRow(int row) const
{
    // Row 1 is game 0; with three names, row 3 gives 2, and row 0 or row 4 gives -1.
    return row >= 1 && row <= m_names.size() ? row - 1 : -1;
}

int GameSelection::rowOfGame(int game) const
{
    return game >= 0 && game < m_names.size() ? game + 1 : 0;
}

bool GameSelection::selectRow(int row)
{
    const int game = gameOfRow(row);
    return game >= 0 && setListIndex(game);
}

int GameSelection::topInView(int clipHeight) const
{
    return GameJump::pageTop(markedRow(), clipHeight);
}
