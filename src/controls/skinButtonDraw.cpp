#include "controls/skinButton.h"
#include "controls/skinButtonPictures.h"
#include "controls/skinButtonText.h"

#include <QPainter>
#include <cmath>

// The fourteen looks. Every look starts from the face fill and ends with the
// picture; the recipes below only differ in rings, lines and caption states.

namespace
{

SkinRect fromQRect(const QRect &r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Amount of row y of a gradient of k steps over h rows: single precision, ties to even.
int gradientAmount(int k, int h, int y)
{
    const float step = float(k) / float(h);
    const float v = step * float(y);
    return -int(std::nearbyint(v));
}

// The look constants of the glossy button (0x00BBGGRR).
constexpr quint32 GlossBorder = 0x733C00;
constexpr quint32 GlossCorner = 0x7B4D10;
constexpr quint32 HoverRing[] = {0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF};
constexpr quint32 FocusRing[] = {0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5};
constexpr quint32 CutCornerFocus = 0xCC9999;

} // namespace

// ---- Layout ----

void skinButton::CalcTextRects()
{
    const QFont f = font();
    const QString caption = m_Caption;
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
    m_PicRect.setSize(skinButtonText::calcPicSize(m_PictureNormal));
}

void skinButton::CalcPicPos()
{
    m_PicRect = skinButtonText::calcPicPos(m_PicRect, QSize(m_ClientWidth, m_ClientHeight), m_PicRect.size(),
                                           !m_PictureNormal.isNull() || !m_PictureOver.isNull(), m_Caption,
                                           m_PicturePosition, m_TextRect.toQRect());
}

// ---- Caption ----

void skinButton::DrawCaption(int State)
{
    m_LastCaptionState = State;
    skinButtonText::CaptionContext ctx;
    ctx.caption = m_Caption;
    ctx.font = font();
    ctx.layout.textRect = m_TextRect.toQRect();
    ctx.layout.pressedTextRect = m_PressedTextRect.toQRect();
    ctx.layout.captionWidth = m_CaptionWidth;
    ctx.layout.captionHeight = m_CaptionHeight;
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

void skinButton::DrawCaptionEffect(const SkinRect &Rect)
{
    skinButtonText::CaptionContext ctx;
    ctx.caption = m_Caption;
    ctx.font = font();
    ctx.colours = m_Palette;
    ctx.buttonType = m_ButtonType;
    ctx.colorScheme = m_ColorScheme;
    ctx.specialEffect = m_SpecialEffect;
    ctx.isOver = m_IsOver;
    ctx.lastState = m_LastState;
    ctx.shift = [this](quint32 c, int a, bool b) { return ShiftColor(c, a, b); };
    skinButtonText::drawCaptionEffect(m_Surface, ctx, Rect.toQRect());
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
    ctx.redrawCaption = [this] { DrawCaption(m_LastCaptionState); };
    skinButtonPictures::drawPictures(m_Surface, ctx, State);
}

void skinButton::DrawPictureEffect(int EffectOffset, const QImage &Picture)
{
    skinButtonPictures::drawPictureEffect(m_Surface, pictureContext(*this, m_Palette), EffectOffset, Picture);
}

void skinButton::TransBlt(QImage &Dest, int DestX, int DestY, int DestWidth, int DestHeight, const QImage &SrcPicture,
                          qint64 TransColor, qint64 BrushColor, bool DimOnly, bool Greyscale, bool Blend)
{
    skinButtonPictures::BltOptions o;
    o.transColour = m_UseMaskColor ? TransColor : skinButtonPictures::NoColour;
    o.brushColour = BrushColor;
    o.dimOnly = DimOnly;
    o.greyscale = Greyscale;
    o.blend = Blend;
    skinButtonPictures::transBlt(Dest, DestX, DestY, DestWidth, DestHeight, SrcPicture, m_Palette.TransparentColor, o);
}

// ---- Looks ----

void skinButton::Redraw(int State, bool Force)
{
    if (m_CheckBoxBehaviour && m_Value)
        State = StateDown;
    if (!Force && m_Caption == m_LastCaption && State == m_LastState)
        return;
    if (m_ClientHeight == 0 || !m_IsShown)
        return;
    m_LastState = State;
    m_LastCaption = m_Caption;
    ClearSurface();

    const bool swapped = m_IsOver && m_ColorScheme == SchemeCustom;
    const quint32 keptBack = m_BackColor;
    if (swapped) {
        m_BackColor = m_BackOver;
        SetColors();
    }

    const int W = m_ClientWidth;
    const int H = m_ClientHeight;
    const ButtonPalette &p = m_Palette;
    // Asked once: the answer must not change between the two halves of a look.
    const bool isDefault = IsDefault();

    auto fill = [this](int x, int y, int w, int h, quint32 c) { DrawRect(x, y, w, h, c, false); };
    auto frame = [this](int x, int y, int w, int h, quint32 c) { DrawRect(x, y, w, h, c, true); };
    auto line = [this](int x1, int y1, int x2, int y2, quint32 c) { DrawLine(x1, y1, x2, y2, c); };
    auto rings = [this](quint32 a, quint32 b, quint32 c, quint32 d, int o) { DrawFrame(a, b, c, d, o, false); };
    auto ring = [this](quint32 a, quint32 b, int o) { DrawFrame(a, b, 0, 0, o, true); };
    auto corners = [&](quint32 c) {
        PutPixel(1, 1, c);
        PutPixel(1, H - 2, c);
        PutPixel(W - 2, 1, c);
        PutPixel(W - 2, H - 2, c);
    };
    auto sh = [this](quint32 c, int amount, bool blue = false) { return ShiftColor(c, amount, blue); };
    auto captionUp = [this] { DrawCaption(m_IsOver ? CaptionHover : CaptionNormal); };
    // Row y (1 to H) of a gradient, drawn where the look wants it.
    auto gradient = [&](int k, quint32 c, bool blue, bool fromBottom) {
        for (int y = 1; y <= H; ++y) {
            const quint32 row = sh(c, gradientAmount(k, H, y), blue);
            const int at = fromBottom ? H - y : y;
            line(0, at, W, at, row);
        }
    };
    auto copyBackground = [this, W, H] {
        if (m_BackgroundDC.isNull())
            return;
        QPainter painter(&m_Surface);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_BackgroundDC, 0, 0, W, H);
    };
    auto glossEnding = [&](const quint32(&c)[5]) {
        frame(1, 2, W - 2, H - 4, c[0]);
        line(2, H - 2, W - 2, H - 2, c[1]);
        line(2, 1, W - 2, 1, c[2]);
        line(1, 2, W - 1, 2, c[3]);
        line(2, 3, 2, H - 3, c[4]);
        line(W - 3, 3, W - 3, H - 3, c[4]);
    };
    auto plateUp = [&](bool disabled) {
        fill(1, 1, W - 2, H - 2, p.LightColor);
        if (disabled)
            DrawCaption(CaptionEmbossed);
        else
            captionUp();
        frame(0, 0, W, H, p.DeepShadowColor);
        corners(p.DeepShadowColor);
        line(1, 2, 2, 0, p.FaceColor);
        line(3, 2, W - 3, 2, p.HighlightColor);
        line(2, 2, 2, H - 3, p.HighlightColor);
        PutPixel(3, 3, p.HighlightColor);
        line(W - 3, 1, W - 3, H - 3, p.FaceColor);
        line(1, H - 3, W - 3, H - 3, p.FaceColor);
        PutPixel(W - 4, H - 4, p.FaceColor);
        line(W - 2, 2, W - 2, H - 2, p.ShadowColor);
        line(2, H - 2, W - 2, H - 2, p.ShadowColor);
        PutPixel(W - 3, H - 3, p.ShadowColor);
    };
    auto cutCornerFocusBox = [&] {
        if (m_HasFocus && m_ShowFocusRect)
            frame(m_TextRect.left - 2, m_TextRect.top - 1, m_CaptionWidth + 4, m_CaptionHeight + 2, CutCornerFocus);
    };
    auto panelFrame = [&] {
        frame(0, 0, W, H, sh(p.ShadowColor, -50));
        frame(1, 1, W - 2, H - 2, sh(p.FaceColor, -9));
        fill(2, 2, W - 4, 2, p.HighlightColor);
        fill(2, 4, 2, H - 6, p.HighlightColor);
    };

    DrawRect(0, 0, W, H, p.FaceColor, false);

    auto drawUp = [&] {
        switch (m_ButtonType) {
        case BoxedBevel:
            captionUp();
            rings(p.HighlightColor, p.ShadowColor, p.HighlightColor, p.ShadowColor, -1);
            frame(0, 0, W, H, p.DeepShadowColor);
            DrawFocus();
            break;
        case Standard3D:
            captionUp();
            if (m_ShowFocusRect && isDefault) {
                rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, -1);
                DrawFocus();
                frame(0, 0, W, H, p.DeepShadowColor);
            } else {
                rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, 0);
            }
            break;
        case GlossyRounded:
            gradient(25, p.TintFaceColor, true, false);
            captionUp();
            frame(0, 0, W, H, GlossBorder);
            corners(GlossCorner);
            if (m_IsOver) {
                glossEnding(HoverRing);
            } else if (m_ShowFocusRect && (m_HasFocus || isDefault)) {
                glossEnding(FocusRing);
            } else {
                const quint32 t = p.TintFaceColor;
                line(2, H - 2, W - 2, H - 2, sh(t, -48, true));
                line(1, H - 3, W - 2, H - 3, sh(t, -32, true));
                line(W - 2, 2, W - 2, H - 2, sh(t, -36, true));
                line(W - 3, 3, W - 3, H - 3, sh(t, -24, true));
                line(2, 1, W - 2, 1, sh(t, 16, true));
                line(1, 2, W - 2, 2, sh(t, 10, true));
                line(1, 2, 1, H - 2, sh(t, -5, true));
                line(2, 3, 2, H - 3, sh(t, -10, true));
            }
            break;
        case RoundedPlate:
            plateUp(false);
            break;
        case CutCorner:
            fill(1, 1, W - 1, H - 1, sh(p.FaceColor, 12));
            captionUp();
            frame(1, 1, W - 1, H - 1, p.HighlightColor);
            frame(0, 0, W - 1, H - 1, sh(p.ShadowColor, -26));
            PutPixel(1, H - 2, sh(p.ShadowColor, 26));
            PutPixel(W - 2, 1, sh(p.ShadowColor, 26));
            cutCornerFocusBox();
            break;
        case SoftRaised:
            captionUp();
            rings(sh(p.LightColor, 8), p.ShadowColor, sh(p.LightColor, 8), p.ShadowColor, 0);
            DrawFocus();
            break;
        case ThinRaised:
            captionUp();
            ring(p.HighlightColor, p.ShadowColor, 0);
            DrawFocus();
            break;
        case HoverThin:
            captionUp();
            if (m_IsOver)
                ring(p.HighlightColor, p.ShadowColor, 0);
            DrawFocus();
            break;
        case HotTrack:
            if (m_IsOver)
                fill(1, 1, W, H, p.HotFillColor);
            captionUp();
            if (m_IsOver)
                frame(0, 0, W, H, p.HotBorderColor);
            DrawFocus();
            break;
        case Transparent:
            copyBackground();
            captionUp();
            DrawFocus();
            break;
        case Hover3D:
            captionUp();
            if (m_IsOver)
                rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, 0);
            DrawFocus();
            break;
        case Oval:
            DrawEllipse(0, 0, W, H, m_IsOver ? p.ShadowColor : p.FaceColor, p.FaceColor);
            captionUp();
            break;
        case GradientPanel:
            if (!m_IsOver)
                gradient(58, p.HighlightColor, false, false);
            else
                fill(0, 0, W, H, p.LightColor);
            if (isDefault) {
                // The default button shows a bold caption; the font change must not draw.
                m_IsShown = false;
                const bool wasBold = FontBold();
                setFontBold(true);
                captionUp();
                setFontBold(wasBold);
                m_IsShown = true;
            } else {
                captionUp();
            }
            panelFrame();
            DrawFocus();
            break;
        default:
            break;
        }
    };

    auto drawPressed = [&] {
        switch (m_ButtonType) {
        case BoxedBevel:
            DrawCaption(CaptionPressed);
            rings(p.ShadowColor, p.HighlightColor, p.ShadowColor, p.HighlightColor, -1);
            frame(0, 0, W, H, p.DeepShadowColor);
            DrawFocus();
            break;
        case Standard3D:
            DrawCaption(CaptionPressed);
            if (m_ShowFocusRect && isDefault) {
                frame(0, 0, W, H, p.DeepShadowColor);
                frame(1, 1, W - 2, H - 2, p.ShadowColor);
                DrawFocus();
            } else {
                rings(p.DeepShadowColor, p.HighlightColor, p.ShadowColor, p.LightColor, 0);
            }
            break;
        case GlossyRounded: {
            const quint32 base = sh(p.TintFaceColor, -32, true);
            gradient(25, base, true, true);
            DrawCaption(CaptionPressed);
            frame(0, 0, W, H, GlossBorder);
            corners(GlossCorner);
            line(2, H - 2, W - 2, H - 2, sh(base, 16, true));
            line(1, H - 3, W - 2, H - 3, sh(base, 10, true));
            line(W - 2, 2, W - 2, H - 2, sh(base, 5, true));
            line(W - 3, 3, W - 3, H - 3, p.TintFaceColor);
            line(2, 1, W - 2, 1, sh(base, -32, true));
            line(1, 2, W - 2, 2, sh(base, -24, true));
            line(1, 2, 1, H - 2, sh(base, -32, true));
            line(2, 2, 2, H - 2, sh(base, -22, true));
            break;
        }
        case RoundedPlate: {
            const quint32 s16 = sh(p.ShadowColor, -16);
            const quint32 s32 = sh(p.ShadowColor, -32);
            const quint32 s64 = sh(p.ShadowColor, -64);
            fill(1, 1, W - 2, H - 2, s16);
            // The caption effect takes its base from the tint: lend it the plate colour.
            const quint32 keptTint = m_Palette.TintFaceColor;
            m_Palette.TintFaceColor = s16;
            DrawCaption(CaptionPressed);
            m_Palette.TintFaceColor = keptTint;
            frame(0, 0, W, H, p.DeepShadowColor);
            frame(1, 1, W - 2, H - 2, s64);
            frame(2, 2, W - 4, H - 4, s32);
            PutPixel(2, 2, s64);
            PutPixel(3, 3, s32);
            corners(p.DeepShadowColor);
            line(W - 3, 1, W - 3, H - 3, p.ShadowColor);
            line(1, H - 3, W - 2, H - 3, p.ShadowColor);
            PutPixel(W - 4, H - 4, p.ShadowColor);
            line(W - 2, 3, W - 2, H - 2, s16);
            line(3, H - 2, W - 2, H - 2, s16);
            line(W - 2, H - 3, W - 4, H - 1, s32);
            PutPixel(2, H - 2, s32);
            PutPixel(W - 2, 2, s32);
            break;
        }
        case CutCorner:
            fill(1, 1, W - 2, H - 2, sh(p.ShadowColor, 16));
            frame(0, 0, W - 1, H - 1, sh(p.ShadowColor, -26));
            line(W - 1, 1, W - 1, H, p.HighlightColor);
            line(1, H - 1, W - 1, H - 1, p.HighlightColor);
            // Drawn in place, without effect copies.
            skinButtonText::drawText(m_Surface, font(), m_Caption, m_TextRect.toQRect(), p.TextOverColor);
            cutCornerFocusBox();
            break;
        case SoftRaised:
            DrawCaption(CaptionPressed);
            rings(p.ShadowColor, sh(p.LightColor, 8), p.ShadowColor, sh(p.LightColor, 8), 0);
            DrawFocus();
            break;
        case ThinRaised:
            DrawCaption(CaptionPressed);
            ring(p.ShadowColor, p.HighlightColor, 0);
            DrawFocus();
            break;
        case HoverThin:
            DrawCaption(CaptionPressed);
            ring(p.ShadowColor, p.HighlightColor, 0);
            DrawFocus();
            break;
        case HotTrack:
            if (m_IsOver)
                fill(0, 0, W, H,
                     m_ColorScheme == SchemeCustom ? sh(p.HotFillColor, -32) : BlendToWhite(p.HotBorderColor, 128));
            DrawCaption(CaptionPressed);
            frame(0, 0, W, H, p.HotBorderColor);
            DrawFocus();
            break;
        case Transparent:
            copyBackground();
            DrawCaption(CaptionPressed);
            DrawFocus();
            break;
        case Hover3D:
            DrawCaption(CaptionPressed);
            rings(p.DeepShadowColor, p.HighlightColor, p.ShadowColor, p.LightColor, 0);
            DrawFocus();
            break;
        case Oval:
            DrawEllipse(0, 0, W, H, p.DeepShadowColor, sh(p.FaceColor, -32));
            DrawCaption(CaptionPressed);
            break;
        case GradientPanel:
            fill(1, 1, W, H, sh(p.FaceColor, -9));
            frame(0, 0, W, H, sh(p.ShadowColor, -48));
            line(2, H - 2, W - 2, H - 2, p.HighlightColor);
            line(W - 2, 2, W - 2, H - 1, p.HighlightColor);
            DrawCaption(CaptionSunken);
            DrawFocus();
            break;
        default:
            break;
        }
    };

    auto drawDisabled = [&] {
        switch (m_ButtonType) {
        case BoxedBevel:
            DrawCaption(CaptionEmbossed);
            rings(p.HighlightColor, p.ShadowColor, p.HighlightColor, p.ShadowColor, -1);
            frame(0, 0, W, H, p.DeepShadowColor);
            break;
        case Standard3D:
            DrawCaption(CaptionEmbossed);
            rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, 0);
            break;
        case GlossyRounded: {
            const quint32 t = p.TintFaceColor;
            fill(0, 0, W, H, sh(t, -24, true));
            DrawCaption(CaptionTinted);
            frame(0, 0, W, H, sh(t, -84, true));
            corners(sh(t, -72, true));
            break;
        }
        case RoundedPlate:
            plateUp(true);
            break;
        case CutCorner:
            DrawCaption(CaptionGreyed);
            frame(0, 0, W, H, p.ShadowColor);
            break;
        case SoftRaised:
            DrawCaption(CaptionGreyed);
            rings(sh(p.LightColor, 8), p.ShadowColor, sh(p.LightColor, 8), p.ShadowColor, 0);
            break;
        case ThinRaised:
            DrawCaption(CaptionEmbossed);
            ring(p.HighlightColor, p.ShadowColor, 0);
            break;
        case HoverThin:
        case Hover3D:
        case Oval:
            DrawCaption(CaptionEmbossed);
            break;
        case HotTrack:
            DrawCaption(CaptionGreyed);
            break;
        case Transparent:
            copyBackground();
            DrawCaption(CaptionEmbossed);
            break;
        case GradientPanel:
            gradient(58, p.HighlightColor, false, false);
            panelFrame();
            DrawCaption(CaptionEngraved);
            break;
        default:
            break;
        }
    };

    if (!m_Enabled) {
        drawDisabled();
        DrawPictures(PictureDisabled);
    } else if (State == StateUp) {
        drawUp();
        DrawPictures(PictureUp);
    } else if (State == StateDown) {
        drawPressed();
        DrawPictures(PictureDown);
    }

    if (swapped) {
        m_BackColor = keptBack;
        SetColors();
    }
}
