/*
 * Wires the main window's remaining buttons: close, which asks the exit question, minimise, the
 * zip viewer and the buttons that only open another window. Hovering Refresh, Searcher or Zipper
 * puts a hint in the heading Label13 and stops the displayer timer. Moving over the form, the list
 * or Label18 starts the timer when it is idle. Its one-second tick puts the game-list heading back
 * and stops it, so the hint lasts from leaving the button until the next tick. The event filter
 * also turns a window-system close into the exit question.
 */
#include "library/MainButtons.h"

#include "forms/WindowHub.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "library/MainActions.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TrayIcon.h"

#include <QEvent>
#include <QTimer>

namespace
{

// The buttons that only open a window.
constexpr std::pair<const char *, FormId> WindowButtons[] = {
    {"SkinButton12", FormId::Mini},        {"SkinButton3", FormId::OnlineDB},  {"SkinButton4", FormId::Gallery},
    {"SkinButton5", FormId::About},        {"SkinButton6", FormId::SearchROM}, {"SkinButton7", FormId::WebLinks},
    {"SkinButton8", FormId::ControlPanel}, {"Searcher", FormId::AdvSearch},
};

} // namespace

MainButtons::MainButtons(MainFrm &form) : QObject(&form), m_form(form)
{

    // Zipper and SkinButton13 share one handler.
    const std::pair<const char *, void (MainButtons::*)()> clicks[] = {
        {"skinButton1", &MainButtons::skinButton1_Click},
        {"SkinButton2", &MainButtons::SkinButton2_Click},
        {"Zipper", &MainButtons::Zipper_Click},
        {"SkinButton13", &MainButtons::Zipper_Click},
    };
    for (const auto &[name, handler] : clicks)
        connect(form.button(QString::fromLatin1(name)), &skinButton::Click, this, handler);
    // Each button opens its window with the main form as owner.
    for (const auto &[name, id] : WindowButtons)
        connect(form.button(QString::fromLatin1(name)), &skinButton::Click, this,
                [this, id] { WindowHub::open(id, &m_form); });

    const std::pair<const char *, void (MainButtons::*)()> hints[] = {
        {"Refresh", &MainButtons::Refresh_MouseMove},
        {"Searcher", &MainButtons::Searcher_MouseMove},
        {"Zipper", &MainButtons::Zipper_MouseMove},
    };
    for (const auto &[name, handler] : hints) {
        skinButton *b = form.button(QString::fromLatin1(name));
        // Tracking is needed for moves without a pressed button to be reported at all.
        b->setMouseTracking(true);
        connect(b, &skinButton::MouseMove, this,
                [this, handler](int &, int &, float &, float &) { (this->*handler)(); });
    }

    // Moves over the background reach the window itself only when it tracks the pointer.
    form.setMouseTracking(true);
    // The filter sees the form's close events and its mouse moves.
    form.installEventFilter(this);
    connect(form.ListView1(), &ListView::MouseMove, this, &MainButtons::ListView1_MouseMove);
    CaptionLabel *twin = form.label(QStringLiteral("Label18"));
    twin->setMouseTracking(true);
    connect(twin, &CaptionLabel::MouseMove, this, &MainButtons::Label18_MouseMove);
    // The info text lies over its shadow; let the pointer through to it.
    form.label(QStringLiteral("GameInfo"))->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_heading = form.label(QStringLiteral("Label13"));
    QTimer *t = form.displayer();
    // Stopped and set to one second here; only rearmDisplayer starts it.
    t->stop();
    t->setInterval(1000);
    connect(t, &QTimer::timeout, this, &MainButtons::displayer_Timer);

    // Dragging Label1 moves the window, its position passed through clampToScreen.
    form.dragBy(form.label(QStringLiteral("Label1")), &MainButtons::clampToScreen, true);

    connect(form.TrayIcon1(), &TrayIcon::Event10, this, &MainButtons::TrayIcon1_Event10);
    connect(form.TrayIcon1(), &TrayIcon::Event14, this, &MainButtons::TrayIcon1_Event14);
}

