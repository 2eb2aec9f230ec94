/*
 * Starts the configured emulator on one ROM and blocks until it exits. When asked, the program's
 * window is minimised first and the pending events are processed so it actually goes down.
 * ShellAndWait runs the emulator with the ROM path as a single argument. The window is restored
 * afterwards, and a failed start shows a message naming the emulator, or the emus.dat path when
 * none is set.
 */
#include "library/PlayRom.h"

#include "core/Lang.h"
#include "core/Program.h"
#include "core/ShellAndWait.h"
#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace PlayRom
{

namespace
{

// Clears only the minimised bit, leaving any other window state in place.
void restore(QWidget *shown)
{
    if (shown)
        shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
}

void tellNotStarted(const QString &emulator, QWidget *parent)
{
    MsgBox::show(LangText(QStringLiteral("Globals"), QStringLiteral("noemulator")) + QStringLiteral("\n\n") +
                     (emulator.isEmpty() ? QStringLiteral("(emuladores/emus.dat)") : emulator),
                 MsgBox::Exclamation,
                 Program::TitlePrefix + LangText(QStringLiteral("Globals"), QStringLiteral("emulator")), parent);
}

} // namespace

void play(const QString &romPath, QWidget *shown, QWidget *owner, Shown meanwhile)
{
    if (meanwhile == Shown::Minimise) {
        if (shown)
            shown->setWindowState((shown->windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
        // The window goes down before the wait starts.
        QApplication::processEvents();
    }
    // An empty EmulatorPath counts as a failed start, and ShellAndWait is never called.
    const QString emulator = Program::EmulatorPath;
    // The ROM path travels as one argument; no shell ever sees it.
    const bool started = !emulator.isEmpty() && ShellAndWait(emulator, {romPath});
    // With Keep the window is restored only after a failed start; with Minimise it is always
    // restored.
    if (meanwhile == Shown::Minimise || !started)
        restore(shown);
    if (!started)
        tellNotStarted(emulator, shown ? shown : owner);
}

} // namespace PlayRom
