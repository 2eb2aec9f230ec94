#pragma once

// Maps the fonts the windows name to free faces, so every machine draws the same.

namespace Fonts
{
void installSubstitutions();
}
