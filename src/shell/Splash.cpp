#include "shell/Splash.h"

#include "core/ConfigKeys.h"
#include "core/Paths.h"
#include "forms/WindowHub.h"
#include "forms/WindowShape.h"
#include "platform/widgets/FlashMovie.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTimer>

namespace
{

// The key or button that left the intro is still held: its repeats and its
// release belong to the intro, not to the window that takes its place.
class HeldInput : public QObject
{
public:
    static void swallow(int key, Qt::MouseButton button)
    {
        QCoreApplication::instance()->installEventFilter(new HeldInput(key, button));
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // A window hands its input on to the widget under it; that is where it is judged.
        if (receiver->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (!m_key || k->key() != m_key)
                return false;
            if (k->isAutoRepeat())
                return true;
            // A new press: the key went up where this could not see it.
            const bool released = event->type() == QEvent::KeyRelease;
            finish();
            return released;
        }
        case QEvent::Shortcut:
            return m_key && static_cast<QShortcutEvent *>(event)->key() == QKeySequence(m_key);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            if (m_button == Qt::NoButton || static_cast<QMouseEvent *>(event)->button() != m_button)
                return false;
            const bool released = event->type() == QEvent::MouseButtonRelease;
            finish();
            return released;
        }
        default:
            return false;
        }
    }

private:
    // Owned by the application: should the release never come, it goes with the program.
    HeldInput(int key, Qt::MouseButton button) : QObject(QCoreApplication::instance()), m_key(key), m_button(button) {}

    void finish()
    {
        m_key = 0;
        m_button = Qt::NoButton;
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    int m_key;
    Qt::MouseButton m_button;
};

} // namespace

Splash::Splash()
    : SkinForm(QStringLiteral("Splash"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_Picture1(require<QWidget>("Picture1")), m_Flash(require<FlashMovie>("Flash")),
      m_Timer1(require<QTimer>("Timer1"))
{
    // The frame holds the keyboard; the movie never keeps it.
    m_Picture1->setFocusPolicy(Qt::StrongFocus);
    m_Flash->setFocusPolicy(Qt::ClickFocus);
    m_Flash->installEventFilter(this);
    connect(m_Timer1, &QTimer::timeout, this, &Splash::Timer1_Timer);
}

void Splash::Form_Load()
{
    WindowShape::ShapeForm(this, background().toImage());
    WindowShape::DragForm(this);
    m_Flash->setMovie(Paths::inProgram(QStringLiteral("data/intro.dat")));
    m_Flash->play();
}

void Splash::Timer1_Timer()
{
    if (!isVisible())
        return;
    activateWindow();
    m_Picture1->setFocus();
}

bool Splash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Flash) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_Picture1->setFocus();
            break;
        // A click on the movie belongs to the movie: it does not leave the intro.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_Picture1->setFocus();
            return true;
        default:
            break;
        }
    }
    return SkinForm::eventFilter(watched, event);
}

void Splash::keyPressEvent(QKeyEvent *event)
{
    if (!m_leaving)
        HeldInput::swallow(event->key(), Qt::NoButton);
    Leave();
}

void Splash::mousePressEvent(QMouseEvent *event)
{
    if (!m_leaving)
        HeldInput::swallow(0, event->button());
    Leave();
}

void Splash::closeEvent(QCloseEvent *event)
{
    // Closed by the window system it leaves as a key does: the intro is the
    // program's only window.
    event->ignore();
    Leave();
}

void Splash::Leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    m_Timer1->stop();
    if (ConfigKeys::number(ConfigKeys::Start) == 1) {
        WindowHub::openMainHiddenThenMini();
        unloadForm();
        return;
    }
    unloadForm();
    WindowHub::openMainWindow();
    WindowHub::selectFirstGame();
}
