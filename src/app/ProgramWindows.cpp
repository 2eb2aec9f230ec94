#include "app/ProgramWindows.h"

#include "app/StartProgram.h"
#include "core/Lang.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/KestMsg.h"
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
    const MainFrm *main = MainFrm::existing();
    if (main && !main->Games()->fileName().isEmpty())
        ZIP_Viewer::instance()->ReadZIP(main->Games()->filePath(), main->Games()->fileName());
}

template <class W> SkinForm *instanceOf()
{
    return W::instance();
}

// The windows the hub opens by name; each design's "kind" says how it is shown.
struct WindowRow {
    FormId id;
    SkinForm *(*instance)();
};
constexpr WindowRow WindowRows[] = {
    {FormId::Mini, &instanceOf<MiniRix>},        {FormId::AdvSearch, &instanceOf<AdvSearch>},
    {FormId::Settings, &instanceOf<ConfGen>},    {FormId::ControlPanel, &instanceOf<ConfigNew>},
    {FormId::LangManager, &instanceOf<SelLang>}, {FormId::About, &instanceOf<Aboutfrm>},
    {FormId::WebLinks, &instanceOf<URL>},        {FormId::SearchROM, &instanceOf<SearchROM>},
    {FormId::OnlineDB, &instanceOf<EditDB>},     {FormId::Assistant, &instanceOf<NewAssistant>},
    {FormId::Gallery, &instanceOf<Compartir>},
};

// The main window's close button asks before the program ends.
void askToEnd()
{
    KestMsg::MakeMSG(LangText(QStringLiteral("MainMenu"), QStringLiteral("suretoend")), QStringLiteral("exit"),
                     QString());
}

// The windows opened by a step of their own rather than shown as they are.
constexpr std::pair<FormId, void (*)()> WindowSteps[] = {
    {FormId::ZipViewer, &openZipViewer},
    {FormId::ExitQuestion, &askToEnd},
};

// The main window and the intro the hub opens itself.
void openWindow(FormId id, QWidget *owner)
{
    for (const auto &[stepId, step] : WindowSteps) {
        if (stepId == id) {
            step();
            return;
        }
    }
    for (const WindowRow &row : WindowRows) {
        if (row.id == id)
            WindowHub::show(row.instance(), owner);
    }
}

} // namespace

namespace ProgramWindows
{

void install()
{
    WindowHub::Windows w;
    w.open = &openWindow;
    w.loadMain = [](bool unseen) -> SkinForm * {
        return unseen ? SkinForm::loadUnseen<MainFrm>() : MainFrm::instance();
    };
    w.main = []() -> QWidget * { return MainFrm::existing(); };
    w.mini = []() -> QWidget * { return MiniRix::existing(); };
    w.loadMini = []() -> SkinForm * { return MiniRix::instance(); };
    w.loadIntro = []() -> SkinForm * { return Splash::instance(); };
    w.tray = []() -> TrayIcon * {
        MainFrm *main = MainFrm::existing();
        return main ? main->TrayIcon1() : nullptr;
    };
    w.selectFirstGame = [] {
        MainFrm *main = MainFrm::existing();
        if (main && main->Games()->listCount() > 0)
            main->Games()->setListIndex(0);
    };
    w.start = &StartProgram;
    WindowHub::setWindows(std::move(w));
    // A page that could not open after all leaves the user a window to go on with.
    Opener::setLateFailureStep(&WindowHub::showProgramWindow);
    // A message box sits on a window on screen, which stays there after it.
    MsgBox::setOwnerStep(&WindowHub::questionOwner);
}

} // namespace ProgramWindows
