#include "library/ListJump.h"

#include "core/GameJump.h"
#include "library/MainFrm.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"

namespace ListJump
{

int rowOfGame(const MainFrm &main, int game)
{
    if (game < 0)
        return 0;
    // Rows are built in the order of Games; look further only when one was left out.
    if (main.gameOfRow(game + 1) == game)
        return game + 1;
    for (int row = 1, rows = main.ListView1()->count(); row <= rows; ++row)
        if (main.gameOfRow(row) == game)
            return row;
    return 0;
}

void showRow(MainFrm &main, int row)
{
    ListView *list = main.ListView1();
    if (!list->markSelected(row))
        return;
    list->setTop(GameJump::pageTop(row, main.Picture2()->height()));
}

bool jumpToRow(MainFrm &main, int row)
{
    const int game = main.gameOfRow(row);
    if (game < 0 || !main.Games()->setListIndex(game))
        return false;
    showRow(main, row);
    return true;
}

} // namespace ListJump
