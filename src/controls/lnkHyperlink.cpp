/*
 * Shows one line of text in a child QLabel and turns it into a link by filtering that label's
 * mouse events. The first move over an enabled label saves the current colour and underline and
 * puts on the hover look and a hand pointer. Leaving puts the saved look back. A left press and
 * release over the label while it is hovered counts as a click: BeforeClick may cancel it, and
 * otherwise the URL goes to Opener and AfterClick reports whether that failed. With AutoSize on,
 * the widget follows the label's fitted size, and m_Resizing stops that resize from feeding back
 * through resizeEvent. Setters report each change through PropertyChanged.
 */
#include "controls/lnkHyperlink.h"

#include "controls/PropertyBag.h"
#include "controls/SkinColor.h"
#include "platform/widgets/Opener.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace
{

// Colour codes in SkinColor's form, each turned into a QColor by SkinColor::toColor whenever the
// palette is set.
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 MenuText = 0x80000007;
constexpr quint32 GrayText = 0x80000011;

} // namespace

lnkHyperlink::lnkHyperlink(QWidget *parent) : QWidget(parent)
{
    m_lblHyper = new QLabel(this);
    m_lblHyper->setObjectName(QStringLiteral("lblHyper"));
    m_lblHyper->setTextFormat(Qt::PlainText);
    m_lblHyper->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblHyper->setAutoFillBackground(true);
    m_lblHyper->setMouseTracking(true);
    m_lblHyper->installEventFilter(this);

    // The font goes on before setLabelLook, because setLabelLook compares the font's underline
    // with the one it is asked for. InitProperties then resets the hover settings, and AdjustSize
    // fits the widget to the label.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setUnderline(true);
    m_lblHyper->setFont(font);
    setBackColor(ButtonFace);
    setLabelLook(MenuText, true);
    InitProperties();
    AdjustSize();
}

// The label's look from the constructor stays in force for any key the bag does not hold, except
// where ReadProperties falls back to its own defaults.
lnkHyperlink *lnkHyperlink::create(QWidget *parent, const PropertyBag &bag)
{
    auto *link = new lnkHyperlink(parent);
    link->ReadProperties(bag);
    return link;
}

