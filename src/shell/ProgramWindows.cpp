/*
 * Connects the window hub to the program's concrete forms. install hands the hub a table of
 * callbacks that open each FormId, load or find the main, mini and intro windows, reach the main
 * window's tray icon and select the first game. It also gives the opener a step to take when a
 * page fails to open late. openWindow sends each id down one of three routes: showReplacing for
 * windows that take the main window's place, showOwned for windows tied to the window that asked,
 * or the form's own showing step.
 */
#include "shell/ProgramWindows.h"

#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/Opener.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/SelLang.h"
#include "shell/Splash.h"
#include "tools/Compartir.h"
#include "tools/EditDB.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

namespace
{

// The browser opens on the main window's selected archive.
void openZipViewer()
{
    // With no main window loaded, or no archive selected in its list, the viewer is not loaded at
    // all.
    const MainFrm *main = MainFrm::existing();
    if (main && !main->Games()->fileName().isEmpty())
        ZIP_Viewer::instance()->ReadZIP(main->Games()->filePath(), main->Games()->fileName());
}

// owner is passed only to the owned windows and the forms' own showing steps; a replacing window
// ignores it.
void openWindow(FormId id, QWidget *owner)
{
    using namespace WindowHub;
    switch (id) {
    case FormId::Main:
    case FormId::Intro:
        break; // the hub opens these itself
    case FormId::Mini:
        showReplacing(MiniRix::instance());
        break;
    case FormId::AdvSearch:
        showOwned(AdvSearch::instance(), owner);
        break;
    case FormId::Settings:
        ConfGen::ShowWith(owner);
        break;
    case FormId::ControlPanel:
        ConfigNew::ShowWith(owner);
        break;
    case FormId::LangManager:
        showOwned(SelLang::instance(), owner);
        break;
    case FormId::About:
        showReplacing(Aboutfrm::instance());
        break;
    case FormId::WebLinks:
        showReplacing(URL::instance());
        break;
    case FormId::SearchROM:
        showOwned(SearchROM::instance(), owner);
        break;
    case FormId::OnlineDB:
        showReplacing(EditDB::instance());
        break;
    case FormId::Assistant:
        NewAssistant::showWithOwner(owner);
        break;
    case FormId::ZipViewer:
        openZipViewer();
        break;
    case FormId::Gallery:
        showReplacing(Compartir::instance());
        break;
    }
}

} // namespace

namespace ProgramWindows
{

void install()
{
    WindowHub::Windows w;
    w.open = &openWindow;
    // With unseen true the main form is loaded through loadUnseen instead of instance.
    w.loadMain = [](bool unseen) -> SkinForm * {
        return unseen ? SkinForm::loadUnseen<MainFrm>() : MainFrm::instance();
    };
    // main and mini return only windows that are already loaded, and null otherwise; loadMini and
    // loadIntro go through instance instead.
    w.main = []() -> QWidget * { return MainFrm::existing(); };
    w.mini = []() -> QWidget * { return MiniRix::existing(); };
    w.loadMini = []() -> SkinForm * { return MiniRix::instance(); };
    w.loadIntro = []() -> SkinForm * { return Splash::instance(); };
    // This is null while no main window is loaded, so whatever receives the hub's tray icon has to
    // check for null, as ConfGen does.
    w.tray = []() -> TrayIcon * {
        MainFrm *main = MainFrm::existing();
        return main ? main->TrayIcon1() : nullptr;
    };
    w.selectFirstGame = [] {
        MainFrm *main = MainFrm::existing();
        // An empty list keeps no selection rather than getting index 0, which does not exist.
        if (main && main->Games()->listCount() > 0)
            main->Games()->setListIndex(0);
    };
    WindowHub::setWindows(std::move(w));
    // A page that could not open after all leaves the user a window to go on with.
    Opener::setLateFailureStep(&WindowHub::showProgramWindow);
}

} // namespace ProgramWindows
