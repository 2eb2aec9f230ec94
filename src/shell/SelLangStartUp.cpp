#include "shell/SelLangStartUp.h"

#include "controls/WindowDesign.h"
#include "core/ConfigKeys.h"
#include "core/Paths.h"
#include "forms/WindowUtils.h"
#include "shell/StartProgram.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace
{

int s_typeMs = 75;
int s_closeMs = 15000;

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kUnavailable(0x90, 0x90, 0x98);

// Built in: no language file is read before the choice is made.
QString prompt()
{
    return QString::fromUtf8("Escoge Idioma\r\nSel\xC2\xB7lecciona Llengua\r\nSelect Your Language");
}

QString thanks(const QString &code)
{
    if (code == u"esp")
        return QString::fromUtf8("\xC2\xA1Gracias! Si necesitas algo, ll\xC3\xA1mame. Estar\xC3\xA9 en "
                                 "Configuraci\xC3\xB3n. \xC2\xA1Que disfrutes de Kestrix!");
    if (code == u"cat")
        return QString::fromUtf8("Gr\xC3\xA0"
                                 "cies! Si necessites res, crida'm. Estar\xC3\xA9 a la Configuraci\xC3\xB3. "
                                 "Que gaudeixis de Kestrix!");
    return QStringLiteral("Thanks! If you need me, i'll be in Configuration. I hope you will enjoy Kestrix!");
}

} // namespace

void SelLangStartUp::unloadStartUp()
{
    m_Timer1->stop();
    m_Timer2->stop();
    // Unloading can happen inside one of the window's own handlers.
    unloadForm();
}

void SelLangStartUp::startUp()
{
    // Its design and pictures cost a tenth of the start: built only to be shown.
    if (!ConfigKeys::text(ConfigKeys::Language).isEmpty()) {
        StartProgram();
        return;
    }
    instance()->Form_Load();
}

void SelLangStartUp::setIntervals(int typeMs, int closeMs)
{
    s_typeMs = typeMs;
    s_closeMs = closeMs;
    if (SelLangStartUp *w = existing()) {
        w->m_Timer1->setInterval(typeMs);
        w->m_Timer2->setInterval(closeMs);
    }
}

int SelLangStartUp::typeInterval()
{
    return s_typeMs;
}

int SelLangStartUp::closeInterval()
{
    return s_closeMs;
}

SelLangStartUp::SelLangStartUp()
    : SkinForm(QStringLiteral("SelLangStartUp"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_Label1(require<QLabel>("Label1")), m_Label4(require<QLabel>("Label4")), m_Label5(require<QLabel>("Label5")),
      m_Label6(require<QLabel>("Label6")), m_Label7(require<QLabel>("Label7")), m_ok(require<QLabel>("ok")),
      m_no(require<QLabel>("no")), m_Timer1(new QTimer(this)),
      m_typer(m_Timer1, [this](const QString &typed) { m_Label7->setText(typed); })
{
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(s_typeMs);
    connect(m_Timer1, &QTimer::timeout, this, &SelLangStartUp::Timer1_Timer);
    m_Timer2 = new QTimer(this);
    m_Timer2->setObjectName(QStringLiteral("Timer2"));
    m_Timer2->setInterval(s_closeMs);
    // A coarse timer may fire up to 5% early: the window is to close 15 s after ok, not 14.3.
    m_Timer2->setTimerType(Qt::PreciseTimer);
    connect(m_Timer2, &QTimer::timeout, this, &SelLangStartUp::Timer2_Timer);

    m_Image1 = QPixmap(QStringLiteral(":/startup/thanks.png"));
    for (QLabel *l : {m_Label1, m_Label4, m_Label5, m_Label6, m_Label7, m_ok, m_no}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextColor(l, kWhite);
    }
    m_Label7->setWordWrap(true);
    for (QLabel *l : {m_Label4, m_Label5, m_Label6, m_ok, m_no}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    m_ok->hide();
    m_no->hide();
}

void SelLangStartUp::setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, color);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, color);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kUnavailable);
    label->setPalette(pal);
}

void SelLangStartUp::Form_Load()
{
    if (!ConfigKeys::text(ConfigKeys::Language).isEmpty()) {
        unloadStartUp();
        StartProgram();
        return;
    }
    ShowDialog(prompt());
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
}

void SelLangStartUp::ShowDialog(const QString &text)
{
    m_typer.type(text);
}

void SelLangStartUp::Timer1_Timer()
{
    const bool typing = !m_typer.pending().isEmpty();
    m_typer.tick();
    if (typing)
        QCoreApplication::processEvents();
}

void SelLangStartUp::TurnToWhite()
{
    for (QLabel *l : {m_Label4, m_Label5, m_Label6}) {
        setTextColor(l, kWhite);
        l->setEnabled(true);
    }
}

void SelLangStartUp::chooseLanguage(QLabel *label, const QString &code, const QString &question)
{
    setTextColor(label, kRed);
    if (m_chosen != code)
        ShowDialog(question);
    m_ok->show();
    m_no->show();
    m_chosen = code;
    for (QLabel *other : {m_Label4, m_Label5, m_Label6}) {
        if (other != label)
            other->setEnabled(false);
    }
}

void SelLangStartUp::Label4_Click()
{
    chooseLanguage(m_Label4, QStringLiteral("esp"),
                   QString::fromUtf8("Espa\xC3\xB1ol. \xC2\xBF"
                                     "Bien?"));
}

void SelLangStartUp::Label5_Click()
{
    chooseLanguage(m_Label5, QStringLiteral("cat"), QString::fromUtf8("Catal\xC3\xA0. B\xC3\xA9?"));
}

void SelLangStartUp::Label6_Click()
{
    chooseLanguage(m_Label6, QStringLiteral("eng"), QStringLiteral("English. OK?"));
}

void SelLangStartUp::no_Click()
{
    TurnToWhite();
    m_ok->hide();
    m_no->hide();
    Form_Load();
}

void SelLangStartUp::ok_Click()
{
    ConfigKeys::store(ConfigKeys::Language, Paths::langFile(m_chosen));
    for (QLabel *l : {m_ok, m_no, m_Label4, m_Label5, m_Label6})
        l->hide();
    setBackground(m_Image1);
    ShowDialog(thanks(m_chosen));
    m_Timer2->start();
}

void SelLangStartUp::Timer2_Timer()
{
    unloadStartUp();
    StartProgram();
}

void SelLangStartUp::closeEvent(QCloseEvent *event)
{
    // After ok the closing step opens the program whether the window is up or not.
    if (m_Timer2->isActive())
        return QWidget::closeEvent(event);
    // Closed before a language was stored, it was the program's only window.
    event->accept();
    WindowUtils::endProgram();
}

bool SelLangStartUp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *label = qobject_cast<QLabel *>(watched);
    const auto *me = static_cast<QMouseEvent *>(event);
    // A click is a left press and release over the same enabled label.
    if (!label || me->button() != Qt::LeftButton || !label->isEnabled() || !label->isVisible() ||
        !label->rect().contains(me->position().toPoint()))
        return false;
    if (label == m_Label4)
        Label4_Click();
    else if (label == m_Label5)
        Label5_Click();
    else if (label == m_Label6)
        Label6_Click();
    else if (label == m_ok)
        ok_Click();
    else if (label == m_no)
        no_Click();
    return true;
}
