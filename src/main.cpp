#include "app/StartProgram.h"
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
    prepareProgram();

    // The start-up window asks for the language on the first run and then
    // hands over to StartProgram; later runs pass straight through it.
    SelLangStartUp::startUp();
    return app.exec();
}
