/*
 * Lays out the caption and the picture and draws them by copying the button's state into context
 * structs for skinButtonText and skinButtonPictures. CalcTextRects measures the caption through a
 * callback, stores the text rectangles and caption size, then calls CalcPicPos, so the picture box
 * always follows the latest text layout. DrawCaption records its state so that picture drawing can
 * redraw the caption in that same state. ShiftColor reaches the helpers through lambdas that
 * capture the button.
 */
#include "controls/skinButton.h"
#include "controls/skinButtonPictures.h"
#include "controls/skinButtonText.h"

// Caption and picture layout, and the caption and picture steps of a drawing.

namespace
{

// Turns Qt's width and height into exclusive right and bottom edges: QRect(2, 3, 10, 5) becomes
// {2, 3, 12, 8}.
SkinRect fromQRect(const QRect &r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
} // namespace

// ---- Layout ----

void skinButton::CalcTextRects()
{
    const QFont f = font();
    const QString caption = m_Caption;
    // The measuring lambda captures the local font and caption by reference, so it is valid only
    // during this call.
    const skinButtonText::TextLayout l = skinButtonText::calcTextRects(
        QSize(m_ClientWidth, m_ClientHeight), m_PicRect.size(), m_PicturePosition,
        [&](const QRect &box) { return skinButtonText::measureCaption(f, caption, box); });
    m_TextRect = fromQRect(l.textRect);
    m_PressedTextRect = fromQRect(l.pressedTextRect);
    m_CaptionWidth = l.captionWidth;
    m_CaptionHeight = l.captionHeight;
    CalcPicPos();
}

void skinButton::CalcPicSize()
{
    // Only the normal picture sets the box size; the position is left for CalcPicPos.
    m_PicRect.setSize(skinButtonText::calcPicSize(m_PictureNormal));
}

void skinButton::CalcPicPos()
{
    // The picture counts as present if either the normal or the over picture is set, even when
    // only one of them is.
    m_PicRect = skinButtonText::calcPicPos(m_PicRect, QSize(m_ClientWidth, m_ClientHeight), m_PicRect.size(),
                                           !m_PictureNormal.isNull() || !m_PictureOver.isNull(), m_Caption,
                                           m_PicturePosition, m_TextRect.toQRect());
}

// ---- Caption ----

void skinButton::DrawCaption(int State)
{
    // Kept so that redrawCaption in DrawPictures repeats the last caption state.
    m_LastCaptionState = State;
    skinButtonText::CaptionContext ctx;
    ctx.caption = m_Caption;
    ctx.font = font();
    ctx.layout.textRect = m_TextRect.toQRect();
    ctx.layout.pressedTextRect = m_PressedTextRect.toQRect();
    ctx.layout.captionWidth = m_CaptionWidth;
    ctx.layout.captionHeight = m_CaptionHeight;
    // The palette is copied at this moment, so a colour lent by captionOnTint or a hover palette
    // set up in Redraw is what the caption sees.
    ctx.colours = m_Palette;
    ctx.buttonType = m_ButtonType;
    ctx.colorScheme = m_ColorScheme;
    ctx.specialEffect = m_SpecialEffect;
    ctx.isOver = m_IsOver;
    ctx.lastState = m_LastState;
    ctx.shift = [this](quint32 c, int a, bool b) { return ShiftColor(c, a, b); };
    ctx.currentTextColour = m_Palette.TextColor;
    skinButtonText::drawCaption(m_Surface, ctx, State);
}

// ---- Pictures ----

namespace
{
skinButtonPictures::PictureContext pictureContext(const skinButton &b, const ButtonPalette &p)
{
    skinButtonPictures::PictureContext ctx;
    ctx.pictureNormal = b.PictureNormal();
    ctx.pictureOver = b.PictureOver();
    ctx.picRect = b.PicRect();
    ctx.colours = p;
    // The lambda holds a reference to the button, so the context must not be used after the button
    // is gone.
    ctx.shift = [&b](quint32 c, int a, bool blue) { return b.ShiftColor(c, a, blue); };
    ctx.isOver = b.IsOver();
    ctx.buttonType = b.ButtonType();
    ctx.colorScheme = b.ColorScheme();
    ctx.specialEffect = b.SpecialEffect();
    ctx.picturePosition = b.PicturePosition();
    ctx.useGreyscale = b.UseGreyscale();
    ctx.useMaskColor = b.UseMaskColor();
    return ctx;
}
} // namespace

void skinButton::DrawPictures(int State)
{
    skinButtonPictures::PictureContext ctx = pictureContext(*this, m_Palette);
    // Picture drawing may call this to draw the caption again, in the state DrawCaption last
    // recorded.
    ctx.redrawCaption = [this] { DrawCaption(m_LastCaptionState); };
    skinButtonPictures::drawPictures(m_Surface, ctx, State);
}
