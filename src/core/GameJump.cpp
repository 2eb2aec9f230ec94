#include "core/GameJump.h"

namespace GameJump
{

namespace
{
// The list's top on its first page, where the paging buttons start from.
constexpr int FirstPageTop = 1;
} // namespace

int pageTop(int row, int clipHeight)
{
    const int rowsPerPage = qMax(1, clipHeight / GameList::RowHeight);
    const int page = row > 0 ? (row - 1) / rowsPerPage : 0;
    return FirstPageTop - page * clipHeight;
}

std::optional<int> numberRow(const QString &text, int count)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n < 1 || n > count)
        return std::nullopt;
    return n;
}

bool nameIsEmpty(const QString &text)
{
    return text.isEmpty() || text == u" ";
}

} // namespace GameJump
