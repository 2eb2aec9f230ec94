/*
 * Draws the button face for each look by running an up, pressed or disabled recipe, chosen from
 * ButtonType and the state, after a face fill and before the pictures. Redraw builds one
 * LookContext over the button; draw<> copies it into the look's struct, whose recipes call the
 * context's steps, which forward to the button's primitives and read its fields at the moment of
 * use. Three steps change button state for a while and put it back: Redraw swaps BackColor for
 * BackOver on a hovered custom-scheme button, captionOnTint lends TintFaceColor, and boldCaptionUp
 * sets the font bold while m_IsShown is cleared.
 */
#include "controls/skinButton.h"

#include <QPainter>
#include <cmath>

// The fourteen looks, each with its up, pressed and disabled recipe. Every recipe
// starts from the face fill and is followed by the picture; Redraw does both.

namespace skinButtonLooks
{

// One drawing of the button: the steps its looks are written in. Every step draws
// into the button's surface; the button's state is read at the moment it is used.
struct LookContext {
    // A reference, not a copy: every step draws into this button's surface, and some steps change
    // its fields for a moment.
    skinButton &button;
    // The button's own palette: a colour lent to it for one step shows through here.
    const ButtonPalette &p;
    // Client width and height taken when the context is built; a resize during one drawing is not
    // seen.
    const int W;
    const int H;
    // Asked once: the answer must not change between the two halves of a look.
    const bool isDefault;

    bool isOver() const { return button.m_IsOver; }
    bool hasFocus() const { return button.m_HasFocus; }
    bool showFocusRect() const { return button.m_ShowFocusRect; }
    int colorScheme() const { return button.m_ColorScheme; }
    SkinRect textRect() const { return button.m_TextRect; }
    QSize captionSize() const { return QSize(button.m_CaptionWidth, button.m_CaptionHeight); }
    quint32 shift(quint32 c, int amount, bool blue = false) const { return button.ShiftColor(c, amount, blue); }

