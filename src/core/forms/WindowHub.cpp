#include "core/forms/WindowHub.h"

#include <QLoggingCategory>

// Stand-ins until the main, mini-mode and intro windows exist.

namespace
{
Q_LOGGING_CATEGORY(lcHub, "kestrix.windowhub")
}

void openMainWindow()
{
    qCInfo(lcHub, "open the main window");
}

void openMainHiddenThenMini()
{
    qCInfo(lcHub, "load the main window hidden and show the mini-mode window");
}

void openIntro()
{
    qCInfo(lcHub, "show the intro window");
}

void selectFirstGame()
{
    qCInfo(lcHub, "select the first game");
}
