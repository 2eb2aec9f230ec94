/*
 * Draws the button's picture for each state and composites it pixel by pixel onto a surface image.
 * drawPictures chooses, by state and buttonType, which copies to draw and with which options. Each
 * copy goes through drawAt, which places it in ctx.picRect and calls transBlt. transBlt pads the
 * picture into a box through sourceImage and combines each pixel with compositePixel. Colours are
 * 0x00BBGGRR values throughout, and effect copies are drawn before the picture so the picture lies
 * on top.
 */
#include "controls/skinButtonPictures.h"

#include <QPainter>

using skinButtonText::fromQRgb;
using skinButtonText::toQColor;

namespace skinButtonPictures
{

namespace
{
// n / d rounded to the nearest integer, ties to even (n, d > 0).
int roundHalfEven(int n, int d)
{
    // Needs n, d > 0, because % behaves differently for negatives; e.g. (15,10): q=1, twice=10=d,
    // q odd → 2; (25,10): q=2, twice=10, q even → 2.
    const int q = n / d;
    const int twice = 2 * (n % d);
    if (twice > d || (twice == d && (q & 1)))
        return q + 1;
    return q;
}

QRgb toQRgb(quint32 bgr)
{
    // The low byte is red, so 0x00BBGGRR is unpacked into Qt's RGB order.
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int channel(quint32 c, int shift)
{
    return int((c >> shift) & 0xFF);
}

quint32 shifted(const PictureContext &ctx, quint32 colour, int amount)
{
    // Without a shift function the colour is returned unchanged, so effect copies fall back to the
    // base colour itself.
    return ctx.shift ? ctx.shift(colour, amount, false) : colour;
}

// Draws P at (dx, dy) from the picture box with the box's size.
void drawAt(QImage &surface, const PictureContext &ctx, const QImage &picture, int dx, int dy, BltOptions options = {})
{
    // Overrides any transColour the caller set. The box is filled with TransparentColor too, so
    // when masking, the box area the picture leaves uncovered is left out as well.
    options.transColour = ctx.useMaskColor ? qint64(ctx.colours.TransparentColor) : NoColour;
    // The size comes from picRect, not from the picture, so larger pictures are clipped and
    // smaller ones padded with the box colour.
    transBlt(surface, ctx.picRect.x() + dx, ctx.picRect.y() + dy, ctx.picRect.width(), ctx.picRect.height(), picture,
             ctx.colours.TransparentColor, options);
}

// A brush turns the picture into a one-colour silhouette of its non-transparent pixels.
BltOptions brush(quint32 colour, bool dimOnly = false)
{
    BltOptions o;
    o.brushColour = colour;
    o.dimOnly = dimOnly;
    return o;
}
} // namespace

QImage sourceImage(const QImage &picture, int width, int height, quint32 boxColour)
{
    QImage box(width, height, QImage::Format_RGB32);
    // The box shows wherever the picture leaves it uncovered: an icon's
    // transparent area, or the part of the box a smaller bitmap does not reach.
    box.fill(toQRgb(boxColour));
    if (picture.isNull())
        return box;
    QPainter p(&box);
    // Source copies opaque pictures exactly; SourceOver lets the box colour show through alpha.
    p.setCompositionMode(picture.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                   : QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
    return box;
}

int greyLevel(quint32 colour)
{
    const int r = channel(colour, 0);
    const int g = channel(colour, 8);
    const int b = channel(colour, 16);
    // Red is rounded on its own first; e.g. r=255, g=b=0: red=round(76.5)=76 (tie to even), then
    // 7600/100 → 76.
    const int red = roundHalfEven(3 * r, 10);
    return roundHalfEven(100 * red + 59 * g + 11 * b, 100);
}

quint32 compositePixel(quint32 s, quint32 b, const BltOptions &options)
{
    // Only one rule applies, in this order: transparent, then brush, greyscale, blend; a brush
    // therefore wins over greyscale.
    if (options.transColour >= 0 && s == quint32(options.transColour))
        return b;
    if (options.brushColour >= 0) {
        // E.g. white sums to 765 and keeps the background, while mid grey 128,128,128 sums to
        // exactly 384 and is brushed.
        if (options.dimOnly && channel(s, 0) + channel(s, 8) + channel(s, 16) > 384)
            return b;
        return quint32(options.brushColour);
    }
    if (options.greyscale) {
        const quint32 g = quint32(greyLevel(s));
        return g | (g << 8) | (g << 16);
    }
    if (options.blend) {
        quint32 out = 0;
        for (int shift : {0, 8, 16})
            out |= quint32((2 * channel(s, shift) + channel(b, shift)) / 3) << shift;
        return out;
    }
    return s;
}

void transBlt(QImage &dest, int x, int y, int width, int height, const QImage &picture, quint32 boxColour,
              const BltOptions &options)
{
    // Zero sizes or a null dest draw nothing. Negative sizes take the picture's size, which is
    // still non-positive for a null picture.
    if (width == 0 || height == 0 || dest.isNull())
        return;
    if (width < 0)
        width = picture.width();
    if (height < 0)
        height = picture.height();
    if (width <= 0 || height <= 0)
        return;

    // src always has the requested width and height, so src indexes dx - x and dy - y stay inside
    // it.
    const QImage src = sourceImage(picture, width, height, boxColour);
    const QRect area = QRect(x, y, width, height).intersected(dest.rect());
    // The scanline fast path casts rows to QRgb, so it is taken only for RGB32; other formats use
    // the slow per-pixel path below.
    if (dest.format() == QImage::Format_RGB32) {
        // Whole rows at a time: the per-pixel accessors cost far more than the compositing.
        for (int dy = area.top(); dy <= area.bottom(); ++dy) {
            const auto *from = reinterpret_cast<const QRgb *>(src.constScanLine(dy - y));
            auto *to = reinterpret_cast<QRgb *>(dest.scanLine(dy));
            for (int dx = area.left(); dx <= area.right(); ++dx) {
                const quint32 b = fromQRgb(to[dx]);
                const quint32 out = compositePixel(fromQRgb(from[dx - x]), b, options);
                // Unchanged pixels are not written back.
                if (out != b)
                    to[dx] = toQRgb(out);
            }
        }
        return;
    }
    for (int dy = area.top(); dy <= area.bottom(); ++dy) {
        for (int dx = area.left(); dx <= area.right(); ++dx) {
            const quint32 s = fromQRgb(src.pixel(dx - x, dy - y));
            const quint32 b = fromQRgb(dest.pixel(dx, dy));
            const quint32 out = compositePixel(s, b, options);
            if (out != b)
                dest.setPixel(dx, dy, toQRgb(out));
        }
    }
}

void drawPictureEffect(QImage &surface, const PictureContext &ctx, int offset, const QImage &picture)
{
    // Zero or negative specialEffect draws no effect copies.
    if (ctx.specialEffect <= 0)
        return;
    quint32 base = ctx.colours.FaceColor;
    // Type 3 always uses the tint. Offset -1, which the hovered type 9 uses, takes the hot fill
    // except under colorScheme 2.
    if (ctx.buttonType == 3)
        base = ctx.colours.TintFaceColor;
    else if (offset == -1 && ctx.colorScheme != 2)
        base = ctx.colours.HotFillColor;

    // Effect 2 lightens the lower-right copy and darkens the upper-left one, and other effects
    // reverse that. Effects 3 and above draw only the lower-right copy; at offset 0 the copies
    // land at (1,1) and (-1,-1).
    const bool engraved = ctx.specialEffect == 2;
    drawAt(surface, ctx, picture, 1 + offset, 1 + offset, brush(shifted(ctx, base, engraved ? 40 : -40)));
    if (ctx.specialEffect < 3)
        drawAt(surface, ctx, picture, offset - 1, offset - 1, brush(shifted(ctx, base, engraved ? -40 : 40)));
}

void drawPictures(QImage &surface, const PictureContext &ctx, int state)
{
    // No normal picture means nothing is drawn, not even the caption redraw at the end.
    if (ctx.pictureNormal.isNull())
        return;
    const QImage &normal = ctx.pictureNormal;
    const QImage &over = ctx.pictureOver;
    const int type = ctx.buttonType;
    // The usual pair: the effect copies, then the picture itself, at one offset.
    const auto plain = [&](const QImage &picture, int d) {
        drawPictureEffect(surface, ctx, d, picture);
        drawAt(surface, ctx, picture, d, d);
    };

    switch (state) {
    case PictureUp:
        if (!ctx.isOver) {
            drawPictureEffect(surface, ctx, 0, normal);
            BltOptions o;
            o.greyscale = ctx.useGreyscale;
            o.blend = type == 9;
            drawAt(surface, ctx, normal, 0, 0, o);
        } else if (type == 9) {
            drawPictureEffect(surface, ctx, -1, normal);
            drawAt(surface, ctx, normal, 1, 1, brush(ctx.colours.ShadowColor));
            drawAt(surface, ctx, normal, -1, -1);
        } else if (!over.isNull()) {
            plain(over, 0);
        } else {
            plain(normal, 0);
        }
        break;
    case PictureDown:
        // Down prefers the hover picture, except for type 9; type 5 keeps it in place while other
        // types shift it one pixel.
        if (!over.isNull() && type != 9) {
            const int d = type == 5 ? 0 : 1;
            drawAt(surface, ctx, over, d, d);
        } else if (type == 5 || type == 9) {
            plain(normal, 0);
        } else {
            plain(normal, 1);
        }
        break;
    case PictureDisabled:
        if (type == 3) {
            BltOptions o;
            o.greyscale = true;
            drawAt(surface, ctx, normal, 1, 1, o);
        } else if (type == 5 || type == 6) {
            drawAt(surface, ctx, normal, 0, 0, brush(ctx.colours.ShadowColor, true));
        } else if (type == 9) {
            drawAt(surface, ctx, normal, 0, 0, brush(shifted(ctx, ctx.colours.ShadowColor, 13), true));
        } else {
            // The highlight copy at (1,1) goes first so the shadow copy at (0,0) covers it, giving
            // an engraved silhouette; dimOnly leaves light pixels out.
            drawAt(surface, ctx, normal, 1, 1, brush(ctx.colours.HighlightColor, true));
            drawAt(surface, ctx, normal, 0, 0, brush(ctx.colours.ShadowColor, true));
        }
        break;
    default:
        // Unknown states return before the caption redraw.
        return;
    }

    // A picture behind the caption has just painted over it, so the caption is drawn again on top.
    if (ctx.picturePosition == skinButtonText::PicBehind && ctx.redrawCaption)
        ctx.redrawCaption();
}

} // namespace skinButtonPictures
