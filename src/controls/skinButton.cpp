/*
 * Draws a skinnable button into an offscreen image, m_Surface, which paintEvent copies to the
 * screen. The widget is masked to the button's shape. Property setters store a value, recompute
 * colours, text layout or pointer as needed, redraw, and report the key through PropertyChanged.
 * ReadProperties and WriteProperties move those keys to and from a PropertyBag, and pictures
 * travel as file paths or PNG data URLs. Mouse, key and shortcut events are turned into numeric
 * codes and raised as signals. Hover state lives in m_OverWatch and m_IsOver, which endHover
 * clears. A click needs a matching press and release, and m_Pressed, m_AfterDoubleClick and
 * m_LastKeyDown hold the state between them.
 */
#include "controls/skinButton.h"

#include "controls/MouseCodes.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcutEvent>
#include <cmath>

namespace
{

// How a font set through setSurfaceFont is handled by changeEvent's FontChange branch: FontNormal
// recomputes the layout, redraws and reports FONT; FontSilent leaves all of that to the caller.
enum FontMode { FontNormal, FontSilent };

// A picture is stored by the text it was loaded from when there is one. Otherwise an image made in
// code is saved as a base64 PNG data URL, which loadPicture decodes. No picture gives an empty
// string.
QString storedPicture(const QImage &image, const QString &source)
{
    if (!source.isEmpty())
        return source;
    if (image.isNull())
        return QString();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

skinButton::skinButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_IsShown = true;
    InitProperties();
}

skinButton::~skinButton()
{
    m_IsShown = false;
}

// ---- Properties ----

void skinButton::notify(const QString &name)
{
    emit PropertyChanged(name);
}

void skinButton::setButtonType(int value)
{
    m_ButtonType = value;
    // In design mode a CutCorner button turns its font bold silently, without reporting FONT. A
    // Transparent button that is already shown captures what lies behind it at once.
    if (!m_UserMode && value == CutCorner) {
        QFont f = font();
        f.setBold(true);
        setSurfaceFont(f, FontSilent);
    } else if (value == Transparent && m_IsShown) {
        CaptureBackground();
    }
    // The type decides the focus rectangle and the mask region, so both are recomputed.
    resizeStep();
    notify(QStringLiteral("BTYPE"));
}

void skinButton::setCaption(const QString &value)
{
    m_Caption = value;
    SetAccessKeys();
    CalcTextRects();
    Redraw(StateUp, true);
    notify(QStringLiteral("TX"));
}

void skinButton::setEnabled(bool value)
{
    // A disabled button shows no hover look and raises no events.
    if (!value)
        endHover(false);
    m_Enabled = value;
    Redraw(StateUp, true);
    // skinButton::setEnabled hides QWidget::setEnabled, and this call raises EnabledChange.
    // changeEvent then finds the flags in agreement and does nothing more.
    QWidget::setEnabled(value);
    notify(QStringLiteral("ENAB"));
}

void skinButton::setSurfaceFont(const QFont &f, int mode)
{
    // The mode applies only while QWidget::setFont runs, then the old one is restored, so later
    // font changes from outside are handled as before.
    const int old = m_FontMode;
    m_FontMode = mode;
    QWidget::setFont(f);
    m_FontMode = old;
}

void skinButton::setFont(const QFont &value)
{
    // Qt drops a font equal to the current one; the steps run all the same.
    setSurfaceFont(value, FontSilent);
    CalcTextRects();
    Redraw(StateUp, true);
    notify(QStringLiteral("FONT"));
}

void skinButton::setFontAttribute(const QFont &f)
{
    // Qt drops a font equal to the current one; the layout and the released
    // look must follow every write all the same.
    setSurfaceFont(f, FontSilent);
    CalcTextRects();
    Redraw(StateUp, true);
}

void skinButton::setFontBold(bool value)
{
    QFont f = font();
    f.setBold(value);
    setFontAttribute(f);
}

void skinButton::setFontItalic(bool value)
{
    QFont f = font();
    f.setItalic(value);
    setFontAttribute(f);
}

void skinButton::setFontUnderline(bool value)
{
    QFont f = font();
    f.setUnderline(value);
    setFontAttribute(f);
}

int skinButton::FontSize() const
{
    // Rounds to the nearest whole point; for example 9.75 gives 10.
    return int(std::nearbyint(font().pointSizeF()));
}

void skinButton::setFontSize(int value)
{
    QFont f = font();
    f.setPointSize(value);
    setFontAttribute(f);
}

void skinButton::setFontName(const QString &value)
{
    QFont f = font();
    f.setFamily(value);
    setFontAttribute(f);
}

void skinButton::setColorScheme(int value)
{
    m_ColorScheme = value;
    SetColors();
    Redraw(StateUp, true);
    notify(QStringLiteral("COLTYPE"));
}

void skinButton::setBackColor(quint32 value)
{
    m_BackColor = value;
    // In design mode the hover colour follows the plain one, so a newly set colour does not change
    // on hover unless the hover colour is set as well. setForeColor does the same for text.
    if (!m_UserMode)
        m_BackOver = value;
    SetColors();
    Redraw(m_LastState, true);
    notify(QStringLiteral("BCOL"));
}

void skinButton::setBackOver(quint32 value)
{
    m_BackOver = value;
    SetColors();
    Redraw(m_LastState, true);
    notify(QStringLiteral("BCOLO"));
}

void skinButton::setForeColor(quint32 value)
{
    m_ForeColor = value;
    if (!m_UserMode)
        m_ForeOver = value;
    SetColors();
    Redraw(m_LastState, true);
    notify(QStringLiteral("FCOL"));
}

void skinButton::setForeOver(quint32 value)
{
    m_ForeOver = value;
    SetColors();
    Redraw(m_LastState, true);
    notify(QStringLiteral("FCOLO"));
}

void skinButton::setMaskColor(quint32 value)
{
    m_MaskColor = value;
    SetColors();
    Redraw(m_LastState, true);
    notify(QStringLiteral("MCOL"));
}

void skinButton::setShowFocusRect(bool value)
{
    m_ShowFocusRect = value;
    Redraw(m_LastState, true);
    notify(QStringLiteral("FOCUSR"));
}

void skinButton::setMousePointer(int value)
{
    m_MousePointer = qint16(value);
    applyPointer();
    notify(QStringLiteral("MPTR"));
}

void skinButton::setMouseIcon(const QImage &value)
{
    m_MouseIcon = value;
    m_MouseIconSource.clear();
    applyPointer();
    notify(QStringLiteral("MICON"));
}

void skinButton::setHandPointer(bool value)
{
    m_HandPointer = value;
    // The platform's own pointing hand stands in for a cursor picture of ours.
    m_MouseIcon = QImage();
    m_MouseIconSource.clear();
    // The hand is shown only through code 99. Turning the hand off falls back to code 1, the
    // arrow.
    m_MousePointer = value ? 99 : 1;
    applyPointer();
    notify(QStringLiteral("HAND"));
}

void skinButton::applyPointer()
{
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    // Code 99 means a custom pointer: the platform hand when HandPointer is set, otherwise the
    // cursor picture, otherwise the default pointer. Codes 1 to 15 index the table. Any other
    // code, such as 0, a negative value or 16 to 98, unsets the cursor.
    if (m_MousePointer == 99) {
        if (m_HandPointer)
            setCursor(Qt::PointingHandCursor);
        else if (!m_MouseIcon.isNull())
            setCursor(QCursor(QPixmap::fromImage(m_MouseIcon)));
        else
            unsetCursor();
    } else if (m_MousePointer >= 1 && m_MousePointer <= 15) {
        setCursor(shapes[m_MousePointer]);
    } else {
        unsetCursor();
    }
}

void skinButton::setSoftBevel(bool value)
{
    m_SoftBevel = value;
    SetColors();
    Redraw(m_LastState, true);
    notify(QStringLiteral("SOFT"));
}

void skinButton::setPictureNormal(const QImage &value)
{
    m_PictureNormal = value;
    m_PictureNormalSource.clear();
    CalcPicSize();
    CalcTextRects();
    Redraw(m_LastState, true);
    notify(QStringLiteral("PICN"));
}

void skinButton::setPictureOver(const QImage &value)
{
    m_PictureOver = value;
    m_PictureOverSource.clear();
    // Only a button drawn in its hover state shows this picture, so the redraw can wait otherwise.
    if (m_IsOver)
        Redraw(m_LastState, true);
    notify(QStringLiteral("PICO"));
}

void skinButton::setPicturePosition(int value)
{
    m_PicturePosition = value;
    notify(QStringLiteral("PICPOS"));
    CalcTextRects();
    Redraw(m_LastState, true);
}

void skinButton::setUseMaskColor(bool value)
{
    m_UseMaskColor = value;
    if (!m_PictureNormal.isNull())
        Redraw(m_LastState, true);
    notify(QStringLiteral("UMCOL"));
}

void skinButton::setUseGreyscale(bool value)
{
    m_UseGreyscale = value;
    if (!m_PictureNormal.isNull())
        Redraw(m_LastState, true);
    notify(QStringLiteral("NGREY"));
}

void skinButton::setSpecialEffect(int value)
{
    m_SpecialEffect = value;
    Redraw(m_LastState, true);
    notify(QStringLiteral("FX"));
}

void skinButton::setCheckBoxBehaviour(bool value)
{
    m_CheckBoxBehaviour = value;
    Redraw(m_LastState, true);
    notify(QStringLiteral("CHECK"));
}

void skinButton::setValue(bool value)
{
    // The stored value changes the drawing only for a check box button.
    m_Value = value;
    if (m_CheckBoxBehaviour)
        Redraw(StateUp, true);
    notify(QStringLiteral("VALUE"));
}

void skinButton::DisableRefresh()
{
    m_IsShown = false;
}

void skinButton::Refresh()
{
    // Takes a new capture of the background, since what lies behind a transparent button may have
    // changed since it was shown.
    if (m_ButtonType == Transparent)
        CaptureBackground();
    SetColors();
    CalcTextRects();
    m_IsShown = true;
    Redraw(m_LastState, true);
}

// ---- Persistence ----

void skinButton::InitProperties()
{
    m_Enabled = true;
    m_ShowFocusRect = true;
    m_UseMaskColor = true;
    // The caption starts as the object's name.
    m_Caption = objectName();
    const QWidget *host = parentWidget();
    setSurfaceFont(host ? host->font() : QApplication::font(), FontSilent);
    m_ButtonType = Standard3D;
    m_ColorScheme = SchemeSystem;
    // SetColors fills m_Palette first, and the colours of the system scheme are then taken from
    // it. Read in the other order, the colours would come from a palette that is not yet filled.
    SetColors();
    m_BackColor = m_BackOver = m_Palette.FaceColor;
    m_MaskColor = 0xC0C0C0;
    m_ForeColor = m_ForeOver = m_Palette.TextColor;
    CalcTextRects();
}

// The reverse of storedPicture: a string with the PNG data URL prefix is decoded from base64, and
// any other string is opened as a file path or resource path. An empty string, or data that fails
// to decode, gives a null image.
QImage skinButton::loadPicture(const QString &stored)
{
    static const QLatin1String pngPrefix("data:image/png;base64,");
    if (stored.isEmpty())
        return QImage();
    if (stored.startsWith(pngPrefix))
        return QImage::fromData(QByteArray::fromBase64(stored.mid(pngPrefix.size()).toLatin1()), "PNG");
    return QImage(stored);
}

void skinButton::ReadProperties(const PropertyBag &bag)
{
    m_ButtonType = bag.read(QStringLiteral("BTYPE"), 2).toInt();
    m_Caption = bag.read(QStringLiteral("TX"), QString()).toString();
    m_Enabled = bag.read(QStringLiteral("ENAB"), true).toBool();
    // Falls back to the current font, so a bag with no FONT key leaves the font InitProperties
    // set.
    setSurfaceFont(bag.readFont(QStringLiteral("FONT"), font()), FontSilent);
    m_ColorScheme = bag.read(QStringLiteral("COLTYPE"), 1).toInt();
    m_ShowFocusRect = bag.read(QStringLiteral("FOCUSR"), true).toBool();
    m_BackColor = bag.readColor(QStringLiteral("BCOL"), SkinColor::system(15));
    m_BackOver = bag.readColor(QStringLiteral("BCOLO"), m_BackColor);
    m_ForeColor = bag.readColor(QStringLiteral("FCOL"), SkinColor::system(18));
    m_ForeOver = bag.readColor(QStringLiteral("FCOLO"), m_ForeColor);
    m_MaskColor = bag.readColor(QStringLiteral("MCOL"), 0xC0C0C0);
    m_MousePointer = qint16(bag.read(QStringLiteral("MPTR"), 0).toInt());
    m_MouseIconSource = bag.read(QStringLiteral("MICON"), QString()).toString();
    m_MouseIcon = loadPicture(m_MouseIconSource);
    m_PictureNormalSource = bag.read(QStringLiteral("PICN"), QString()).toString();
    m_PictureNormal = loadPicture(m_PictureNormalSource);
    m_PictureOverSource = bag.read(QStringLiteral("PICH"), QString()).toString();
    m_PictureOver = loadPicture(m_PictureOverSource);
    m_UseMaskColor = bag.read(QStringLiteral("UMCOL"), true).toBool();
    m_SoftBevel = bag.read(QStringLiteral("SOFT"), false).toBool();
    m_PicturePosition = bag.read(QStringLiteral("PICPOS"), 0).toInt();
    m_UseGreyscale = bag.read(QStringLiteral("NGREY"), false).toBool();
    m_SpecialEffect = bag.read(QStringLiteral("FX"), 0).toInt();
    // Through its procedure, which also settles the pointer code and picture.
    setHandPointer(bag.read(QStringLiteral("HAND"), false).toBool());
    m_CheckBoxBehaviour = bag.read(QStringLiteral("CHECK"), false).toBool();
    m_Value = bag.read(QStringLiteral("VALUE"), false).toBool();
    // The base widget is set directly, so skinButton::setEnabled runs none of its steps here: no
    // endHover, no redraw and no notice.
    QWidget::setEnabled(m_Enabled);
    CalcPicSize();
    CalcTextRects();
    SetAccessKeys();
}

void skinButton::WriteProperties(PropertyBag &bag) const
{
    // Every key is written, default or not: an invalid fallback never matches.
    const QVariant always;
    bag.write(QStringLiteral("BTYPE"), m_ButtonType, always);
    bag.write(QStringLiteral("TX"), m_Caption, always);
    bag.write(QStringLiteral("ENAB"), m_Enabled, always);
    // A fallback font that differs from the current one in strike-out alone can never equal it, so
    // FONT is always written, like the other keys.
    QFont never = font();
    never.setStrikeOut(!never.strikeOut());
    bag.writeFont(QStringLiteral("FONT"), font(), never);
    bag.write(QStringLiteral("COLTYPE"), m_ColorScheme, always);
    bag.write(QStringLiteral("FOCUSR"), m_ShowFocusRect, always);
    bag.write(QStringLiteral("BCOL"), qint64(m_BackColor), always);
    bag.write(QStringLiteral("BCOLO"), qint64(m_BackOver), always);
    bag.write(QStringLiteral("FCOL"), qint64(m_ForeColor), always);
    bag.write(QStringLiteral("FCOLO"), qint64(m_ForeOver), always);
    bag.write(QStringLiteral("MCOL"), qint64(m_MaskColor), always);
    bag.write(QStringLiteral("MPTR"), int(qint16(m_MousePointer)), always);
    bag.write(QStringLiteral("MICON"), storedPicture(m_MouseIcon, m_MouseIconSource), always);
    bag.write(QStringLiteral("PICN"), storedPicture(m_PictureNormal, m_PictureNormalSource), always);
    bag.write(QStringLiteral("PICH"), storedPicture(m_PictureOver, m_PictureOverSource), always);
    bag.write(QStringLiteral("UMCOL"), m_UseMaskColor, always);
    bag.write(QStringLiteral("SOFT"), m_SoftBevel, always);
    bag.write(QStringLiteral("PICPOS"), m_PicturePosition, always);
    bag.write(QStringLiteral("NGREY"), m_UseGreyscale, always);
    bag.write(QStringLiteral("FX"), m_SpecialEffect, always);
    bag.write(QStringLiteral("HAND"), m_HandPointer, always);
    bag.write(QStringLiteral("CHECK"), m_CheckBoxBehaviour, always);
    bag.write(QStringLiteral("VALUE"), m_Value, always);
}

// ---- Life cycle ----

void skinButton::paintEvent(QPaintEvent *)
{
    // While the container is rendered for a capture, let it show through.
    if (m_IsCapturing)
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_Surface);
}

