/*
 * Runs a nested event loop until a condition holds, while an application-wide filter swallows user
 * input and spontaneous window closes. Dropping installs that single filter when the first wait
 * starts and removes it when the last one ends, so nested waits share it. LetThrough objects
 * register input and window pairs in g_passages, which the filter exempts. The condition is asked
 * again through check, triggered by watched signals, the poll timer or callers.
 */
#include "core/BlockingWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>

namespace
{

struct Passage {
    QPointer<QObject> input;
    QPointer<QObject> window;
};

QList<Passage> g_passages;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool within(const QObject *object, const QObject *holder)
{
    for (; object && holder; object = object->parent())
        if (object == holder)
            return true;
    return false;
}

// Eats user input and window-system closes for the whole application while a wait runs.
class InputDrop : public QObject
{
public:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // A window hands its input on to the widget under it; that is where it is judged.
        if (receiver->isWindowType())
            return false;
        // Only closes sent by the window system are stopped; a close the program issues itself
        // passes.
        const bool close = event->type() == QEvent::Close && event->spontaneous();
        if (!close && !isUserInput(event->type()))
            return false;
        // A close passes only for a registered window itself, input for a registered widget or
        // anything inside it; a deleted object leaves a null pointer that matches nothing.
        for (const Passage &p : std::as_const(g_passages))
            if (close ? receiver == p.window.data() : within(receiver, p.input.data()))
                return false;
        return true;
    }
};

int g_dropping = 0;

// Installs the filter for the outermost wait only; nested waits share it.
class Dropping
{
public:
    Dropping()
    {
        // The instance check lets a wait run, without any filter, before an application exists.
        if (g_dropping++ == 0 && QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(&filter());
    }
    ~Dropping()
    {
        if (--g_dropping == 0 && QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(&filter());
    }
    Dropping(const Dropping &) = delete;
    Dropping &operator=(const Dropping &) = delete;

private:
    static InputDrop &filter()
    {
        static InputDrop drop;
        return drop;
    }
};

} // namespace

BlockingWait::BlockingWait(std::function<bool()> done) : m_done(std::move(done))
{
    connect(&m_poll, &QTimer::timeout, this, &BlockingWait::check);
}

void BlockingWait::pollEvery(int ms)
{
    m_poll.start(ms);
}

void BlockingWait::check()
{
    if (m_loop.isRunning() && m_done())
        m_loop.quit();
}

void BlockingWait::exec()
{
    Dropping dropping;
    // The loop returns only after check quits it, and done is asked again each time, so a done
    // that already holds skips the loop entirely.
    while (!m_done())
        m_loop.exec(QEventLoop::AllEvents);
    m_poll.stop();
    // Input that came in while the work ended goes too, rather than reaching the window later.
    QCoreApplication::processEvents();
}

void BlockingWait::processPending()
{
    Dropping dropping;
    QCoreApplication::processEvents();
}

BlockingWait::LetThrough::LetThrough(QObject *input, QObject *window) : m_input(input), m_window(window)
{
    g_passages.append({m_input, m_window});
}

BlockingWait::LetThrough::~LetThrough()
{
    // Only the last matching entry is removed, searching from the end, so equal pairs from nested
    // LetThroughs unwind one per destructor.
    for (qsizetype i = g_passages.size() - 1; i >= 0; --i)
        if (g_passages[i].input == m_input && g_passages[i].window == m_window) {
            g_passages.removeAt(i);
            break;
        }
}
