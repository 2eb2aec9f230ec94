/*
 * First-run language picker: a frameless window types a three-language prompt one character at a
 * time, lets the user pick one of three languages, asks for confirmation with ok/no labels, then
 * stores the chosen language file in Settings and starts the program. One instance lives in
 * s_instance; instance() makes it, and unload() clears it and defers deletion. Form_Load skips the
 * picker entirely when a language is already stored. Timer1 moves text from m_pending into Label7;
 * the first tick of Timer2, started after the thanks text, unloads the window and calls
 * StartProgram. Labels act as buttons through eventFilter.
 */
#include "core/forms/SelLangStartUp.h"

#include "controls/WindowDesign.h"
#include "core/Paths.h"
#include "core/forms/StartProgram.h"
#include "platform/Settings.h"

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

SelLangStartUp *s_instance = nullptr;
// Milliseconds; kept outside the window so that intervals set before it exists still apply when it
// is built.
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

// Any other code, "eng" included, gets the English text.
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

SelLangStartUp *SelLangStartUp::instance()
{
    if (!s_instance)
        s_instance = new SelLangStartUp;
    return s_instance;
}

bool SelLangStartUp::isLoaded()
{
    return s_instance != nullptr;
}

void SelLangStartUp::unload()
{
    SelLangStartUp *w = s_instance;
    if (!w)
        return;
    // Cleared first so isLoaded is false at once and a later instance() builds a new window
    // instead of returning the one being deleted.
    s_instance = nullptr;
    // Both timers stop so no tick reaches the window between hiding and deletion.
    w->m_timer1->stop();
    w->m_timer2->stop();
    w->hide();
    // Unloading can happen inside one of the window's own handlers.
    w->deleteLater();
}

