#include "forms/WindowHub.h"

#include "forms/SkinForm.h"
#include "platform/widgets/WindowState.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>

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
const char *const ShownOrder = "kestrixShownOrder";
quint64 s_shownCount = 0;

// The question shown through the hub (the exit question) and the window it blocks.
QPointer<QWidget> s_question;
QPointer<QWidget> s_blocked;

bool isLoaded(const QWidget *w)
{
    const auto *form = qobject_cast<const SkinForm *>(w);
    return w && !(form && form->isUnloading());
}

// The question open now: a modal box, else the hub's question while it is up.
QWidget *openQuestion()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return isLoaded(s_question) && s_question->isVisible() ? s_question.data() : nullptr;
}

// The windows a question keeps from input: the hub's question its one
// window, a box the window it sits on and that window's owners.
QList<QWidget *> blockedBy(const QWidget *question)
{
    if (question == s_question)
        return s_blocked ? QList<QWidget *>{s_blocked.data()} : QList<QWidget *>{};
    QList<QWidget *> windows;
    for (QWidget *w = question->parentWidget(); w; w = w->window()->parentWidget())
        windows.append(w->window());
    return windows;
}

// Back on screen, unminimised and in front; with the keyboard when asked.
void bringBack(QWidget *w, bool keyboard)
{
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    WindowState::showAgain(w);
    w->raise();
    if (keyboard)
        w->activateWindow();
}

// The windows `owner` owns (and those they own) on screen, the one shown last at the end.
QList<QWidget *> ownedOnScreen(const QWidget *owner)
{
    QList<QWidget *> owned;
    for (SkinForm *form : owner->findChildren<SkinForm *>())
        if (form->isWindow() && form->isVisible() && !form->isUnloading() && !form->isMinimized())
            owned.append(form);
    std::stable_sort(owned.begin(), owned.end(), [](const QWidget *a, const QWidget *b) {
        return a->property(ShownOrder).toULongLong() < b->property(ShownOrder).toULongLong();
    });
    return owned;
}

// A window manager stacks a window it maps or activates on top, above the
// windows it owns: they go back above it, as they came.
void raiseOwned(QWidget *owner)
{
    if (!owner->isVisible() || owner->isMinimized())
        return;
    for (QWidget *w : ownedOnScreen(owner))
        w->raise();
    if (QWidget *question = openQuestion(); question && blockedBy(question).contains(owner))
        question->raise();
}

void raiseOwnedSoon(QWidget *owner)
{
    // After the window system has been told to map or raise the owner.
    QTimer::singleShot(0, owner, [owner] { raiseOwned(owner); });
}

// Keeps an open question with the windows it blocks: minimised on its own,
// it takes them along; they shown or restored, it comes back over them with
// the keyboard. No question stays hidden behind a window it blocks.
class QuestionWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide && watched == s_question && !event->spontaneous())
            giveBlockedTheKeyboard();
        if ((type != QEvent::WindowStateChange && type != QEvent::Show && type != QEvent::WindowActivate) ||
            !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        QWidget *question = w->isWindow() ? openQuestion() : nullptr;
        if (!question)
            return false;
        const QList<QWidget *> blocked = blockedBy(question);
        if (w == question && w->isMinimized() && !blocked.isEmpty()) {
            QWidget *root = blocked.last();
            if (root->isVisible() && !root->isMinimized())
                root->setWindowState(root->windowState() | Qt::WindowMinimized);
        } else if (blocked.contains(w) && !w->isMinimized()) {
            QPointer<QWidget> q = question;
            QTimer::singleShot(0, w, [w, q] {
                if (q && q == openQuestion() && w->isVisible() && !w->isMinimized())
                    bringBack(q, true);
            });
        }
        return false;
    }

private:
    // Answered, the question hands the keyboard back to the window it blocked
    // once that takes input again.
    static void giveBlockedTheKeyboard()
    {
        QPointer<QWidget> blocked = s_blocked;
        QTimer::singleShot(0, [blocked] {
            if (!blocked || !blocked->isVisible() || blocked->isMinimized() || !blocked->isEnabled() || openQuestion())
                return;
            blocked->activateWindow();
            if (auto *form = qobject_cast<SkinForm *>(blocked.data()))
                form->focusStart();
        });
    }
};

void watchQuestions()
{
    static QuestionWatch *watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new QuestionWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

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
        auto *owner = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange)
            followOwner(owner);
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate ||
            (event->type() == QEvent::WindowStateChange && !owner->isMinimized()))
            raiseOwnedSoon(owner);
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
    watchQuestions();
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
    form->setProperty(ShownOrder, ++s_shownCount);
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
    bringBack(w, false);
    const QList<QWidget *> owned = ownedOnScreen(w);
    for (QWidget *form : owned)
        form->raise();
    if (QWidget *question = openQuestion()) {
        for (QWidget *blocked : blockedBy(question))
            if (blocked != w && blocked->isMinimized())
                bringBack(blocked, false);
        bringBack(question, true);
    } else {
        (owned.isEmpty() ? w : owned.last())->activateWindow();
    }
}

void showQuestion(QWidget *question, QWidget *blocked)
{
    s_question = question;
    s_blocked = blocked;
    watchQuestions();
    bringBack(question, true);
}

QWidget *questionOwner(QWidget *wanted)
{
    QWidget *owner = wanted ? wanted->window() : programWindow();
    if (owner && owner->isMinimized() && owner == programWindow())
        showProgramWindow();
    else if (owner && owner->isMinimized())
        bringBack(owner, true);
    if (wanted)
        return wanted;
    return owner && owner->isVisible() ? owner : nullptr;
}

void startProgram()
{
    if (s_windows.start)
        s_windows.start();
}

void openMainWindow()
{
    if (hooked(FormId::Main, nullptr) || !s_windows.loadMain)
        return;
    if (QWidget *main = mainWindow()) {
        bringBack(main, true);
        return;
    }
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