    // fill and frame differ only in DrawRect's FrameOnly flag: a solid block, or its one-pixel
    // outline.
    void fill(int x, int y, int w, int h, quint32 c) { button.DrawRect(x, y, w, h, c, false); }
    void frame(int x, int y, int w, int h, quint32 c) { button.DrawRect(x, y, w, h, c, true); }
    void line(int x1, int y1, int x2, int y2, quint32 c) { button.DrawLine(x1, y1, x2, y2, c); }
    void pixel(int x, int y, quint32 c) { button.PutPixel(x, y, c); }
    void rings(quint32 a, quint32 b, quint32 c, quint32 d, int o) { button.DrawFrame(a, b, c, d, o, false); }
    // A single ring; the inner colours are passed as 0.
    void ring(quint32 a, quint32 b, int o) { button.DrawFrame(a, b, 0, 0, o, true); }
    // Always spans the whole client area, from (0, 0) to W by H.
    void ellipse(quint32 border, quint32 inside) { button.DrawEllipse(0, 0, W, H, border, inside); }
    void corners(quint32 c);
    void gradient(int k, quint32 c, bool blue, bool fromBottom);
    void copyBackground();
    void caption(int state) { button.DrawCaption(state); }
    // The up caption follows the hover flag: CaptionHover while the pointer is over the button,
    // otherwise CaptionNormal.
    void captionUp() { caption(button.m_IsOver ? skinButton::CaptionHover : skinButton::CaptionNormal); }
    void boldCaptionUp();
    void captionOnTint(int state, quint32 tint);
    // Goes straight to DrawText, not through DrawCaption, so no caption effect is applied.
    void plainCaption(quint32 colour) { button.DrawText(button.m_TextRect, button.m_Caption, colour); }
    void focus() { button.DrawFocus(); }
};

// One pixel in from each corner: for W = 80, H = 24 these are (1, 1), (1, 22), (78, 1) and (78,
// 22).
void LookContext::corners(quint32 c)
{
    pixel(1, 1, c);
    pixel(1, H - 2, c);
    pixel(W - 2, 1, c);
    pixel(W - 2, H - 2, c);
}

namespace
{
// Amount of row y of a gradient of k steps over h rows: single precision, ties to even.
int gradientAmount(int k, int h, int y)
{
    // With k = 25 and h = 20 the step is 1.25; row 2 gives 2.5, which rounds to 2, and row 6 gives
    // 7.5, which rounds to 8, so the amounts are -2 and -8. The sign is flipped so that later rows
    // get larger negative shifts.
    const float step = float(k) / float(h);
    const float v = step * float(y);
    return -int(std::nearbyint(v));
}
} // namespace

// Rows 1 to H, from the top down or, pressed, from the bottom up.
void LookContext::gradient(int k, quint32 c, bool blue, bool fromBottom)
{
    // Top down, rows 1 to H are drawn, so row 0 keeps the face fill; from the bottom, row H - y
    // runs from H - 1 to 0. Each line ends before W, so it covers columns 0 to W - 1.
    for (int y = 1; y <= H; ++y) {
        const quint32 row = shift(c, gradientAmount(k, H, y), blue);
        const int at = fromBottom ? H - y : y;
        line(0, at, W, at, row);
    }
}

void LookContext::copyBackground()
{
    // The captured background is null until a Transparent button is first shown; until then the
    // face fill stays.
    if (button.m_BackgroundDC.isNull())
        return;
    QPainter painter(&button.m_Surface);
    // Source mode replaces the surface pixels, alpha included, instead of blending over the face
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the top-left W by H part of the captured image is copied.
    painter.drawImage(0, 0, button.m_BackgroundDC, 0, 0, W, H);
}

// The default button shows a bold caption; the font change must not draw.
void LookContext::boldCaptionUp()
{
    // setFontBold runs the font steps, and any Redraw they reach returns at once while m_IsShown
    // is false. Redraw runs only with m_IsShown true, so setting it back to true afterwards
    // restores it. Only the bold flag is put back, as it was before.
    button.m_IsShown = false;
    const bool wasBold = button.FontBold();
    button.setFontBold(true);
    captionUp();
    button.setFontBold(wasBold);
    button.m_IsShown = true;
}

void LookContext::captionOnTint(int state, quint32 tint)
{
    // The tint is saved and restored around one caption, because DrawCaption copies the whole
    // palette into its context.
    const quint32 kept = button.m_Palette.TintFaceColor;
    button.m_Palette.TintFaceColor = tint;
    caption(state);
    button.m_Palette.TintFaceColor = kept;
}

} // namespace skinButtonLooks

namespace
{

using skinButtonLooks::LookContext;
using enum skinButton::CaptionStates;

// Each look reads as its recipes in drawing order, in the context's steps.

struct BoxedBevel : LookContext {
    // Caption first, then two bevel rings with offset -1, then a DeepShadowColor outline over the
    // outermost pixels, then the focus mark.
    void up()
    {
        captionUp();
        rings(p.HighlightColor, p.ShadowColor, p.HighlightColor, p.ShadowColor, -1);
        frame(0, 0, W, H, p.DeepShadowColor);
        focus();
    }
    // The same shape with highlight and shadow swapped, so the face reads as sunken.
    void pressed()
    {
        caption(CaptionPressed);
        rings(p.ShadowColor, p.HighlightColor, p.ShadowColor, p.HighlightColor, -1);
        frame(0, 0, W, H, p.DeepShadowColor);
        focus();
    }
    // The up rings with an embossed caption and no focus mark.
    void disabled()
    {
        caption(CaptionEmbossed);
        rings(p.HighlightColor, p.ShadowColor, p.HighlightColor, p.ShadowColor, -1);
        frame(0, 0, W, H, p.DeepShadowColor);
    }
};

// Only the default button gets the black ring and the dotted rectangle.
struct Standard3D : LookContext {
    void up()
    {
        captionUp();
        // For the default button the rings move to offset -1, the focus mark follows, and the
        // DeepShadowColor outline is drawn after it; any other button gets the rings at offset 0
        // and no focus mark.
        if (showFocusRect() && isDefault) {
            rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, -1);
            focus();
            frame(0, 0, W, H, p.DeepShadowColor);
        } else {
            rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, 0);
        }
    }
    void pressed()
    {
        caption(CaptionPressed);
        if (showFocusRect() && isDefault) {
            // A pressed default button shows two flat outlines instead of rings: DeepShadowColor
            // outside, ShadowColor one pixel in.
            frame(0, 0, W, H, p.DeepShadowColor);
            frame(1, 1, W - 2, H - 2, p.ShadowColor);
            focus();
        } else {
            rings(p.DeepShadowColor, p.HighlightColor, p.ShadowColor, p.LightColor, 0);
        }
    }
    void disabled()
    {
        caption(CaptionEmbossed);
        rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, 0);
    }
};

