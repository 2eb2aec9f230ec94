#include "core/forms/WindowHub.h"

#include "library/MainFrm.h"
#include "platform/widgets/FileListBox.h"

#include <QLoggingCategory>

// Stand-ins until the mini-mode and intro windows exist.

namespace
{
Q_LOGGING_CATEGORY(lcHub, "kestrix.windowhub")
}

void openMainWindow()
{
    MainFrm::instance();
}

void openMainHiddenThenMini()
{
    // Until the mini-mode window exists the main window stays up, or nothing would show.
    MainFrm::instance();
    qCInfo(lcHub, "show the mini-mode window");
}

void openIntro()
{
    // Until the intro exists, go where leaving it goes.
    qCInfo(lcHub, "show the intro window");
    openMainWindow();
    selectFirstGame();
}

void selectFirstGame()
{
    MainFrm *main = MainFrm::existing();
    if (main && main->Games()->listCount() > 0)
        main->Games()->setListIndex(0);
}
