#pragma once

class MainFrm;

/// Moves the main window's selection, its row mark and its page together,
/// so that the list, when it is seen, marks and shows the selected game.
namespace ListJump
{

/// The visible row (from 1) that stands for entry `game` of Games, or 0.
int rowOfGame(const MainFrm &main, int game);

/// Marks `row` in the game list and pages the list to show it.
void showRow(MainFrm &main, int row);

/// Selects the game of `row` (running the selection handler), marks the row
/// and pages to it. False, with nothing changed, when the row stands for no game.
bool jumpToRow(MainFrm &main, int row);

} // namespace ListJump