// Fixed colours (0x00BBGGRR): border, corner pixels, and the hover and focus rings.
constexpr quint32 GlossBorder = 0x733C00;
constexpr quint32 GlossCorner = 0x7B4D10;
// Five colours, used by colourRing in order: inset outline, bottom line, top line, second top
// line, and both side lines.
constexpr quint32 HoverRing[] = {0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF};
constexpr quint32 FocusRing[] = {0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5};

// Its own hover and focus rings stand in for the dotted rectangle.
struct GlossyRounded : LookContext {
    void up()
    {
        // A 25-step blue-weighted gradient from the tint, top down, replaces the face fill.
        gradient(25, p.TintFaceColor, true, false);
        captionUp();
        frame(0, 0, W, H, GlossBorder);
        corners(GlossCorner);
        // Hover wins over focus: the focus ring shows only when the pointer is away, the focus
        // rectangle is on, and the button has the focus or is the default; otherwise the plain
        // bevel is drawn.
        if (isOver())
            colourRing(HoverRing);
        else if (showFocusRect() && (hasFocus() || isDefault))
            colourRing(FocusRing);
        else
            bevel();
    }
    void pressed()
    {
        // The pressed base is the tint shifted by -32, and its gradient runs from the bottom up.
        const quint32 base = shift(p.TintFaceColor, -32, true);
        gradient(25, base, true, true);
        caption(CaptionPressed);
        frame(0, 0, W, H, GlossBorder);
        corners(GlossCorner);
        // Shifted copies of the base along the bottom, right, top and left edges, the inverse of
        // the up bevel.
        line(2, H - 2, W - 2, H - 2, shift(base, 16, true));
        line(1, H - 3, W - 2, H - 3, shift(base, 10, true));
        line(W - 2, 2, W - 2, H - 2, shift(base, 5, true));
        line(W - 3, 3, W - 3, H - 3, p.TintFaceColor);
        line(2, 1, W - 2, 1, shift(base, -32, true));
        line(1, 2, W - 2, 2, shift(base, -24, true));
        line(1, 2, 1, H - 2, shift(base, -32, true));
        line(2, 2, 2, H - 2, shift(base, -22, true));
    }
    void disabled()
    {
        const quint32 t = p.TintFaceColor;
        // A flat tint shifted by -24 replaces the gradient; border and corners use deeper shifts
        // of the same tint.
        fill(0, 0, W, H, shift(t, -24, true));
        caption(CaptionTinted);
        frame(0, 0, W, H, shift(t, -84, true));
        corners(shift(t, -72, true));
    }
    // The array reference makes the compiler require exactly five colours.
    void colourRing(const quint32 (&c)[5])
    {
        // An outline inset to (1, 2), W - 2 wide and H - 4 high, then single lines over its top,
        // bottom and sides.
        frame(1, 2, W - 2, H - 4, c[0]);
        line(2, H - 2, W - 2, H - 2, c[1]);
        line(2, 1, W - 2, 1, c[2]);
        line(1, 2, W - 1, 2, c[3]);
        line(2, 3, 2, H - 3, c[4]);
        line(W - 3, 3, W - 3, H - 3, c[4]);
    }
    void bevel()
    {
        // Lines positively shifted on the top rows and negatively shifted on the bottom, right and
        // left ones give the raised edge.
        const quint32 t = p.TintFaceColor;
        line(2, H - 2, W - 2, H - 2, shift(t, -48, true));
        line(1, H - 3, W - 2, H - 3, shift(t, -32, true));
        line(W - 2, 2, W - 2, H - 2, shift(t, -36, true));
        line(W - 3, 3, W - 3, H - 3, shift(t, -24, true));
        line(2, 1, W - 2, 1, shift(t, 16, true));
        line(1, 2, W - 2, 2, shift(t, 10, true));
        line(1, 2, 1, H - 2, shift(t, -5, true));
        line(2, 3, 2, H - 3, shift(t, -10, true));
    }
};