QFont lnkHyperlink::ambientFont() const
{
    // A link with no parent takes the application font.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void lnkHyperlink::InitProperties()
{
    m_URL.clear();
    m_HoverColour = 255;
    m_HoverUnderline = true;
    m_AutoSize = true;
}

// The font is read before setLabelLook so that the stored font's underline is kept while the
// stored fore colour is applied. Enabled is set on the label, which is the widget the event filter
// checks.
void lnkHyperlink::ReadProperties(const PropertyBag &bag)
{
    m_HoverColour = bag.readColor(QStringLiteral("HoverColour"), 255);
    m_HoverUnderline = bag.read(QStringLiteral("HoverUnderline"), true).toBool();
    m_lblHyper->setText(bag.read(QStringLiteral("Caption"), QString()).toString());
    m_AutoSize = bag.read(QStringLiteral("AutoSize"), true).toBool();
    m_URL = bag.read(QStringLiteral("URL"), QString()).toString();
    // Falls back to the parent's font, so a design that stores no font follows its container.
    m_lblHyper->setFont(bag.readFont(QStringLiteral("Font"), ambientFont()));
    const quint32 fore = bag.readColor(QStringLiteral("ForeColor"), 0);
    setLabelLook(fore, m_lblHyper->font().underline());
    m_BackColor = bag.readColor(QStringLiteral("BackColor"), ButtonFace);
    QPalette pal = m_lblHyper->palette();
    pal.setColor(QPalette::Window, SkinColor::toColor(m_BackColor));
    m_lblHyper->setPalette(pal);
    m_lblHyper->setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
}

// Each value is written with the same fallback that ReadProperties uses, so a value equal to it
// reads back unchanged.
void lnkHyperlink::WriteProperties(PropertyBag &bag) const
{
    bag.write(QStringLiteral("HoverColour"), qint64(m_HoverColour), qint64(255));
    bag.write(QStringLiteral("HoverUnderline"), m_HoverUnderline, true);
    bag.write(QStringLiteral("Caption"), Caption(), QString());
    bag.write(QStringLiteral("AutoSize"), m_AutoSize, true);
    bag.write(QStringLiteral("URL"), m_URL, QString());
    bag.writeFont(QStringLiteral("Font"), m_lblHyper->font(), ambientFont());
    bag.write(QStringLiteral("ForeColor"), qint64(m_ForeColor), qint64(0));
    bag.write(QStringLiteral("BackColor"), qint64(m_BackColor), qint64(ButtonFace));
    bag.write(QStringLiteral("Enabled"), m_lblHyper->isEnabled(), true);
}

void lnkHyperlink::Refresh()
{
    m_lblHyper->update();
}

void lnkHyperlink::setHoverColour(quint32 New_HoverColour)
{
    m_HoverColour = New_HoverColour;
    emit PropertyChanged(QStringLiteral("HoverColour"));
}

void lnkHyperlink::setHoverUnderline(bool New_HoverUnderline)
{
    m_HoverUnderline = New_HoverUnderline;
    emit PropertyChanged(QStringLiteral("HoverUnderline"));
}

QString lnkHyperlink::Caption() const
{
    return m_lblHyper->text();
}

void lnkHyperlink::setCaption(const QString &value)
{
    m_lblHyper->setText(value);
    AdjustSize();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void lnkHyperlink::setBackColor(quint32 value)
{
    m_BackColor = value;
    QPalette pal = m_lblHyper->palette();
    pal.setColor(QPalette::Window, SkinColor::toColor(value));
    m_lblHyper->setPalette(pal);
    emit PropertyChanged(QStringLiteral("BackgroundColour"));
}

void lnkHyperlink::setAutoSize(bool New_AutoSize)
{
    m_AutoSize = New_AutoSize;
    AdjustSize();
    emit PropertyChanged(QStringLiteral("AutoSize"));
}

void lnkHyperlink::setURL(const QString &New_URL)
{
    m_URL = New_URL;
    emit PropertyChanged(QStringLiteral("URL"));
}

QFont lnkHyperlink::Font() const
{
    return m_lblHyper->font();
}

void lnkHyperlink::setFontProperty(const QFont &value)
{
    m_lblHyper->setFont(value);
    AdjustSize();
    emit PropertyChanged(QStringLiteral("Font"));
}

void lnkHyperlink::setForeColor(quint32 value)
{
    // Keeps the current underline, so changing the colour alone never changes the underline.
    setLabelLook(value, m_lblHyper->font().underline());
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

bool lnkHyperlink::Enabled() const
{
    return m_lblHyper->isEnabled();
}

void lnkHyperlink::setEnabledProperty(bool value)
{
    // A disabled label may never hear the pointer leave.
    if (!value && m_Hovered)
        lblHyper_Leave();
    m_lblHyper->setEnabled(value);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void lnkHyperlink::setLabelLook(quint32 colour, bool underline)
{
    // m_ForeColor keeps the code itself, because the palette holds only the converted colour.
    m_ForeColor = colour;
    QPalette pal = m_lblHyper->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, SkinColor::toColor(colour));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, SkinColor::toColor(colour));
    // Whatever the colour asked for, a disabled label is drawn in GrayText.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, SkinColor::toColor(GrayText));
    m_lblHyper->setPalette(pal);
    // The font is replaced only when the underline really changes, which spares a relayout when
    // only the colour changes.
    if (m_lblHyper->font().underline() != underline) {
        QFont font = m_lblHyper->font();
        font.setUnderline(underline);
        m_lblHyper->setFont(font);
    }
}

bool lnkHyperlink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_lblHyper)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Every move is swallowed. Only the first move over an enabled label starts the hover look;
    // later moves do nothing until Leave.
    case QEvent::MouseMove:
        if (!m_Hovered && m_lblHyper->isEnabled())
            lblHyper_MouseMove();
        return true;
    // Not swallowed, so the label still gets its own leave handling.
    case QEvent::Leave:
        if (m_Hovered)
            lblHyper_Leave();
        break;
    case QEvent::MouseButtonPress: {
        const auto *me = static_cast<QMouseEvent *>(event);
        // A press counts only when it is the left button on a hovered link, so a press on a
        // disabled label, which never enters hover, can never lead to a click.
        m_Pressed = m_Hovered && me->button() == Qt::LeftButton;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        const bool pressed = m_Pressed && me->button() == Qt::LeftButton;
        m_Pressed = false;
        // Letting go off the text is no click, as with any link.
        if (pressed && m_Hovered && m_lblHyper->rect().contains(me->position().toPoint()))
            lblHyper_Click();
        return true;
    }
    // Swallowed, so a double click does not reach the label. Only a press and release pair makes a
    // click.
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void lnkHyperlink::lblHyper_MouseMove()
{
    // Saves the look that is in place before the hover look replaces it. lblHyper_Leave restores
    // exactly these values.
    m_OrigForeColor = m_ForeColor;
    m_OrigUnderline = m_lblHyper->font().underline();
    setLabelLook(m_HoverColour, m_HoverUnderline);
    m_lblHyper->setCursor(Qt::PointingHandCursor);
    m_Hovered = true;
}

void lnkHyperlink::lblHyper_Leave()
{
    m_Hovered = false;
    m_lblHyper->unsetCursor();
    setLabelLook(m_OrigForeColor, m_OrigUnderline);
}

void lnkHyperlink::UserClick()
{
    lblHyper_Click();
}

// Does not check Enabled, which lets UserClick work on a disabled link.
void lnkHyperlink::lblHyper_Click()
{
    bool cancel = false;
    // A handler connected directly can set cancel through the reference before the next line reads
    // it.
    emit BeforeClick(cancel);
    // Only a hovered link has a saved look to go back to.
    if (m_Hovered)
        lblHyper_Leave();
    if (cancel)
        return;
    // A refused or unopened address is a failure, whatever the reason.
    const bool failed = !Opener::open(m_URL);
    emit AfterClick(failed);
}

// Does nothing when AutoSize is off; the label then keeps the size UserControl_Resize gives it.
void lnkHyperlink::AdjustSize()
{
    if (!m_AutoSize)
        return;
    m_lblHyper->adjustSize();
    // resize raises resizeEvent. The flag makes UserControl_Resize return at once rather than fit
    // the label a second time.
    m_Resizing = true;
    resize(m_lblHyper->size());
    m_Resizing = false;
}

void lnkHyperlink::UserControl_Resize()
{
    if (m_Resizing)
        return;
    // With AutoSize on, an outside resize is undone by fitting back to the text. Otherwise the
    // label fills the whole widget, from 0,0 to width by height.
    if (m_AutoSize)
        AdjustSize();
    else
        m_lblHyper->setGeometry(0, 0, width(), height());
}

void lnkHyperlink::resizeEvent(QResizeEvent *)
{
    UserControl_Resize();
}