void skinButton::resizeEvent(QResizeEvent *)
{
    if (m_IsCapturing)
        return;
    resizeStep();
}

void skinButton::resizeStep()
{
    if (m_IsCapturing)
        return;
    const int w = width();
    const int h = height();
    m_ClientWidth = w;
    m_ClientHeight = h;
    // Resizing keeps what is already drawn: the new image is filled with the face colour and the
    // old surface is copied to its top-left corner until Redraw paints it over. A zero width or
    // height leaves a null surface.
    if (m_Surface.size() != QSize(w, h)) {
        QImage img;
        if (w > 0 && h > 0) {
            img = QImage(w, h, QImage::Format_RGB32);
            img.fill(SkinColor::toRgb(m_Palette.FaceColor));
            if (!m_Surface.isNull()) {
                QPainter p(&img);
                p.drawImage(0, 0, m_Surface);
            }
        }
        m_Surface = img;
    }
    m_FocusRect = {0, 0, w, h};
    // For a 75 by 23 button the focus rectangle is {3, 3, 72, 20} for the types from ThinRaised to
    // Oval and {4, 4, 71, 19} for the other types, apart from GradientPanel.
    if (m_ButtonType >= ThinRaised && m_ButtonType <= Oval) {
        m_FocusRect = {3, 3, w - 3, h - 3};
    } else if (m_ButtonType == GradientPanel) {
        m_FocusRect = SkinRect{5, 5, w - 5, h - 5}.translated(1, 1);
    } else {
        m_FocusRect = {4, 4, w - 4, h - 4};
    }
    CalcTextRects();
    m_ButtonRegion = MakeRegion();
    // The mask is set only for a non-empty size.
    if (w > 0 && h > 0)
        setMask(m_ButtonRegion);
    if (m_ClientHeight != 0)
        Redraw(StateUp, true);
}

