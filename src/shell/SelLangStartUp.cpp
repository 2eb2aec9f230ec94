/*
 * Lets the user pick the program's language on first run, then hands over to the start-up. startUp
 * and Form_Load both check the stored Language first; when it is set, the program starts and no
 * prompt is shown. Otherwise the prompt is typed into Label7 by a Typewriter driven by Timer1. A
 * language click marks that label, asks a question and shows ok and no. The no button restores the
 * choices and reloads the prompt. The ok button stores the language file and types the thanks,
 * then starts Timer2, whose timeout unloads the window and starts the program.
 */
#include "shell/SelLangStartUp.h"

#include "core/ConfigKeys.h"
#include "core/Paths.h"
#include "forms/ProgramEnd.h"
#include "forms/WindowHub.h"
#include "platform/widgets/CaptionLabel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace
{

// These hold the design's intervals. The constructor applies them only after setIntervals has set
// s_shortened, so a window built after a test call still gets the test values.
int s_typeMs = 75;
int s_closeMs = 15000;
bool s_shortened = false; // by a test: else the design's intervals hold

constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Red = 0x0000FF;

// Built in: no language file is read before the choice is made.
QString prompt()
{
    return QString::fromUtf8("Escoge Idioma\r\nSel\xC2\xB7lecciona Llengua\r\nSelect Your Language");
}

// Any code other than "esp" or "cat", including an empty one, gets the English text.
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

// Both timers stop before the unload so that neither fires again on this window; a later Timer2
// tick would call startProgram a second time.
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
        WindowHub::startProgram();
        return;
    }
    // instance() builds the window through the constructor, and Form_Load then checks the language
    // again before showing anything.
    instance()->Form_Load();
}

// The flag also makes windows built later take these values. existing() yields no window when none
// is loaded, so only a live window is updated here.
void SelLangStartUp::setIntervals(int typeMs, int closeMs)
{
    s_shortened = true;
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

// m_typer is built from m_Timer1 and writes into Label7 through the lambda, so it must stay
// declared after both of them in the header.
SelLangStartUp::SelLangStartUp()
    : SkinForm(QStringLiteral("SelLangStartUp"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_Label4(require<CaptionLabel>("Label4")), m_Label5(require<CaptionLabel>("Label5")),
      m_Label6(require<CaptionLabel>("Label6")), m_Label7(require<CaptionLabel>("Label7")),
      m_ok(require<CaptionLabel>("ok")), m_no(require<CaptionLabel>("no")), m_Timer1(require<QTimer>("Timer1")),
      m_Timer2(require<QTimer>("Timer2")), m_typer(m_Timer1, [this](const QString &typed) { m_Label7->setText(typed); })
{
    // Without a test call, the intervals loaded from the design stay as they are.
    if (s_shortened) {
        m_Timer1->setInterval(s_typeMs);
        m_Timer2->setInterval(s_closeMs);
    }
    connect(m_Timer1, &QTimer::timeout, this, &SelLangStartUp::Timer1_Timer);
    connect(m_Timer2, &QTimer::timeout, this, &SelLangStartUp::Timer2_Timer);
    connect(m_Label4, &CaptionLabel::Click, this, &SelLangStartUp::Label4_Click);
    connect(m_Label5, &CaptionLabel::Click, this, &SelLangStartUp::Label5_Click);
    connect(m_Label6, &CaptionLabel::Click, this, &SelLangStartUp::Label6_Click);
    connect(m_ok, &CaptionLabel::Click, this, &SelLangStartUp::ok_Click);
    connect(m_no, &CaptionLabel::Click, this, &SelLangStartUp::no_Click);
    // This background replaces the design's picture once ok is pressed.
    m_Image1 = QPixmap(QStringLiteral(":/startup/thanks.png"));
}

// The check repeats here because no_Click comes back through Form_Load too.
void SelLangStartUp::Form_Load()
{
    if (!ConfigKeys::text(ConfigKeys::Language).isEmpty()) {
        unloadStartUp();
        WindowHub::startProgram();
        return;
    }
    ShowDialog(prompt());
    show();
}

void SelLangStartUp::ShowDialog(const QString &text)
{
    m_typer.type(text);
}

// Whether text is pending is read before the tick, so the tick that types the last character still
// processes events. Later ticks run without doing so.
void SelLangStartUp::Timer1_Timer()
{
    const bool typing = !m_typer.pending().isEmpty();
    m_typer.tick();
    if (typing)
        QCoreApplication::processEvents();
}

void SelLangStartUp::TurnToWhite()
{
    for (CaptionLabel *l : {m_Label4, m_Label5, m_Label6}) {
        l->setForeColor(White);
        l->setEnabled(true);
    }
}

// The question is retyped only when the code changes. For example, clicking "esp" twice types it
// once, and a later "cat" click retypes it. The other two labels are disabled, so only this label,
// ok and no still respond.
void SelLangStartUp::chooseLanguage(CaptionLabel *label, const QString &code, const QString &question)
{
    label->setForeColor(Red);
    if (m_chosen != code)
        ShowDialog(question);
    m_ok->show();
    m_no->show();
    m_chosen = code;
    for (CaptionLabel *other : {m_Label4, m_Label5, m_Label6}) {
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

// TurnToWhite re-enables all three labels before Form_Load retypes the prompt.
void SelLangStartUp::no_Click()
{
    TurnToWhite();
    m_ok->hide();
    m_no->hide();
    Form_Load();
}

// What is stored is the language file's path from Paths::langFile, not the short code. After this
// the labels are hidden, and Timer2 alone moves the window on.
void SelLangStartUp::ok_Click()
{
    ConfigKeys::store(ConfigKeys::Language, Paths::langFile(m_chosen));
    for (CaptionLabel *l : {m_ok, m_no, m_Label4, m_Label5, m_Label6})
        l->hide();
    setBackground(m_Image1);
    ShowDialog(thanks(m_chosen));
    m_Timer2->start();
}

// This runs once Timer2's interval has passed after ok: 15000 ms by default, or the value a test
// set.
void SelLangStartUp::Timer2_Timer()
{
    unloadStartUp();
    WindowHub::startProgram();
}

void SelLangStartUp::closeEvent(QCloseEvent *event)
{
    // After ok the closing step opens the program whether the window is up or not.
    if (m_Timer2->isActive())
        return QWidget::closeEvent(event);
    // Closed before a language was stored, it was the program's only window.
    event->accept();
    // With no language stored there is nothing to start, so closing the window ends the program.
    ProgramEnd::now();
}