bool MainButtons::hasSelection() const
{
    return m_form.Games()->listIndex() >= 0;
}

void MainButtons::skinButton1_Click()
{
    WindowHub::open(FormId::ExitQuestion, &m_form);
}

void MainButtons::SkinButton2_Click()
{
    m_form.setWindowState(m_form.windowState() | Qt::WindowMinimized);
}

void MainButtons::Zipper_Click()
{
    // No selection, or a file no longer there (stillThere has then warned and reloaded), opens no
    // viewer.
    if (!hasSelection() || !MainActions::stillThere(m_form))
        return;
    WindowHub::open(FormId::ZipViewer, &m_form);
}

void MainButtons::TrayIcon1_Event10()
{
    restoreMainWindow();
}

void MainButtons::TrayIcon1_Event14()
{
    restoreMainWindow();
}

void MainButtons::restoreMainWindow()
{
    // The tray brings back the window that stands for the program (the mini
    // window in mini mode); it never ends the program.
    WindowHub::showProgramWindow();
}

void MainButtons::showHint(const QString &hint)
{
    // Stopped so a tick already due cannot replace the hint while the pointer is still on the
    // button.
    if (QTimer *t = m_form.displayer())
        t->stop();
    m_heading->setCaption(QString::fromUtf8("\xC2\xBB ") + hint);
}

void MainButtons::rearmDisplayer()
{
    // Switched on, not restarted: further moves do not postpone the tick.
    QTimer *t = m_form.displayer();
    if (t && !t->isActive())
        t->start();
}

void MainButtons::Refresh_MouseMove()
{
    showHint(LangText("MainMenu", "listupdate"));
}

void MainButtons::Searcher_MouseMove()
{
    showHint(LangText("MainMenu", "search"));
}

void MainButtons::Zipper_MouseMove()
{
    showHint(LangText("MainMenu", "zipnav"));
}

void MainButtons::Form_MouseMove()
{
    rearmDisplayer();
}

void MainButtons::ListView1_MouseMove()
{
    rearmDisplayer();
}

void MainButtons::Label18_MouseMove()
{
    rearmDisplayer();
}

void MainButtons::displayer_Timer()
{
    m_heading->setCaption(QString::fromUtf8("\xC2\xBB ") +
                          LangText(QStringLiteral("MainMenu"), QStringLiteral("gamelist")));
    // One tick only; the next pointer move over the form, list or Label18 starts it again.
    if (QTimer *t = m_form.displayer())
        t->stop();
}

bool MainButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_form && event->type() == QEvent::Close) {
        // The close button is the window's only way to close: a close from
        // the window system asks the same question instead of hiding the
        // window and leaving the program running unseen.
        event->ignore();
        // While the form is disabled the close is still refused, but no question is asked.
        if (m_form.isEnabled())
            skinButton1_Click();
        return true;
    }
    // Moves are seen but passed on, not consumed.
    if (watched == &m_form && event->type() == QEvent::MouseMove) {
        Form_MouseMove();
    }
    return QObject::eventFilter(watched, event);
}

QPoint MainButtons::clampToScreen(const QRect &window, const QRect &screen)
{
    int left = window.left();
    int top = window.top();
    if (left < screen.left())
        left = screen.left();
    if (top < screen.top())
        top = screen.top();
    // right() is the last pixel, so right() + 1 is the edge: a 400-wide window at 1700 on a screen
    // ending at 1919 moves to 1520.
    if (screen.right() + 1 - window.width() < left)
        left = screen.right() + 1 - window.width();
    // The right and bottom checks come last, so a window larger than the screen is held to the
    // right and bottom edges and runs off the left and top.
    if (screen.bottom() + 1 - window.height() < top)
        top = screen.bottom() + 1 - window.height();
    return {left, top};
}
