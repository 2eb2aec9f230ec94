#pragma once

#include "core/GameList.h"

#include <QString>

#include <optional>

/// The rules of the jump-to-game search that need no window.
namespace GameJump
{

/// The visible list's top inside its clip box, `clipHeight` high, when it
/// shows the page that holds `row` (from 1), as the paging buttons show it:
/// with a clip box of ten rows, rows 1 to 10 on the first page, 11 to 20 on
/// the second, ...
int pageTop(int row, int clipHeight);

/// The row a typed list number names: a whole number from 1 to `count`,
/// blanks around it allowed; none for anything else.
std::optional<int> numberRow(const QString &text, int count);

/// True when a typed name asks for nothing: empty or a single blank.
bool nameIsEmpty(const QString &text);

} // namespace GameJump
