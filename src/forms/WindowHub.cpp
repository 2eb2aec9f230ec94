#include "forms/WindowHub.h"

#include "forms/SkinForm.h"
#include "platform/widgets/WindowState.h"

#include <QEvent>
#include <QList>
#include <QPointer>

namespace
{

std::function<bool(FormId, QWidget *)> s_hook;
WindowHub::Windows s_windows;
// The replacing windows on screen, the latest last: the last one stands for the program.
QList<QPointer<SkinForm>> s_replacing;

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

// When an owned window goes, its owner takes the keyboard back on the control
// it starts with (the main window: its game list), not on the button that
// opened the window.
class ReturnWatch : public QObject
{
public:
    explicit ReturnWatch(QWidget *form) : QObject(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || event->spontaneous())
            return false;
        auto *form = static_cast<QWidget *>(watched);
        auto *owner = form->parentWidget() ? qobject_cast<SkinForm *>(form->parentWidget()->window()) : nullptr;
        if (!owner || form->property(HiddenWithOwner).toBool() || !owner->isVisible() || owner->isMinimized() ||
            !owner->isEnabled())
            return false;
        owner->activateWindow();
        owner->focusStart();
        return false;
    }
};

void watchReturn(QWidget *form)
{
    if (form->property("kestrixFocusReturns").toBool())
        return;
    form->setProperty("kestrixFocusReturns", true);
    new ReturnWatch(form);
}

void watchOwner(QWidget *owner)
{
    if (owner->property(OwnerWatched).toBool())
        return;
    owner->setProperty(OwnerWatched, true);
    new OwnerWatch(owner);
}

} // namespace

namespace WindowHub
{

void setWindows(Windows windows)
{
    s_windows = std::move(windows);
}

void open(FormId id, QWidget *owner)
{
    if (hooked(id, owner))
        return;
    if (!owner)
        owner = mainWindow();
    if (id == FormId::Main)
        openMainWindow();
    else if (id == FormId::Intro)
        openIntro();
    else if (s_windows.open)
        s_windows.open(id, owner);
}

void show(SkinForm *form, QWidget *owner)
{
    if (form->replacesMain())
        showReplacing(form);
    else
        showOwned(form, owner);
}

void showReplacing(SkinForm *form)
{
    QPointer<QWidget> main = mainWindow();
    if (main)
        main->hide();
    s_replacing.removeAll(form);
    s_replacing.append(form);
    // Qt cannot make a lambda connection unique (it refuses it): a mark on the
    // window keeps it to one return however often the window is shown.
    if (!form->property("kestrixReturnsMain").toBool()) {
        form->setProperty("kestrixReturnsMain", true);
        QObject::connect(form, &SkinForm::unloaded, form, [main, form] {
            s_replacing.removeAll(form);
            QWidget *mini = visibleMiniWindow();
            if (main && (!mini || mini == form))
                WindowState::showAgain(main);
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
        watchReturn(form);
    }
    form->show();
    form->raise();
    form->activateWindow();
}

QWidget *mainWindow()
{
    return s_windows.main ? s_windows.main() : nullptr;
}

TrayIcon *trayIcon()
{
    return s_windows.tray ? s_windows.tray() : nullptr;
}

QWidget *visibleMiniWindow()
{
    QWidget *mini = s_windows.mini ? s_windows.mini() : nullptr;
    return mini && mini->isVisible() ? mini : nullptr;
}

QWidget *programWindow()
{
    s_replacing.removeAll(nullptr);
    for (qsizetype i = s_replacing.size() - 1; i >= 0; --i)
        if (!s_replacing.at(i)->isUnloading())
            return s_replacing.at(i);
    return mainWindow();
}

void showProgramWindow()
{
    QWidget *w = programWindow();
    if (!w)
        return;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    WindowState::showAgain(w);
    w->raise();
    w->activateWindow();
}

void openMainWindow()
{
    if (hooked(FormId::Main, nullptr) || !s_windows.loadMain)
        return;
    s_windows.loadMain(false);
}

void openMainHiddenThenMini()
{
    if (hooked(FormId::Mini, nullptr) || !s_windows.loadMain || !s_windows.loadMini)
        return;
    // The main window's load step shows it, but the window system never sees
    // that: a show taken back at once can still reach the screen after the
    // window manager gets to it. The mini window takes its place on the first game.
    s_windows.loadMain(true)->hide();
    selectFirstGame();
    showReplacing(s_windows.loadMini());
}

void openIntro()
{
    if (hooked(FormId::Intro, nullptr) || !s_windows.loadIntro)
        return;
    SkinForm *intro = s_windows.loadIntro();
    intro->show();
    intro->raise();
    intro->activateWindow();
}

void selectFirstGame()
{
    if (s_windows.selectFirstGame)
        s_windows.selectFirstGame();
}

void setHook(std::function<bool(FormId, QWidget *)> hook)
{
    s_hook = std::move(hook);
}

} // namespace WindowHub
