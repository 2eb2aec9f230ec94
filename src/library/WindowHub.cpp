/*
 * Opens the program's windows by FormId. A hook installed through setHook sees each request first,
 * and when it returns true nothing else happens. There are two ways to show a window:
 * showReplacing hides the main window and brings it back when the form unloads, while showOwned
 * reparents the form under an owner as its own top-level window. The remaining functions find the
 * main window, its tray icon and a visible mini window, or select the first game.
 */
#include "core/forms/WindowHub.h"

#include "core/forms/Aboutfrm.h"
#include "core/forms/ConfGen.h"
#include "core/forms/ConfigNew.h"
#include "core/forms/SelLang.h"
#include "core/forms/SkinForm.h"
#include "core/forms/Splash.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/FileListBox.h"
#include "tools/Compartir.h"
#include "tools/EditDB.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QPointer>

namespace
{

// Empty until setHook is called; an empty hook passes every request through.
std::function<bool(FormId, QWidget *)> s_hook;

bool hooked(FormId id, QWidget *owner)
{
    return s_hook && s_hook(id, owner);
}

// The browser opens on the main window's selected archive.
void openZipViewer()
{
    const MainFrm *main = MainFrm::existing();
    // Nothing opens when there is no main window or its list has no selected file.
    if (main && !main->Games()->fileName().isEmpty())
        ZIP_Viewer::instance()->ReadZIP(main->Games()->filePath(), main->Games()->fileName());
}

} // namespace

namespace WindowHub
{

void open(FormId id, QWidget *owner)
{
    if (hooked(id, owner))
        return;
    // A null owner falls back to the main window, which may itself be null.
    if (!owner)
        owner = mainWindow();
    switch (id) {
    case FormId::Main:
        openMainWindow();
        break;
    case FormId::Mini:
        showReplacing(MiniRix::instance());
        break;
    case FormId::AdvSearch:
        showOwned(AdvSearch::instance(), owner);
        break;
    case FormId::Intro:
        openIntro();
        break;
    case FormId::Settings:
        ConfGen::ShowWith(owner);
        break;
    case FormId::ControlPanel:
        ConfigNew::ShowWith(owner);
        break;
    case FormId::LangManager: {
        SelLang *manager = SelLang::instance();
        manager->placeBeside(owner);
        showOwned(manager, owner);
        break;
    }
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

void showReplacing(SkinForm *form)
{
    // QPointer turns into null if the main window is destroyed before the form unloads, so the
    // lambda does not show a deleted window.
    QPointer<QWidget> main = mainWindow();
    if (main)
        main->hide();
    // Qt cannot make a lambda connection unique (it refuses it): a mark on the
    // window keeps it to one return however often the window is shown.
    if (!form->property("kestrixReturnsMain").toBool()) {
        form->setProperty("kestrixReturnsMain", true);
        QObject::connect(form, &SkinForm::unloaded, form, [main, form] {
            QWidget *mini = visibleMiniWindow();
            // The main window comes back only when no mini window is visible, or when the form
            // being unloaded is the mini window itself; a window that replaced the visible mini
            // strip leaves the main window hidden.
            if (main && (!mini || mini == form))
                main->show();
        });
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void showOwned(QWidget *form, QWidget *owner)
{
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags() | Qt::Window);
    form->show();
    form->raise();
    form->activateWindow();
}

QWidget *mainWindow()
{
    return MainFrm::existing();
}

TrayIcon *trayIcon()
{
    MainFrm *main = MainFrm::existing();
    return main ? main->TrayIcon1() : nullptr;
}

QWidget *visibleMiniWindow()
{
    MiniRix *mini = MiniRix::existing();
    return mini && mini->isVisible() ? mini : nullptr;
}

void openMainWindow()
{
    if (hooked(FormId::Main, nullptr))
        return;
    // Creates the main window if it does not exist yet.
    MainFrm::instance();
}

void openMainHiddenThenMini()
{
    if (hooked(FormId::Mini, nullptr))
        return;
    // The main window's load step shows it; the mini window takes its place
    // on the first game.
    MainFrm::instance()->hide();
    // The first game is selected before the mini window appears, so the mini window opens on it.
    selectFirstGame();
    showReplacing(MiniRix::instance());
}

void openIntro()
{
    if (hooked(FormId::Intro, nullptr))
        return;
    Splash *intro = Splash::instance();
    intro->show();
    intro->raise();
    intro->activateWindow();
}

void selectFirstGame()
{
    MainFrm *main = MainFrm::existing();
    // With an empty list the selection is left as it is.
    if (main && main->Games()->listCount() > 0)
        main->Games()->setListIndex(0);
}

void setHook(std::function<bool(FormId, QWidget *)> hook)
{
    s_hook = std::move(hook);
}

} // namespace WindowHub
