#pragma once

#include <functional>

/// Where the start-up sequence goes, by the settings `Intro` and `Start`.
enum class StartRoute {
    Intro, ///< the intro window, which takes over from there
    Main,  ///< the main window, with the first game selected
    Mini,  ///< the main window loaded and hidden, the mini-mode window shown
};

/// Reads `Intro` (default 1) and `Start` (default 0) as numbers; a value that
/// is not a number counts as its default.
StartRoute startRoute();

/// Readies the running application for the program's windows: its name, fonts,
/// program folder, the window hub and how failures of the language file and the
/// settings are told. Run once, right after the application object is made.
void prepareProgram();

/// Sets AppVersion, TitlePrefix and LangFilePath, then opens the first window.
void StartProgram();

namespace StartRoutes
{
/// Tests see the chosen route here instead of windows being opened; an
/// empty hook opens them again.
void setHook(std::function<void(StartRoute)> hook);
} // namespace StartRoutes
