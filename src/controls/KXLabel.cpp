/*
 * Draws a caption with a drop shadow over a filled, optionally bordered background, and turns
 * pointer activity into hover colouring, click and move signals. Three labels sit on an inner
 * surface widget. Label2 holds a copy of the caption two pixels down and right of Label1, and the
 * captionless Label3 lies on top to catch the pointer. The event filter routes mouse events from
 * Label3, Label1 and the surface, and moves over Label1 or the surface switch the background
 * between the hover and rest colours. Setters store a value, refresh what depends on it and emit
 * PropertyChanged; ReadProperties and WriteProperties share one set of defaults.
 */
#include "controls/KXLabel.h"

#include "controls/MouseCodes.h"
#include "controls/PropertyBag.h"
#include "controls/SkinColor.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace
{

// A system colour reference (high byte 0x80) that SkinColor::toColor resolves through the
// application palette; it colours the shadow label.
constexpr quint32 ButtonTextColour = 0x80000012;

// Plain text keeps markup in a caption from being interpreted, and the unfilled background lets
// the control's own paintEvent fill show through. Mouse tracking delivers moves with no button
// held, which the hover logic needs. Every label gets the same bold 8.25-point Verdana, whatever
// the Font property holds.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(false);
    label->setMouseTracking(true);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Only the WindowText role changes, on a copy of the label's current palette, so the other roles
// keep their values.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

} // namespace

KXLabel::KXLabel(QWidget *parent) : QWidget(parent)
{
    // The surface is inset by the border width in placeLabels, and its own moves feed the hover
    // logic through the filter.
    m_Surface = new QWidget(this);
    m_Surface->setObjectName(QStringLiteral("UserControl"));
    m_Surface->setMouseTracking(true);
    m_Surface->installEventFilter(this);

    // Created bottom first, so the pointer catcher ends up on top.
    m_Label2 = makeLabel(m_Surface, "Label2", QStringLiteral("Label1"));
    // The shadow never receives pointer events; they go to whatever lies beneath it.
    m_Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_Label1 = makeLabel(m_Surface, "Label1", QStringLiteral("Label1"));
    m_Label1->installEventFilter(this);
    // Label3 has no text; it exists to catch the pointer, and its filtered press and release
    // produce Click.
    m_Label3 = makeLabel(m_Surface, "Label3", QString());
    m_Label3->installEventFilter(this);

    setMouseTracking(true);
    // Colours and geometry are set before InitProperties, which only fills the stored property
    // fields.
    applyColours();
    placeLabels();
    InitProperties();
}

// The constructor's defaults apply first, then each value stored in the bag overrides them.
KXLabel *KXLabel::create(QWidget *parent, const PropertyBag &bag)
{
    auto *label = new KXLabel(parent);
    label->ReadProperties(bag);
    return label;
}

