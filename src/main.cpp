#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MsgBox.h"
#include "shell/ProgramWindows.h"
#include "shell/SelLangStartUp.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The windows place, shape and pin themselves, which X11 allows and
    // Wayland does not; use xcb whenever an X display is there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::fputs("Kestrix is a desktop program and needs a display: no X11 or Wayland "
                       "display was found (DISPLAY and WAYLAND_DISPLAY are empty).\n",
                       stderr);
            return 1;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    // Hiding the main window (mini mode, tray) must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutions();
    Fonts::loadInBackground();
    Paths::ensureFolders();
    ProgramWindows::install();
    Lang::setUnreadableNotifier([](const QString &path) {
        MsgBox::show(QStringLiteral("The language file cannot be read:\n") + path, MsgBox::Exclamation,
                     QStringLiteral("Kestrix"));
    });
    Settings::setSaveFailureNotifier([](const QString &reason) {
        MsgBox::show(LangText(QStringLiteral("Files"), QStringLiteral("settingsfailed")).arg(reason),
                     MsgBox::Exclamation, QStringLiteral("Kestrix"));
    });

    // The start-up window asks for the language on the first run and then
    // hands over to StartProgram; later runs pass straight through it.
    SelLangStartUp::startUp();
    return app.exec();
}
