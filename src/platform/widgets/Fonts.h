#pragma once

// Maps the fonts the windows name to free faces, so every machine draws the same.

namespace Fonts
{
void installSubstitutions();

/// Starts reading the installed fonts on a worker, so the first window's text does not
/// wait for all of it. Call once the application object exists.
void loadInBackground();
} // namespace Fonts