struct RoundedPlate : LookContext {
    void up() { plate(false); }
    void pressed()
    {
        // Three shifts of the shadow colour shared by the pressed plate's fill, rings and corner
        // pixels.
        const quint32 s16 = shift(p.ShadowColor, -16);
        const quint32 s32 = shift(p.ShadowColor, -32);
        const quint32 s64 = shift(p.ShadowColor, -64);
        // The fill starts inside the DeepShadowColor outline that is drawn later.
        fill(1, 1, W - 2, H - 2, s16);
        // The caption effect takes its base from the tint: lend it the plate colour.
        captionOnTint(CaptionPressed, s16);
        frame(0, 0, W, H, p.DeepShadowColor);
        frame(1, 1, W - 2, H - 2, s64);
        frame(2, 2, W - 4, H - 4, s32);
        pixel(2, 2, s64);
        pixel(3, 3, s32);
        corners(p.DeepShadowColor);
        line(W - 3, 1, W - 3, H - 3, p.ShadowColor);
        line(1, H - 3, W - 2, H - 3, p.ShadowColor);
        pixel(W - 4, H - 4, p.ShadowColor);
        line(W - 2, 3, W - 2, H - 2, s16);
        line(3, H - 2, W - 2, H - 2, s16);
        // A short diagonal in the bottom-right corner; the end point is excluded, so it stops just
        // before (W - 4, H - 1).
        line(W - 2, H - 3, W - 4, H - 1, s32);
        pixel(2, H - 2, s32);
        pixel(W - 2, 2, s32);
    }
    void disabled() { plate(true); }
    // The up and disabled plates are the same drawing; only the caption state differs:
    // CaptionEmbossed when greyed, otherwise the hover-aware up caption.
    void plate(bool greyed)
    {
        fill(1, 1, W - 2, H - 2, p.LightColor);
        if (greyed)
            caption(CaptionEmbossed);
        else
            captionUp();
        frame(0, 0, W, H, p.DeepShadowColor);
        corners(p.DeepShadowColor);
        // A short diagonal near the top-left corner in the face colour.
        line(1, 2, 2, 0, p.FaceColor);
        line(3, 2, W - 3, 2, p.HighlightColor);
        line(2, 2, 2, H - 3, p.HighlightColor);
        pixel(3, 3, p.HighlightColor);
        line(W - 3, 1, W - 3, H - 3, p.FaceColor);
        line(1, H - 3, W - 3, H - 3, p.FaceColor);
        pixel(W - 4, H - 4, p.FaceColor);
        line(W - 2, 2, W - 2, H - 2, p.ShadowColor);
        line(2, H - 2, W - 2, H - 2, p.ShadowColor);
        pixel(W - 3, H - 3, p.ShadowColor);
    }
};

constexpr quint32 CutCornerFocus = 0xCC9999;