QFont KXLabel::ambientFont() const
{
    // The parent's font, or the application font for a top-level control; it is also the default a
    // stored Font is compared with.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void KXLabel::InitProperties()
{
    m_Enabled = false;
    m_Font = ambientFont();
    m_Appearance = 0;
}

void KXLabel::ReadProperties(const PropertyBag &bag)
{
    m_Enabled = bag.read(QStringLiteral("Enabled"), false).toBool();
    m_Font = bag.readFont(QStringLiteral("Font"), ambientFont());
    m_Appearance = short(bag.read(QStringLiteral("Appearance"), 0).toInt());
    m_Label1->setText(bag.read(QStringLiteral("Caption"), QStringLiteral("Label1")).toString());
    // setText alone would leave the shadow showing the old caption; Label1_Change copies it
    // across.
    Label1_Change();
    m_BackColor = bag.readColor(QStringLiteral("BackColor"), RestBackColor);
    m_BackStyle = short(bag.read(QStringLiteral("BackStyle"), 1).toInt());
    m_BorderStyle = short(bag.read(QStringLiteral("BorderStyle"), 0).toInt());
    m_ForeColor = bag.readColor(QStringLiteral("ForeColor"), 0xFFFFFF);
    // Colours and geometry are refreshed once, after ForeColor and BorderStyle have both been
    // read.
    applyColours();
    placeLabels();
    update();
}

void KXLabel::WriteProperties(PropertyBag &bag) const
{
    // Each default here equals the fallback ReadProperties uses, so a value left at its default is
    // omitted from the bag and reads back unchanged.
    bag.write(QStringLiteral("Enabled"), m_Enabled, false);
    bag.writeFont(QStringLiteral("Font"), m_Font, ambientFont());
    bag.write(QStringLiteral("Appearance"), int(m_Appearance), 0);
    bag.write(QStringLiteral("Caption"), Caption(), QStringLiteral("Label1"));
    bag.write(QStringLiteral("BackColor"), qint64(m_BackColor), qint64(RestBackColor));
    bag.write(QStringLiteral("BackStyle"), int(m_BackStyle), 1);
    bag.write(QStringLiteral("BorderStyle"), int(m_BorderStyle), 0);
    bag.write(QStringLiteral("ForeColor"), qint64(m_ForeColor), qint64(0xFFFFFF));
}

void KXLabel::setEnabledProperty(bool value)
{
    // Enabled, Font and Appearance are only stored and announced; nothing in this control redraws
    // or re-lays out from them.
    m_Enabled = value;
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void KXLabel::setFontProperty(const QFont &value)
{
    m_Font = value;
    emit PropertyChanged(QStringLiteral("Font"));
}

void KXLabel::setAppearance(short value)
{
    m_Appearance = value;
    emit PropertyChanged(QStringLiteral("Appearance"));
}

QString KXLabel::Caption() const
{
    return m_Label1->text();
}

void KXLabel::setCaption(const QString &value)
{
    m_Label1->setText(value);
    Label1_Change();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void KXLabel::setBackColor(quint32 value)
{
    m_BackColor = value;
    // Every call repaints and announces the change, even when the colour is the same.
    update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void KXLabel::setBackStyle(short value)
{
    m_BackStyle = value;
    update();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void KXLabel::setBorderStyle(short value)
{
    m_BorderStyle = value;
    // The border changes the surface inset: style 1 gives 2 pixels, any other value gives 0.
    placeLabels();
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void KXLabel::setForeColor(quint32 value)
{
    m_ForeColor = value;
    // Only the caption's text follows ForeColor; the shadow keeps its system colour.
    applyColours();
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void KXLabel::applyColours()
{
    setTextColour(m_Label1, SkinColor::toColor(m_ForeColor));
    setTextColour(m_Label2, SkinColor::toColor(ButtonTextColour));
}

int KXLabel::borderWidth() const
{
    return m_BorderStyle == 1 ? 2 : 0;
}

void KXLabel::placeLabels()
{
    const int b = borderWidth();
    // Example: a 100x30 control with BorderStyle 1 gets a surface at (2,2) sized 96x26. qMax keeps
    // the size from going negative when the control is smaller than twice the border.
    m_Surface->setGeometry(b, b, qMax(0, width() - 2 * b), qMax(0, height() - 2 * b));
    UserControl_Resize();
}

void KXLabel::Label1_Change()
{
    m_Label2->setText(m_Label1->text());
}

void KXLabel::UserControl_Resize()
{
    // Positions are on the surface: the shadow at (4,4) and the caption at (2,2) give the
    // two-pixel offset, and the catcher starts at (-2,0). All three take the whole control's width
    // and height, not the surface's.
    m_Label2->setGeometry(4, 4, width(), height());
    m_Label1->setGeometry(2, 2, width(), height());
    m_Label3->setGeometry(-2, 0, width(), height());
}

void KXLabel::resizeEvent(QResizeEvent *)
{
    placeLabels();
}

void KXLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // BackStyle 1 fills opaquely; any other value leaves the background unpainted.
    if (m_BackStyle == 1)
        p.fillRect(rect(), SkinColor::toColor(m_BackColor));
    // The 4x4 minimum keeps the inner lines, which end at r-2 and btm-2, from running backwards.
    if (m_BorderStyle == 1 && width() >= 4 && height() >= 4) {
        // A sunken edge, two pixels deep.
        const int r = width() - 1, btm = height() - 1;
        // The outer top and left lines stop one pixel short so the outer bottom and right lines
        // own the corners, and the inner pair repeats this one pixel in. All four pens are system
        // colour references resolved through the application palette.
        p.setPen(SkinColor::toColor(0x80000010));
        p.drawLine(0, 0, r - 1, 0);
        p.drawLine(0, 0, 0, btm - 1);
        p.setPen(SkinColor::toColor(0x80000014));
        p.drawLine(0, btm, r, btm);
        p.drawLine(r, 0, r, btm);
        p.setPen(SkinColor::toColor(0x80000015));
        p.drawLine(1, 1, r - 2, 1);
        p.drawLine(1, 1, 1, btm - 2);
        p.setPen(SkinColor::toColor(0x80000016));
        p.drawLine(1, btm - 1, r - 1, btm - 1);
        p.drawLine(r - 1, 1, r - 1, btm - 1);
    }
}

bool KXLabel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Every event other than a pointer move, press, release or double click passes through
    // untouched.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const auto *me = static_cast<QMouseEvent *>(event);

    if (watched == m_Label3) {
        if (type == QEvent::MouseMove) {
            Label3_MouseMove(me);
        } else if (me->button() == Qt::LeftButton) {
            // Only the left button counts. A double click reaches here but is neither a press nor
            // a release, so it does nothing.
            if (type == QEvent::MouseButtonPress) {
                m_Label3Pressed = true;
            } else if (type == QEvent::MouseButtonRelease) {
                // A click needs both the press and the release on Label3, measured in Label3's
                // coordinates. Pressing, dragging off and releasing clears the flag without
                // emitting Click.
                const bool over = m_Label3->rect().contains(me->position().toPoint());
                const bool pressed = m_Label3Pressed;
                m_Label3Pressed = false;
                if (pressed && over)
                    Label3_Click();
            }
        }
        // Returning true consumes every filtered mouse event of the three watched widgets, so none
        // of them reaches the widget or its parents.
        return true;
    }
    if (watched == m_Label1) {
        if (type == QEvent::MouseMove)
            Label1_MouseMove(me);
        return true;
    }
    // Moves on the bare surface, away from the labels, also drive the hover colour.
    if (watched == m_Surface) {
        if (type == QEvent::MouseMove)
            UserControl_MouseMove(me);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void KXLabel::Label3_Click()
{
    emit Click();
}

void KXLabel::Label3_MouseMove(const QMouseEvent *event)
{
    // MouseCodes maps the Qt buttons and modifiers to codes, and x and y are in Label3's
    // coordinates. The signal takes references, so it is given locals.
    short button = short(MouseCodes::buttons(event->buttons()));
    short shift = short(MouseCodes::shift(event->modifiers()));
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseMove(button, shift, x, y);
}

void KXLabel::Label1_MouseMove(const QMouseEvent *event)
{
    showHover(float(event->position().x()), float(event->position().y()));
}

void KXLabel::UserControl_MouseMove(const QMouseEvent *event)
{
    showHover(float(event->position().x()), float(event->position().y()));
}

void KXLabel::showHover(float x, float y)
{
    // The bounds are strict, so a point on the left or top edge counts as outside. x is tested
    // against the whole control's width but y against the surface's height, both in the
    // coordinates of the widget that sent the move. Example: on a 100x30 control without a border,
    // x 0 or y 30 gives the rest colour, while x 50, y 10 gives the hover colour.
    const bool inside = x > 0 && x < width() && y > 0 && y < m_Surface->height();
    // This runs on every move, so each move repaints and emits PropertyChanged for BackColor.
    setBackColor(inside ? HoverBackColor : RestBackColor);
}

// Only a lit background is reset, so leaving while at rest emits no change notice.
void KXLabel::leaveEvent(QEvent *event)
{
    // Moving off over the caption catcher would otherwise leave it lit for good.
    if (m_BackColor == HoverBackColor)
        setBackColor(RestBackColor);
    QWidget::leaveEvent(event);
}
