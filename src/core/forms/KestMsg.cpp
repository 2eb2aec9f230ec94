/*
 * Shows one modeless yes/no question at a time, held in a function-static QPointer so that MakeMSG
 * reuses an open window instead of making a second one. MakeMSG builds the window on first need:
 * it loads the design, sets the captions and centres the window. It then sets the text and
 * remembers the lower-cased action and the argument. With the action "exit" it disables the main
 * window registered through setMainWindow; Yes then ends the program, while No re-enables the main
 * window. Either button unloads the window, which clears the slot and defers deletion.
 */
#include "core/forms/KestMsg.h"

#include "controls/KXLabel.h"
#include "controls/WindowDesign.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/forms/WindowUtils.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace
{

// A function-local static is built on first use. QPointer turns null once the window is deleted,
// so current() cannot hand out a deleted window.
QPointer<KestMsg> &instanceSlot()
{
    static QPointer<KestMsg> w;
    return w;
}

QPointer<QWidget> &mainWindowSlot()
{
    static QPointer<QWidget> w;
    return w;
}

} // namespace

KestMsg::KestMsg() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Stays above the disabled main window so the question can always be answered.
    setObjectName(QStringLiteral("KestMsg"));
    // The window is never deleted by closing; only unload's deleteLater removes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    setPalette(pal);
    setAutoFillBackground(true);
    loadDesign();
}

void KestMsg::loadDesign()
{
    const WindowDesign design = WindowDesign::fromResource(QStringLiteral("KestMsg"));
    // Controls are found by their design names; a missing or mistyped one fails the assert below
    // in debug builds.
    const QHash<QString, QObject *> controls = design.apply(this);
    setFixedSize(design.windowSize());
    setWindowTitle(design.window().value(QStringLiteral("caption")).toString());
    m_Picture = QPixmap(design.window().value(QStringLiteral("picture")).toString());

    Label2 = qobject_cast<KXLabel *>(controls.value(QStringLiteral("Label2")));
    SkinButton2 = qobject_cast<skinButton *>(controls.value(QStringLiteral("SkinButton2")));
    SkinButton3 = qobject_cast<skinButton *>(controls.value(QStringLiteral("SkinButton3")));
    Q_ASSERT(Label2 && SkinButton2 && SkinButton3);
    connect(SkinButton2, &skinButton::Click, this, &KestMsg::SkinButton2_Click);
    connect(SkinButton3, &skinButton::Click, this, &KestMsg::SkinButton3_Click);
}

void KestMsg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_Picture);
}

void KestMsg::closeEvent(QCloseEvent *event)
{
    // Only Yes and No close the question: closed any other way it would
    // leave the main window disabled for good.
    event->ignore();
}

void KestMsg::Form_Load()
{
    SkinButton2->setCaption(GetLangString(QStringLiteral("Config"), QStringLiteral("yes")));
    SkinButton3->setCaption(GetLangString(QStringLiteral("Config"), QStringLiteral("no")));
}

void KestMsg::MakeMSG(const QString &text, const QString &action, const QString &argument)
{
    KestMsg *w = instanceSlot();
    if (!w) {
        w = new KestMsg;
        instanceSlot() = w;
        w->Form_Load();
        QWidget *main = mainWindowSlot();
        // The window is centred only when it is created, so a reused window keeps its place. It
        // goes on the registered main window's screen, otherwise on the primary screen; with
        // neither it is not moved.
        if (QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen())
            w->move(screen->availableGeometry().center() - w->rect().center());
    }
    w->Label2->setCaption(text);
    w->show();
    w->raise();
    w->activateWindow();
    // The action is lower-cased, so "Exit" or "EXIT" also disable the main window and end the
    // program on Yes.
    w->m_MsgAction = action.toLower();
    w->m_Argument = argument;
    if (w->m_MsgAction == QLatin1String("exit") && mainWindowSlot())
        mainWindowSlot()->setEnabled(false);
}

void KestMsg::SkinButton2_Click()
{
    if (m_MsgAction == QLatin1String("exit"))
        WindowUtils::endProgram(); // settings and files were written when they changed
    // For any action other than "exit", Yes only closes the window.
    unload();
}

void KestMsg::SkinButton3_Click()
{
    unload();
    QWidget *main = mainWindowSlot();
    if (main && main->isVisible())
        main->setEnabled(true);
}

void KestMsg::unload()
{
    // The click that got us here is still on the stack: go when it is done.
    if (instanceSlot() == this)
        instanceSlot() = nullptr;
    hide();
    deleteLater();
}

void KestMsg::setMainWindow(QWidget *window)
{
    mainWindowSlot() = window;
}

QWidget *KestMsg::mainWindow()
{
    return mainWindowSlot();
}

KestMsg *KestMsg::current()
{
    return instanceSlot();
}
