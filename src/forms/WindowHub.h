#pragma once

#include <functional>

class QString;
class QWidget;
class SkinForm;
class TrayIcon;

/// The windows that are opened by name from another window.
enum class FormId {
    Main,
    Mini,         // MiniRix
    Intro,        // Splash
    ZipViewer,    // ZIP_Viewer, on the main window's selected archive
    AdvSearch,    // jump-to-game search
    Assistant,    // NewAssistant
    OnlineDB,     // EditDB
    WebLinks,     // URL
    SearchROM,    // ROM web search
    Gallery,      // Compartir
    About,        // Aboutfrm
    ControlPanel, // ConfigNew
    Settings,     // ConfGen
    LangManager,  // SelLang
    ExitQuestion, // KestMsg asking whether to end the program
};

/// The one seam between windows: whoever opens, shows or needs another
/// window goes through here, so no window depends on another window's folder.
/// The windows sit above the hub: the program names them once, at its start
/// (ProgramWindows::install), before any window opens.
namespace WindowHub
{

/// How the hub reaches the program's windows.
struct Windows {
    /// Opens a window other than the main window and the intro for `owner`.
    std::function<void(FormId id, QWidget *owner)> open;
    /// Builds and loads the main window; unseen, its load step never reaches the screen.
    std::function<SkinForm *(bool unseen)> loadMain;
    /// The loaded main window and mini-mode window, or null; never load one.
    std::function<QWidget *()> main;
    std::function<QWidget *()> mini;
    std::function<SkinForm *()> loadMini;
    std::function<SkinForm *()> loadIntro;
    std::function<TrayIcon *()> tray;
    std::function<void()> selectFirstGame;
    /// The program's start-up once the language is known: its first window.
    std::function<void()> start;
};
void setWindows(Windows windows);

/// Opens a window: a replacing one hides the main window, an owned one is
/// shown with `owner` (the main window when null) staying visible. A window
/// the program does not have does nothing.
void open(FormId id, QWidget *owner = nullptr);

/// Shows a window as its design's kind says: replacing the main window, or
/// owned by `owner`.
void show(SkinForm *form, QWidget *owner);

/// Shows a replacing window: the main window hides and comes back when the
/// window unloads, unless the mini-mode window is on screen then.
void showReplacing(SkinForm *form);

/// Shows a window owned by `owner`: a dialog window of the owner for the
/// window system, so it stays above its owner; it goes when the owner is
/// minimised and comes back when it is restored, and whenever the owner is
/// shown again or activated (a click on it) the windows it owns are raised
/// above it again, the one shown last on top. A window shown again from
/// another owner follows the new one.
void showOwned(QWidget *form, QWidget *owner);

/// Shows a question that blocks `blocked` (the exit question: the main window)
/// without being its window: minimised, it takes `blocked` along; `blocked`
/// restored or shown, and every tray click, bring it back on top with the
/// keyboard while it is open. A modal message box is such a question for the
/// windows below it, without being shown here.
void showQuestion(QWidget *question, QWidget *blocked);

/// The window a message box sits on, for the box's helper: the window asked
/// for (the active one when none is), else the program's window; a minimised
/// one is brought back first, so the box and what follows it are on screen.
QWidget *questionOwner(QWidget *wanted);

/// The main window, or null while it is not loaded; never loads it.
QWidget *mainWindow();

/// The main window's tray icon, or null while the main window is not loaded.
TrayIcon *trayIcon();

/// The mini-mode window when it is on screen, else null.
QWidget *visibleMiniWindow();

/// The window that stands for the program: the replacing window shown last
/// that is still loaded (the mini-mode window among them), else the main window.
QWidget *programWindow();

/// Brings back, unminimised and in front, the window that stands for the
/// program, with the windows it owns; the keyboard goes to the one on top:
/// an open question, else the owned window shown last, else the window itself.
void showProgramWindow();

// Start-up routes.
/// Runs the program's start-up (see Windows::start).
void startProgram();
/// Loads the main window, whose load step shows it; a loaded one is shown
/// again, in front and with the keyboard (the way back from mini mode).
void openMainWindow();
/// Loads the main window hidden and shows the mini-mode window in its place.
void openMainHiddenThenMini();
/// Shows the intro window, which opens the main or mini-mode window when it is left.
void openIntro();
/// Selects the first game of the main window's list; nothing happens when the library is empty.
void selectFirstGame();

/// Tests see which window would open instead: a hook that returns true has
/// handled the call. An empty hook restores the real behaviour.
void setHook(std::function<bool(FormId id, QWidget *owner)> hook);

} // namespace WindowHub