void SelLangStartUp::setIntervals(int typeMs, int closeMs)
{
    s_typeMs = typeMs;
    s_closeMs = closeMs;
    if (s_instance) {
        s_instance->m_timer1->setInterval(typeMs);
        s_instance->m_timer2->setInterval(closeMs);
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

SelLangStartUp::SelLangStartUp() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SelLangStartUp"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(s_typeMs);
    connect(m_timer1, &QTimer::timeout, this, &SelLangStartUp::Timer1_Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(s_closeMs);
    connect(m_timer2, &QTimer::timeout, this, &SelLangStartUp::Timer2_Timer);

    applyDesign();
}

void SelLangStartUp::applyDesign()
{
    const WindowDesign design = WindowDesign::fromResource(QStringLiteral("SelLangStartUp"));
    const QJsonObject win = design.window();
    // Without "w" and "h" in the design the window is 420 by 280.
    setFixedSize(win.value(QStringLiteral("w")).toInt(420), win.value(QStringLiteral("h")).toInt(280));
    m_picture = QPixmap(win.value(QStringLiteral("background")).toString());
    m_image1 = QPixmap(win.value(QStringLiteral("image1")).toString());
    const QHash<QString, QObject *> controls = design.apply(this);
    const auto label = [&](const char *name) {
        auto *l = qobject_cast<QLabel *>(controls.value(QString::fromLatin1(name)));
        if (!l) {
            // A damaged design still leaves every label the window works with.
            l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(name));
        }
        // Every label, from the design or made here, starts top-left aligned and white.
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextColor(l, kWhite);
        return l;
    };
    m_label1 = label("Label1");
    m_label4 = label("Label4");
    m_label5 = label("Label5");
    m_label6 = label("Label6");
    m_label7 = label("Label7");
    m_ok = label("ok");
    m_no = label("no");
    m_label7->setWordWrap(true);
    // Label1 and Label7 get no filter, so they never act as buttons.
    for (QLabel *l : {m_label4, m_label5, m_label6, m_ok, m_no}) {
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
    // Disabled labels show gray: while a choice awaits confirmation, the two other languages
    // appear gray.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kUnavailable);
    label->setPalette(pal);
}

void SelLangStartUp::Form_Load()
{
    // A non-empty Language means the choice was made on an earlier run; nothing is shown.
    if (!Settings::value(QStringLiteral("Language")).isEmpty()) {
        unload();
        StartProgram();
        return;
    }
    ShowDialog(prompt());
    // Only the first call centres the window; Form_Load run again from no_Click leaves it where it
    // is.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
}

void SelLangStartUp::ShowDialog(const QString &text)
{
    // The text restarts from empty. A call made while typing replaces whatever was still pending.
    m_label7->clear();
    m_pending = text;
    m_timer1->start();
}

void SelLangStartUp::Timer1_Timer()
{
    // Take the character off the pending text before events run: a click
    // that restarts the typing must not lose the new text's first character.
    if (!m_pending.isEmpty()) {
        const QChar c = m_pending.front();
        m_pending.remove(0, 1);
        m_label7->setText(m_label7->text() + c);
        // Lets the label repaint and clicks run between characters. A click may call ShowDialog
        // here, which is why the character was taken off first.
        QCoreApplication::processEvents();
    }
    // Also stops a timer started with empty text on its first tick.
    if (m_pending.isEmpty())
        m_timer1->stop();
}

void SelLangStartUp::TurnToWhite()
{
    for (QLabel *l : {m_label4, m_label5, m_label6}) {
        setTextColor(l, kWhite);
        l->setEnabled(true);
    }
}

void SelLangStartUp::chooseLanguage(QLabel *label, const QString &code, const QString &question)
{
    setTextColor(label, kRed);
    // Compared with the previous choice before m_chosen is updated, so clicking the same language
    // again does not retype the question.
    if (m_chosen != code)
        ShowDialog(question);
    m_ok->show();
    m_no->show();
    m_chosen = code;
    // Disabled labels are ignored by eventFilter, so only the chosen language, ok and no still
    // respond.
    for (QLabel *other : {m_label4, m_label5, m_label6}) {
        if (other != label)
            other->setEnabled(false);
    }
}

void SelLangStartUp::Label4_Click()
{
    chooseLanguage(m_label4, QStringLiteral("esp"),
                   QString::fromUtf8("Espa\xC3\xB1ol. \xC2\xBF"
                                     "Bien?"));
}

void SelLangStartUp::Label5_Click()
{
    chooseLanguage(m_label5, QStringLiteral("cat"), QString::fromUtf8("Catal\xC3\xA0. B\xC3\xA9?"));
}

void SelLangStartUp::Label6_Click()
{
    chooseLanguage(m_label6, QStringLiteral("eng"), QStringLiteral("English. OK?"));
}

void SelLangStartUp::no_Click()
{
    // Language is still empty here, so Form_Load retypes the prompt rather than starting the
    // program.
    TurnToWhite();
    m_ok->hide();
    m_no->hide();
    Form_Load();
}

void SelLangStartUp::ok_Click()
{
    // Stores the path Paths::langFile gives for the code, not the code itself; being non-empty, it
    // makes the next run's Form_Load skip the picker.
    Settings::setValue(QStringLiteral("Language"), Paths::langFile(m_chosen));
    for (QLabel *l : {m_ok, m_no, m_label4, m_label5, m_label6})
        l->hide();
    m_picture = m_image1;
    update();
    ShowDialog(thanks(m_chosen));
    // The close interval counts from the start of the thanks text. At the defaults, 15000 / 75
    // allows about 200 characters to be typed before the window closes.
    m_timer2->start();
}

void SelLangStartUp::Timer2_Timer()
{
    unload();
    StartProgram();
}

void SelLangStartUp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), QColor(0x10, 0x16, 0x30));
    else
        p.drawPixmap(0, 0, m_picture);
}

bool SelLangStartUp::eventFilter(QObject *watched, QEvent *event)
{
    // Other events go on to the base class untouched.
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *label = qobject_cast<QLabel *>(watched);
    const auto *me = static_cast<QMouseEvent *>(event);
    // A click is a left press and release over the same enabled label.
    if (!label || me->button() != Qt::LeftButton || !label->isEnabled() || !label->isVisible() ||
        !label->rect().contains(me->position().toPoint()))
        return false;
    if (label == m_label4)
        Label4_Click();
    else if (label == m_label5)
        Label5_Click();
    else if (label == m_label6)
        Label6_Click();
    else if (label == m_ok)
        ok_Click();
    else if (label == m_no)
        no_Click();
    // The release is consumed once a click has been handled.
    return true;
}
