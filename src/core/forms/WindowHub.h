#pragma once

// How the start-up sequence reaches the windows it opens. Each window's own
// code provides the real behaviour behind these calls.

/// Loads the main window; its load step shows it.
void openMainWindow();

/// Loads the main window, hides it once its load step has shown it, and shows
/// the mini-mode window. Only the mini-mode window stays visible.
void openMainHiddenThenMini();

/// Shows the intro window, which opens the main or mini-mode window when it is left.
void openIntro();

/// Selects the first game of the main window's list; nothing happens when the library is empty.
void selectFirstGame();
