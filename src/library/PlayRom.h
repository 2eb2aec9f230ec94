#pragma once

class QString;
class QWidget;

/// The one play step of the windows that start a game: the main window and
/// the ZIP browser.
namespace PlayRom
{

/// Whether the window that stands for the program goes down while the game runs.
enum class Shown { Minimise, Keep };

/// Runs the emulator of emuladores/emus.dat on `romPath` and waits until it
/// ends. `shown`, the window that stands for the program (may be null), goes
/// down meanwhile when asked and comes back after. A failed start is told
/// over `shown`, or over `owner` when there is none.
void play(const QString &romPath, QWidget *shown, QWidget *owner, Shown meanwhile = Shown::Minimise);

} // namespace PlayRom