// A box round the caption stands in for the dotted rectangle.
struct CutCorner : LookContext {
    void up()
    {
        // Starts at (1, 1) with W - 1 by H - 1, so the fill reaches the right and bottom edges.
        fill(1, 1, W - 1, H - 1, shift(p.FaceColor, 12));
        captionUp();
        // Two outlines one pixel apart: the shadow one is drawn second, so highlight stays on row
        // 1, column 1, column W - 1 and row H - 1.
        frame(1, 1, W - 1, H - 1, p.HighlightColor);
        frame(0, 0, W - 1, H - 1, shift(p.ShadowColor, -26));
        // The ends of the shadow outline's bottom-left and top-right corners get ShadowColor
        // shifted by +26.
        pixel(1, H - 2, shift(p.ShadowColor, 26));
        pixel(W - 2, 1, shift(p.ShadowColor, 26));
        focusBox();
    }
    void pressed()
    {
        fill(1, 1, W - 2, H - 2, shift(p.ShadowColor, 16));
        frame(0, 0, W - 1, H - 1, shift(p.ShadowColor, -26));
        // Highlight lines along the right column and bottom row outside the shadow outline.
        line(W - 1, 1, W - 1, H, p.HighlightColor);
        line(1, H - 1, W - 1, H - 1, p.HighlightColor);
        // Drawn in place, without effect copies.
        plainCaption(p.TextOverColor);
        focusBox();
    }
    void disabled()
    {
        // A disabled CutCorner has no fill of its own and no focus box; the outline spans the full
        // size.
        caption(CaptionGreyed);
        frame(0, 0, W, H, p.ShadowColor);
    }
    void focusBox()
    {
        // The box wraps the caption with a margin: text at (20, 8) and a 40 by 14 caption give a
        // box at (18, 7), 44 by 16, covering columns 18 to 61 and rows 7 to 22.
        if (hasFocus() && showFocusRect())
            frame(textRect().left - 2, textRect().top - 1, captionSize().width() + 4, captionSize().height() + 2,
                  CutCornerFocus);
    }
};

struct SoftRaised : LookContext {
    void up()
    {
        captionUp();
        // LightColor shifted by 8 serves as both highlight colours in the two rings.
        rings(shift(p.LightColor, 8), p.ShadowColor, shift(p.LightColor, 8), p.ShadowColor, 0);
        focus();
    }
    void pressed()
    {
        caption(CaptionPressed);
        rings(p.ShadowColor, shift(p.LightColor, 8), p.ShadowColor, shift(p.LightColor, 8), 0);
        focus();
    }
    void disabled()
    {
        caption(CaptionGreyed);
        rings(shift(p.LightColor, 8), p.ShadowColor, shift(p.LightColor, 8), p.ShadowColor, 0);
    }
};

struct ThinRaised : LookContext {
    void up()
    {
        captionUp();
        // A single ring, the thinnest bevel among these looks.
        ring(p.HighlightColor, p.ShadowColor, 0);
        focus();
    }
    void pressed()
    {
        caption(CaptionPressed);
        ring(p.ShadowColor, p.HighlightColor, 0);
        focus();
    }
    void disabled()
    {
        caption(CaptionEmbossed);
        ring(p.HighlightColor, p.ShadowColor, 0);
    }
};

// Flat until the pointer is over it.
struct HoverThin : LookContext {
    void up()
    {
        captionUp();
        // The ring appears only under the pointer, but the focus mark is asked for either way.
        if (isOver())
            ring(p.HighlightColor, p.ShadowColor, 0);
        focus();
    }
    void pressed()
    {
        caption(CaptionPressed);
        ring(p.ShadowColor, p.HighlightColor, 0);
        focus();
    }
    void disabled() { caption(CaptionEmbossed); }
};

struct HotTrack : LookContext {
    void up()
    {
        // From (1, 1) on, past the right and bottom edges.
        if (isOver())
            fill(1, 1, W, H, p.HotFillColor);
        captionUp();
        if (isOver())
            frame(0, 0, W, H, p.HotBorderColor);
        focus();
    }
    void pressed()
    {
        // The pressed fill is drawn only while the pointer is over the button: the custom scheme
        // darkens HotFillColor by 32, any other scheme blends HotBorderColor halfway to white.
        if (isOver())
            fill(0, 0, W, H,
                 colorScheme() == skinButton::SchemeCustom ? shift(p.HotFillColor, -32)
                                                           : skinButton::BlendToWhite(p.HotBorderColor, 128));
        caption(CaptionPressed);
        // The border is drawn whether or not the pointer is over the button.
        frame(0, 0, W, H, p.HotBorderColor);
        focus();
    }
    // Disabled keeps only the face fill Redraw drew and a greyed caption.
    void disabled() { caption(CaptionGreyed); }
};

