#include "shell/Splash.h"

#include "core/ConfigKeys.h"
#include "core/Paths.h"
#include "forms/WindowHub.h"
#include "forms/WindowUtils.h"
#include "platform/widgets/FlashMovie.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>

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
    ShapeForm(this, background().toImage());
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

void Splash::keyPressEvent(QKeyEvent *)
{
    Leave();
}

void Splash::mousePressEvent(QMouseEvent *)
{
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
