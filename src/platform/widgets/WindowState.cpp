#include "platform/widgets/WindowState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace
{

const char *const Followed = "kestrixStateFollowed";
const char *const RestoredBySystem = "kestrixRestoredBySystem";

class StateWatch : public QObject
{
public:
    explicit StateWatch(QWidget *w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        const bool was = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
        const bool is = w->windowState() & Qt::WindowMinimized;
        // The program's own changes reach the native window; the window
        // system's reach only Qt.
        if (was != is)
            w->setProperty(RestoredBySystem, was && event->spontaneous());
        return false;
    }
};

// A withdrawn window's requests go unheeded by the window manager, but Qt
// writes the native start state with each change: passing through another
// state writes a normal start.
void renewStartState(QWidget *w)
{
    QWindow *window = w->windowHandle();
    if (window && QGuiApplication::platformName() == QLatin1String("xcb")) {
        window->setWindowStates(Qt::WindowMaximized);
        window->setWindowStates(Qt::WindowNoState);
    }
    w->setProperty(RestoredBySystem, false);
}

} // namespace

namespace WindowState
{

void follow(QWidget *w)
{
    if (!w || w->property(Followed).toBool())
        return;
    w->setProperty(Followed, true);
    new StateWatch(w);
}

bool restoredByWindowSystem(const QWidget *w)
{
    return w && w->property(RestoredBySystem).toBool();
}

void showAgain(QWidget *w)
{
    if (!w->isVisible() && restoredByWindowSystem(w))
        renewStartState(w);
    w->show();
}

} // namespace WindowState
