#pragma once

/// Tells the window hub which window is which and how each is shown.
namespace ProgramWindows
{

/// Gives the hub the program's windows; run once at start, before any window opens.
void install();

} // namespace ProgramWindows