// The background behind the button covers the face.
struct Transparent : LookContext {
    void up()
    {
        // Replaces the face fill Redraw drew with the captured background.
        copyBackground();
        captionUp();
        focus();
    }
    void pressed()
    {
        copyBackground();
        caption(CaptionPressed);
        focus();
    }
    void disabled()
    {
        copyBackground();
        caption(CaptionEmbossed);
    }
};

// Flat until the pointer is over it.
struct Hover3D : LookContext {
    void up()
    {
        captionUp();
        if (isOver())
            rings(p.HighlightColor, p.DeepShadowColor, p.LightColor, p.ShadowColor, 0);
        focus();
    }
    void pressed()
    {
        caption(CaptionPressed);
        rings(p.DeepShadowColor, p.HighlightColor, p.ShadowColor, p.LightColor, 0);
        focus();
    }
    void disabled() { caption(CaptionEmbossed); }
};

// The window region keeps the oval outline; disabled, no ellipse is drawn.
struct Oval : LookContext {
    void up()
    {
        // While the pointer is away, the border takes the face colour, so no outline shows.
        ellipse(isOver() ? p.ShadowColor : p.FaceColor, p.FaceColor);
        captionUp();
    }
    void pressed()
    {
        // The pressed inside is the face colour shifted by -32, outlined in DeepShadowColor.
        ellipse(p.DeepShadowColor, shift(p.FaceColor, -32));
        caption(CaptionPressed);
    }
    void disabled() { caption(CaptionEmbossed); }
};

struct GradientPanel : LookContext {
    void up()
    {
        // A 58-step unweighted gradient from the highlight while the pointer is away, a flat
        // LightColor while it is over.
        if (!isOver())
            gradient(58, p.HighlightColor, false, false);
        else
            fill(0, 0, W, H, p.LightColor);
        // isDefault was read once when the context was built, so both halves of this look agree.
        if (isDefault)
            boldCaptionUp();
        else
            captionUp();
        panel();
        focus();
    }
    void pressed()
    {
        // From (1, 1) on, past the right and bottom edges.
        fill(1, 1, W, H, shift(p.FaceColor, -9));
        frame(0, 0, W, H, shift(p.ShadowColor, -48));
        line(2, H - 2, W - 2, H - 2, p.HighlightColor);
        line(W - 2, 2, W - 2, H - 1, p.HighlightColor);
        // The sunken caption comes after the frame and lines, so they do not cover it.
        caption(CaptionSunken);
        focus();
    }
    void disabled()
    {
        // Disabled draws the panel before the caption, the reverse of the up recipe.
        gradient(58, p.HighlightColor, false, false);
        panel();
        caption(CaptionEngraved);
    }
    // Two frames and two highlight bands, along the top and down the left.
    void panel()
    {
        frame(0, 0, W, H, shift(p.ShadowColor, -50));
        frame(1, 1, W - 2, H - 2, shift(p.FaceColor, -9));
        // Two rows from (2, 2), then two columns from (2, 4) down to row H - 3.
        fill(2, 2, W - 4, 2, p.HighlightColor);
        fill(2, 4, 2, H - 6, p.HighlightColor);
    }
};

enum class Recipe { Up, Pressed, Disabled };

// Look{c} copies the context into the look's base, references included, so the look draws on the
// same button and palette. A recipe is called by name, so a look missing one does not compile.
template <class Look> void draw(const LookContext &c, Recipe recipe)
{
    Look look{c};
    switch (recipe) {
    case Recipe::Up:
        look.up();
        break;
    case Recipe::Pressed:
        look.pressed();
        break;
    case Recipe::Disabled:
        look.disabled();
        break;
    }
}

