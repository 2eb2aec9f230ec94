/*
 * Lays out and paints a skinned button's caption and picture. calcTextRects cuts the text box from
 * the client area by picture side, measures the caption through the callback and centres it.
 * calcPicPos then places the picture against that text rectangle, so it needs calcTextRects'
 * result for the same picture position. drawCaption picks colours and rectangles per text state
 * and paints through drawText, with copies from drawCaptionEffect underneath.
 */
#include "controls/skinButtonText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace skinButtonText
{

namespace
{
// Centred both ways, broken between words, "&" marks the access key. Never
// clipped to the rectangle: a caption wider than the button runs to the edges.
constexpr int DrawFlags =
    Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextDontClip;
// Wrapping and mnemonic handling match DrawFlags, so the measured lines are the ones drawn;
// top-left alignment leaves only the size meaningful.
constexpr int MeasureFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// Width is right - left, not + 1: edges(17, 1, 98, 28) is QRect(17, 1, 81, 27).
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// With no shift function set, effects and shifted states use the colour unchanged.
quint32 shifted(const CaptionContext &ctx, quint32 colour, int amount, bool blue = false)
{
    return ctx.shift ? ctx.shift(colour, amount, blue) : colour;
}
} // namespace

int effectivePicturePosition(int picturePosition)
{
    // An unknown position used to leave the rectangle where it was and creep
    // by a pixel per recalculation; it is simply the default here.
    return picturePosition >= PicLeft && picturePosition <= PicBehind ? picturePosition : PicLeft;
}

QSize measureCaption(const QFont &font, const QString &caption, const QRect &box)
{
    if (caption.isEmpty())
        return QSize(0, 0);
    const QFontMetrics metrics(font);
    // A width of at least 1 keeps word breaking working for an empty or inverted box.
    const QRect r =
        metrics.boundingRect(QRect(box.topLeft(), QSize(qMax(box.width(), 1), 0x7FFF)), MeasureFlags, caption);
    return r.size();
}

QSize calcPicSize(const QImage &pictureNormal)
{
    return pictureNormal.isNull() ? QSize(0, 0) : pictureNormal.size();
}

TextLayout calcTextRects(QSize client, QSize picture, int picturePosition, const MeasureFn &measure)
{
    const int w = client.width();
    const int h = client.height();
    const int pw = picture.width();
    const int ph = picture.height();
    const int pos = effectivePicturePosition(picturePosition);

    QRect box;
    switch (pos) {
    case PicRight:
        box = edges(1, 1, w - 2 - pw, h - 2);
        break;
    case PicTop:
        box = edges(1, ph + 1, w - 2, h - 2);
        break;
    case PicBottom:
        box = edges(1, 1, w - 2, h - 2 - ph);
        break;
    case PicBehind:
        box = edges(1, 1, w - 2, h - 2);
        break;
    default:
        box = edges(pw + 1, 1, w - 2, h - 2);
        break;
    }

    // Without a measure function the caption counts as 0 x 0, and only the centring below moves
    // the rectangle.
    const QSize extent = measure ? measure(box) : QSize(0, 0);
    TextLayout out;
    out.textRect = QRect(box.topLeft(), extent);
    out.captionWidth = extent.width();
    out.captionHeight = extent.height();

    const int right = out.textRect.x() + extent.width();
    const int bottom = out.textRect.y() + extent.height();
    // Centring uses the whole client. A 100 x 30 client, a 16 x 16 picture on the left and a 40 x
    // 13 caption give box (17, 1, 81, 27), right 57, bottom 14, dx 21 and dy 8, so the text sits
    // at (38, 9).
    int dx = (w - right) / 2;
    int dy = (h - bottom) / 2;
    // A picture on the right or below also reserves its size plus 4 pixels. On the right, the same
    // caption gives right 41 and dx = (100 - 41 - 16 - 4) / 2 = 19.
    if (pos == PicRight)
        dx = (w - right - pw - 4) / 2;
    else if (pos == PicBottom)
        dy = (h - bottom - ph - 4) / 2;
    out.textRect.translate(dx, dy);
    out.pressedTextRect = out.textRect.translated(1, 1);
    return out;
}

QRect calcPicPos(const QRect &previous, QSize client, QSize picture, bool hasPicture, const QString &caption,
                 int picturePosition, const QRect &textRect)
{
    if (!hasPicture)
        return previous;
    const int w = client.width();
    const int h = client.height();
    const int pw = picture.width();
    const int ph = picture.height();
    const int pos = effectivePicturePosition(picturePosition);

    // The picture stays centred on the client for PicBehind or for a caption with nothing but
    // blanks.
    int x = (w - pw) / 2;
    int y = (h - ph) / 2;
    // Only blanks make a caption empty here; a tab or line break still counts as text.
    const bool hasCaption = std::any_of(caption.begin(), caption.end(), [](QChar ch) { return ch != u' '; });
    if (hasCaption && pos != PicBehind) {
        switch (pos) {
        case PicRight:
            // Continuing the example, a right picture goes at x = 20 + 40 + 4 = 64 and a left one
            // at 38 - 16 - 4 = 18; above and below use a 2-pixel gap.
            x = textRect.x() + textRect.width() + 4;
            break;
        case PicTop:
            y = textRect.y() - ph - 2;
            break;
        case PicBottom:
            y = textRect.y() + textRect.height() + 2;
            break;
        default:
            x = textRect.x() - pw - 4;
            break;
        }
    }
    return QRect(x, y, pw, ph);
}

void drawText(QImage &surface, const QFont &font, const QString &caption, const QRect &rect, quint32 colour)
{
    if (caption.isEmpty())
        return;
    QPainter p(&surface);
    p.setFont(font);
    p.setPen(toQColor(colour));
    p.drawText(rect, DrawFlags, caption);
}

void drawCaptionEffect(QImage &surface, const CaptionContext &ctx, const QRect &rect)
{
    if (ctx.specialEffect <= 0)
        return;
    quint32 base = ctx.colours.FaceColor;
    // Button types 3, 4 and 14 take the tinted face as base; type 9 hovered while up takes the hot
    // fill unless colorScheme is 2.
    if (ctx.buttonType == 3 || ctx.buttonType == 4 || ctx.buttonType == 14)
        base = ctx.colours.TintFaceColor;
    else if (ctx.lastState == 0 && ctx.isOver && ctx.colorScheme != 2 && ctx.buttonType == 9)
        base = ctx.colours.HotFillColor;

    // Effect 1 puts a darker copy at +1,+1 and a lighter one at -1,-1, effect 2 swaps the shades,
    // and effect 3 or more keeps only the darker +1,+1 copy.
    const bool engraved = ctx.specialEffect == 2;
    drawText(surface, ctx.font, ctx.caption, rect.translated(1, 1), shifted(ctx, base, engraved ? 40 : -40));
    if (ctx.specialEffect < 3)
        drawText(surface, ctx.font, ctx.caption, rect.translated(-1, -1), shifted(ctx, base, engraved ? -40 : 40));
}

void drawCaption(QImage &surface, const CaptionContext &ctx, int state)
{
    const ButtonPalette &c = ctx.colours;
    const QRect &up = ctx.layout.textRect;
    const QRect &down = ctx.layout.pressedTextRect;
    // Effect copies come first so the main text lands on top of them; two-colour states likewise
    // draw their offset copy first.
    switch (state) {
    case CaptionNormal:
        drawCaptionEffect(surface, ctx, up);
        drawText(surface, ctx.font, ctx.caption, up, c.TextColor);
        break;
    case CaptionHover:
        drawCaptionEffect(surface, ctx, up);
        drawText(surface, ctx.font, ctx.caption, up, c.TextOverColor);
        break;
    case CaptionPressed:
        drawCaptionEffect(surface, ctx, down);
        drawText(surface, ctx.font, ctx.caption, down, ctx.buttonType == 4 ? c.LightColor : c.TextOverColor);
        break;
    case CaptionEmbossed:
        drawText(surface, ctx.font, ctx.caption, down, c.HighlightColor);
        drawText(surface, ctx.font, ctx.caption, up, c.ShadowColor);
        break;
    case CaptionGreyed:
        drawText(surface, ctx.font, ctx.caption, up, c.ShadowColor);
        break;
    case CaptionTinted:
        drawText(surface, ctx.font, ctx.caption, up, shifted(ctx, c.TintFaceColor, -104, true));
        break;
    case CaptionEngraved:
        drawText(surface, ctx.font, ctx.caption, down, c.HighlightColor);
        drawText(surface, ctx.font, ctx.caption, up, c.FaceColor);
        break;
    case CaptionSunken:
        drawText(surface, ctx.font, ctx.caption, down, shifted(ctx, c.ShadowColor, -50));
        drawText(surface, ctx.font, ctx.caption, up, c.HighlightColor);
        break;
    default:
        // An unrecognised state draws once in currentTextColour, with no effect copies.
        drawText(surface, ctx.font, ctx.caption, up, ctx.currentTextColour);
        break;
    }
}

} // namespace skinButtonText