void skinButton::showEvent(QShowEvent *)
{
    // The background buffer is made only once, black, at the size the button has when it is first
    // shown. Later captures go into that same buffer.
    if (m_ButtonType == Transparent && m_BackgroundDC.isNull() && m_ClientWidth > 0 && m_ClientHeight > 0) {
        // Made once, at the size of this first showing.
        m_BackgroundDC = QImage(m_ClientWidth, m_ClientHeight, QImage::Format_RGB32);
        m_BackgroundDC.fill(Qt::black);
    }
    if (m_ButtonType == Transparent)
        CaptureBackground();
    m_IsShown = true;
    SetColors();
    Redraw(StateUp, true);
}

void skinButton::hideEvent(QHideEvent *)
{
    m_IsShown = false;
    // Quietly: a host being torn down hides its buttons, and no handler should run then.
    endHover(false);
}

void skinButton::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange: {
        // A host that disables us through QWidget reaches the Enabled steps; a
        // disabled window alone leaves our own flag (and look) as it is.
        const bool explicitlyOff = testAttribute(Qt::WA_ForceDisabled);
        // WA_ForceDisabled is set only when this widget itself was disabled. A mismatch with
        // m_Enabled means the change came through QWidget::setEnabled, so the Enabled steps run.
        // For example, the host calls QWidget::setEnabled(false): the attribute is on while
        // m_Enabled is still true, so setEnabled(false) follows. A window that is disabled as a
        // whole leaves the attribute off and m_Enabled true, so nothing runs.
        if (explicitlyOff == m_Enabled)
            setEnabled(!explicitlyOff);
        break;
    }
    case QEvent::FontChange:
        if (m_FontMode != FontSilent) {
            CalcTextRects();
            Redraw(StateUp, true);
            if (m_FontMode == FontNormal)
                notify(QStringLiteral("FONT"));
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        AmbientChanged();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void skinButton::setDisplayAsDefault(bool on)
{
    if (m_DisplayAsDefault == on)
        return;
    m_DisplayAsDefault = on;
    AmbientChanged();
}

void skinButton::AmbientChanged()
{
    // A custom scheme keeps its own colours when the ambient palette or the default state changes.
    if (m_ColorScheme == SchemeCustom)
        return;
    SetColors();
    Redraw(m_LastState, true);
}

bool skinButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        auto *se = static_cast<QShortcutEvent *>(event);
        // Only the shortcut that this button registered in m_ShortcutId counts; any other shortcut
        // goes on to QWidget.
        if (m_ShortcutId != 0 && se->shortcutId() == m_ShortcutId) {
            AccessKeyPress();
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- Mouse ----

void skinButton::pressStep(int Button, int Shift, float X, float Y)
{
    emit MouseDown(Button, Shift, X, Y);
    m_LastButton = quint8(Button);
    // Code 2, the right button, is recorded but never draws the pressed look.
    if (Button != 2)
        Redraw(StateDown, false);
}

void skinButton::mousePressEvent(QMouseEvent *event)
{
    m_AfterDoubleClick = false;
    m_Pressed = true;
    const QPointF p = event->position();
    pressStep(MouseCodes::button(event->button()), MouseCodes::shift(event->modifiers()), float(p.x()), float(p.y()));
}

void skinButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // Takes the place of the second press; its release brings no second Click.
    m_AfterDoubleClick = true;
    m_Pressed = true;
    if (m_LastButton == 1)
        pressStep(1, 0, 0.0f, 0.0f);
}

void skinButton::mouseMoveEvent(QMouseEvent *event)
{
    int Button = MouseCodes::buttons(event->buttons());
    int Shift = MouseCodes::shift(event->modifiers());
    float X = float(event->position().x());
    float Y = float(event->position().y());
    emit MouseMove(Button, Shift, X, Y);
    hoverStep(Button);
}

void skinButton::mouseReleaseEvent(QMouseEvent *event)
{
    int Button = MouseCodes::button(event->button());
    int Shift = MouseCodes::shift(event->modifiers());
    float X = float(event->position().x());
    float Y = float(event->position().y());
    emit MouseUp(Button, Shift, X, Y);
    if (Button != 2)
        Redraw(StateUp, false);
    // A click needs a press that started on this button and was not a double click, no button
    // still held, and a release inside the widget's rectangle.
    const bool click = m_Pressed && !m_AfterDoubleClick && event->buttons() == Qt::NoButton &&
                       rect().contains(event->position().toPoint());
    if (event->buttons() == Qt::NoButton) {
        m_Pressed = false;
        m_AfterDoubleClick = false;
    }
    if (click)
        clickStep();
}

void skinButton::clickStep()
{
    // Only a left button on an enabled button clicks. Redraw and repaint come before Click, so the
    // released look, with the new Value, is on screen before handlers run.
    if (m_LastButton != 1 || !m_Enabled)
        return;
    if (m_CheckBoxBehaviour)
        m_Value = !m_Value;
    Redraw(StateUp, true);
    repaint();
    emit Click();
}

void skinButton::AccessKeyPress()
{
    // A shortcut acts as a left click, so clickStep accepts it.
    m_LastButton = 1;
    clickStep();
}

// ---- Hover ----

void skinButton::hoverStep(int Button)
{
    // Codes 2 and above are ignored here.
    if (Button >= 2)
        return;
    if (!IsMouseOver()) {
        Redraw(StateUp, false);
        return;
    }
    // MouseOver is raised once per entry. A second move finds m_IsOver set and does nothing.
    if (Button == 0 && !m_IsOver) {
        m_OverWatch = true;
        m_IsOver = true;
        Redraw(StateUp, true);
        emit MouseOver();
    }
    // With the left button held, the pressed look is drawn as hovered and m_IsOver is cleared
    // again. A later move with no button held therefore raises MouseOver once more.
    if (Button == 1) {
        m_IsOver = true;
        Redraw(StateDown, false);
        m_IsOver = false;
    }
}

void skinButton::endHover(bool raiseOut)
{
    // Nothing to undo when neither flag is set. MouseOut goes out only if hover had really begun
    // through hoverStep and the caller asks for it.
    if (!m_OverWatch && !m_IsOver)
        return;
    const bool watched = m_OverWatch;
    m_OverWatch = false;
    m_IsOver = false;
    Redraw(StateUp, true);
    if (watched && raiseOut)
        emit MouseOut();
}

void skinButton::leaveEvent(QEvent *event)
{
    endHover();
    QWidget::leaveEvent(event);
}

// ---- Keyboard and focus ----

int skinButton::keyCodeOf(int qtKey)
{
    // Qt's codes for letters and digits are already the values 65 to 90 and 48 to 57. F1 to F24
    // map to 112 onward; for example F5 gives 116. Keys not listed give 0.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // same codes, 65-90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey; // 48-57
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

void skinButton::keyPressEvent(QKeyEvent *event)
{
    int KeyCode = keyCodeOf(event->key());
    int Shift = MouseCodes::shift(event->modifiers());
    emit KeyDown(KeyCode, Shift);
    m_LastKeyDown = quint8(KeyCode);
    switch (KeyCode) {
    // Space draws the pressed look, and keyReleaseEvent turns it into a click. The arrow keys move
    // the focus, left and up backward, right and down forward.
    case 32:
        Redraw(StateDown, false);
        break;
    case 37:
    case 38:
        // Marks the change as coming from the keyboard, which KeyboardCues then reports.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        focusNextPrevChild(true);
        break;
    default:
        break;
    }
    const QString text = event->text();
    // KeyPress carries only a first character below 256.
    if (!text.isEmpty() && text.at(0).unicode() < 256) {
        int KeyAscii = text.at(0).unicode();
        emit KeyPress(KeyAscii);
    }
    event->accept();
}

void skinButton::keyReleaseEvent(QKeyEvent *event)
{
    // Held keys repeat their down, not their up.
    if (event->isAutoRepeat())
        return;
    int KeyCode = keyCodeOf(event->key());
    int Shift = MouseCodes::shift(event->modifiers());
    emit KeyUp(KeyCode, Shift);
    // A Space release clicks only if the last key pressed on this button was also Space. Like a
    // mouse click, it draws the released look before raising Click.
    if (m_LastKeyDown == 32 && KeyCode == 32) {
        if (m_CheckBoxBehaviour)
            m_Value = !m_Value;
        Redraw(StateUp, false);
        repaint();
        emit Click();
    }
    event->accept();
}

bool skinButton::KeyboardCues() const
{
    return window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void skinButton::focusInEvent(QFocusEvent *event)
{
    // Redraws in the last state, since focus changes only the focus look, not whether the button
    // is pressed.
    m_HasFocus = true;
    Redraw(m_LastState, true);
    QWidget::focusInEvent(event);
}

void skinButton::focusOutEvent(QFocusEvent *event)
{
    m_HasFocus = false;
    // A space pressed before the focus went elsewhere must not click later.
    m_LastKeyDown = 0;
    Redraw(m_LastState, true);
    QWidget::focusOutEvent(event);
}