// Blank and any value outside 1 to 14 have no recipes: face and picture only.
void drawLook(int buttonType, const LookContext &c, Recipe recipe)
{
    // Blank has no case and falls to default, so it keeps the face fill and picture only.
    switch (buttonType) {
    case skinButton::BoxedBevel:
        return draw<BoxedBevel>(c, recipe);
    case skinButton::Standard3D:
        return draw<Standard3D>(c, recipe);
    case skinButton::GlossyRounded:
        return draw<GlossyRounded>(c, recipe);
    case skinButton::RoundedPlate:
        return draw<RoundedPlate>(c, recipe);
    case skinButton::CutCorner:
        return draw<CutCorner>(c, recipe);
    case skinButton::SoftRaised:
        return draw<SoftRaised>(c, recipe);
    case skinButton::ThinRaised:
        return draw<ThinRaised>(c, recipe);
    case skinButton::HoverThin:
        return draw<HoverThin>(c, recipe);
    case skinButton::HotTrack:
        return draw<HotTrack>(c, recipe);
    case skinButton::Transparent:
        return draw<Transparent>(c, recipe);
    case skinButton::Hover3D:
        return draw<Hover3D>(c, recipe);
    case skinButton::Oval:
        return draw<Oval>(c, recipe);
    case skinButton::GradientPanel:
        return draw<GradientPanel>(c, recipe);
    default:
        return;
    }
}

} // namespace

void skinButton::Redraw(int State, bool Force)
{
    // A checked checkbox-style button is drawn pressed whatever state the caller passed, before
    // the skip test.
    if (m_CheckBoxBehaviour && m_Value)
        State = StateDown;
    // Without Force the drawing is skipped when neither caption nor state changed: with Value
    // true, a second Redraw(StateUp, false) compares StateDown with StateDown and returns.
    if (!Force && m_Caption == m_LastCaption && State == m_LastState)
        return;
    // m_LastState and m_LastCaption are not updated here, so the next call on a shown, sized
    // button draws.
    if (m_ClientHeight == 0 || !m_IsShown)
        return;
    m_LastState = State;
    m_LastCaption = m_Caption;
    ClearSurface();

    // A hovered custom-scheme button takes its whole palette from the hover face.
    const bool swapped = m_IsOver && m_ColorScheme == SchemeCustom;
    // No return lies between the swap and its restore; an early return there would leave BackColor
    // holding BackOver.
    const quint32 keptBack = m_BackColor;
    if (swapped) {
        m_BackColor = m_BackOver;
        SetColors();
    }

    // Built after the swap, so p already refers to the hover palette.
    const skinButtonLooks::LookContext c{*this, m_Palette, m_ClientWidth, m_ClientHeight, IsDefault()};
    // The face fill comes first for every look, Blank included.
    DrawRect(0, 0, c.W, c.H, m_Palette.FaceColor, false);
    // Disabled wins over the state; a State that is neither StateUp nor StateDown gets only the
    // face fill, with no caption or picture.
    if (!m_Enabled) {
        drawLook(m_ButtonType, c, Recipe::Disabled);
        DrawPictures(PictureDisabled);
    } else if (State == StateUp) {
        drawLook(m_ButtonType, c, Recipe::Up);
        DrawPictures(PictureUp);
    } else if (State == StateDown) {
        drawLook(m_ButtonType, c, Recipe::Pressed);
        DrawPictures(PictureDown);
    }
    // A keyboard user's mark, over the picture so that an icon cannot hide it;
    // a button that shows its focus rectangle anyway keeps its own.
    if (m_Enabled && m_HasFocus && !m_ShowFocusRect && KeyboardCues())
        DrawDots(m_FocusRect);

    // Restores BackColor and rebuilds the palette, so nothing outside this drawing sees the hover
    // colours.
    if (swapped) {
        m_BackColor = keptBack;
        SetColors();
    }
}
