#include "shell/KestMsg.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "forms/ProgramEnd.h"
#include "forms/WindowHub.h"

#include <QCloseEvent>

namespace
{
constexpr int EnterKeyCode = 13;
} // namespace

KestMsg::KestMsg()
    : SkinForm(QStringLiteral("KestMsg"), nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      // Stays above the disabled main window so the question can always be answered.
      m_Label2(require<KXLabel>("Label2")), m_SkinButton2(require<skinButton>("SkinButton2")),
      m_SkinButton3(require<skinButton>("SkinButton3"))
{
    const std::pair<skinButton *, void (KestMsg::*)()> answers[] = {
        {m_SkinButton2, &KestMsg::SkinButton2_Click},
        {m_SkinButton3, &KestMsg::SkinButton3_Click},
    };
    for (const auto &[button, handler] : answers) {
        connect(button, &skinButton::Click, this, handler);
        // Enter answers with the button that has the keyboard, as a desktop's
        // question does; like Space, on its release, so a held Enter repeats
        // nothing into the window behind.
        connect(button, &skinButton::KeyDown, this, [this, button](int &keyCode, int &) {
            if (keyCode == EnterKeyCode)
                m_enterDownOn = button;
        });
        connect(button, &skinButton::KeyUp, this, [this, button, handler](int &keyCode, int &) {
            if (keyCode != EnterKeyCode || m_enterDownOn != button)
                return;
            m_enterDownOn = nullptr;
            (this->*handler)();
        });
    }
}

void KestMsg::closeEvent(QCloseEvent *event)
{
    // Closed by the window system (its close, Alt+F4), the answer is No, as
    // Escape's: closed any other way it would leave the main window disabled.
    event->ignore();
    SkinButton3_Click();
}

void KestMsg::Form_Load()
{
    // On the main window's screen, where the question is about.
    centreOnScreen(WindowHub::mainWindow());
}

void KestMsg::MakeMSG(const QString &text, const QString &action, const QString &argument)
{
    KestMsg *w = instance();
    w->m_Label2->setCaption(text);
    QWidget *main = WindowHub::mainWindow();
    // Kept with the main window it is about, through minimise and tray.
    WindowHub::showQuestion(w, main);
    w->m_MsgAction = action.toLower();
    w->m_Argument = argument;
    if (w->m_MsgAction == QLatin1String("exit") && main)
        main->setEnabled(false);
}

void KestMsg::SkinButton2_Click()
{
    if (m_MsgAction == QLatin1String("exit"))
        ProgramEnd::now(); // settings and files were written when they changed
    unloadForm();
}

void KestMsg::SkinButton3_Click()
{
    unloadForm();
    QWidget *main = WindowHub::mainWindow();
    if (main && main->isVisible())
        main->setEnabled(true);
}
