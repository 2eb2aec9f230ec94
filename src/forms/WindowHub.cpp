#include "forms/WindowHub.h"

#include "forms/SkinForm.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/FileListBox.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/SelLang.h"
#include "shell/Splash.h"
#include "tools/Compartir.h"
#include "tools/EditDB.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QEvent>
#include <QPointer>

namespace
{

std::function<bool(FormId, QWidget *)> s_hook;

bool hooked(FormId id, QWidget *owner)
{
    return s_hook && s_hook(id, owner);
}

const char *const HiddenWithOwner = "kestrixHiddenWithOwner";
const char *const OwnerWatched = "kestrixOwnerWatched";

// Owned windows go when their owner is minimised and come back when it is
// restored, windows owned by owned windows too: not every window manager
// takes a transient window along, and none does it offscreen.
class OwnerWatch : public QObject
{
public:
    explicit OwnerWatch(QWidget *owner) : QObject(owner) { owner->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            followOwner(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void followOwner(QWidget *owner)
    {
        const bool minimised = owner->isMinimized();
        // Owners come before the windows they own, so each shows over its owner.
        for (SkinForm *form : owner->findChildren<SkinForm *>()) {
            if (!form->isWindow() || form->isUnloading())
                continue;
            if (minimised && form->isVisible()) {
                form->setProperty(HiddenWithOwner, true);
                form->hide();
            } else if (!minimised && form->property(HiddenWithOwner).toBool()) {
                form->setProperty(HiddenWithOwner, false);
                if (owner->isVisible())
                    form->show();
            }
        }
    }
};

void watchOwner(QWidget *owner)
{
    if (owner->property(OwnerWatched).toBool())
        return;
    owner->setProperty(OwnerWatched, true);
    new OwnerWatch(owner);
}

// The browser opens on the main window's selected archive.
void openZipViewer()
{
    const MainFrm *main = MainFrm::existing();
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

void showReplacing(SkinForm *form)
{
    QPointer<QWidget> main = mainWindow();
    if (main)
        main->hide();
    // Qt cannot make a lambda connection unique (it refuses it): a mark on the
    // window keeps it to one return however often the window is shown.
    if (!form->property("kestrixReturnsMain").toBool()) {
        form->setProperty("kestrixReturnsMain", true);
        QObject::connect(form, &SkinForm::unloaded, form, [main, form] {
            QWidget *mini = visibleMiniWindow();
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
    if (auto *skin = qobject_cast<SkinForm *>(form))
        skin->placeForOwner(owner);
    // A dialog window is one the window system keeps above its owner and
    // minimises with it (a plain window only carries the owner for Qt).
    if (owner && (form->parentWidget() != owner || form->windowType() != Qt::Dialog))
        form->setParent(owner, (form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    if (owner) {
        // The owner needs its own native window first, or the window system
        // is never told whose window this is (an owner not shown yet).
        owner->window()->winId();
        watchOwner(owner);
    }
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

void showProgramWindow()
{
    QWidget *w = MiniRix::existing();
    if (!w)
        w = MainFrm::existing();
    if (!w)
        return;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

void openMainWindow()
{
    if (hooked(FormId::Main, nullptr))
        return;
    MainFrm::instance();
}

void openMainHiddenThenMini()
{
    if (hooked(FormId::Mini, nullptr))
        return;
    // The main window's load step shows it, but the window system never sees
    // that: a show taken back at once can still reach the screen after the
    // window manager gets to it. The mini window takes its place on the first game.
    SkinForm::loadUnseen<MainFrm>()->hide();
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
    if (main && main->Games()->listCount() > 0)
        main->Games()->setListIndex(0);
}

void setHook(std::function<bool(FormId, QWidget *)> hook)
{
    s_hook = std::move(hook);
}

} // namespace WindowHub
