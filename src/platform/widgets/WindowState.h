#pragma once

// Follows the Qt::WindowStates the window system gives a top-level QWidget
// (QEvent::WindowStateChange), so a window it restored is not shown minimised again.

class QWidget;

/// What the program knows of a window's minimised state beyond what Qt passes
/// on: Qt tells the native window to start minimised when the program
/// minimises it, but not that it no longer should when the window system
/// (a task bar, a window manager's activation) restores it by itself. Hidden
/// and shown again, such a window would come back minimised and unmapped.
namespace WindowState
{

/// Follows the window system's changes of `w`'s state from now on; once is enough.
void follow(QWidget *w);

/// True when the window system brought the followed `w` back from a
/// minimise by itself, and its native window has not been told since.
bool restoredByWindowSystem(const QWidget *w);

/// Shows `w` in the state the program keeps for it: a window the window
/// system restored is not shown minimised again.
void showAgain(QWidget *w);

} // namespace WindowState
