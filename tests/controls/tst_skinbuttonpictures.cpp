/*
 * Tests the skinButtonPictures drawing helpers. The transBlt compositor is run over a small 3x2
 * bitmap whose pixels sit on either side of the thresholds, and greyLevel and compositePixel are
 * checked directly. drawPictures is checked for where it puts the normal, over, pressed and
 * disabled pictures of a PictureContext. context builds a fixed palette with the picture box at
 * (3, 2), and plainShift serves as the shift callback, so expected colours are plain clamped
 * additions. where collects the positions of a colour relative to that box.
 */
#include "TestSupport.h"

#include "controls/skinButtonPictures.h"

using namespace skinButtonPictures;
using skinButtonText::fromQRgb;

namespace
{

// The bitmap's mask colour; pixels of this colour are the transparent ones in most rows.
constexpr quint32 Mask = 0xC0C0C0;
constexpr quint32 Back = 0x302010;

quint32 at(const QImage &img, int x, int y)
{
    return fromQRgb(img.pixel(x, y));
}

quint32 bgr(int r, int g, int b)
{
    // Red goes in the low byte and blue in bits 16 to 23, the layout at returns through fromQRgb.
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

quint32 plainShift(quint32 c, int amount, bool)
{
    // The third argument is ignored, and each channel is clamped to 0..255. Example:
    // plainShift(0x404040, -40, false) gives 0x181818.
    quint32 out = 0;
    for (int s : {0, 8, 16})
        out |= quint32(qBound(0, int((c >> s) & 0xFF) + amount, 255)) << s;
    return out;
}

// A 3 x 2 bitmap (no alpha): mask, red, white / dim-limit, just-over, black.
QImage smallBitmap(int width = 3)
{
    QImage img(width, 2, QImage::Format_RGB32);
    img.fill(rgbOf(Mask));
    img.setPixel(1, 0, rgbOf(bgr(255, 0, 0)));
    img.setPixel(2, 0, rgbOf(bgr(255, 255, 255)));
    // These two pixels differ only in the third channel, 84 against 85. The "dim only" row expects
    // the first to count as dim and the second not.
    img.setPixel(0, 1, rgbOf(bgr(200, 100, 84)));
    img.setPixel(1, 1, rgbOf(bgr(200, 100, 85)));
    img.setPixel(2, 1, rgbOf(0));
    return img;
}

QImage background(int w = 8, int h = 6)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(rgbOf(Back));
    return img;
}

// Runs the compositor over the small bitmap at (2, 2) and returns its six pixels.
QList<quint32> composite(const BltOptions &o, const QImage &picture = smallBitmap())
{
    QImage dest = background();
    // The picture is drawn at (2, 2) with the picture's width and a height of 2.
    transBlt(dest, 2, 2, picture.width(), 2, picture, Mask, o);
    QList<quint32> out;
    // Pixels are read row by row, so the list order is (0,0), (1,0), (2,0), (0,1), (1,1), (2,1),
    // matching the data rows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            out << at(dest, 2 + x, 2 + y);
    return out;
}

BltOptions opts(qint64 trans, qint64 brushColour = NoColour, bool dim = false, bool grey = false, bool blend = false)
{
    // Any option not passed here keeps BltOptions' default.
    BltOptions o;
    o.transColour = trans;
    o.brushColour = brushColour;
    o.dimOnly = dim;
    o.greyscale = grey;
    o.blend = blend;
    return o;
}

PictureContext context(int type)
{
    PictureContext ctx;
    ctx.pictureNormal = smallBitmap();
    // The box sits at (3, 2), so box pixel (x, y) lands on image pixel (3 + x, 2 + y).
    ctx.picRect = QRect(3, 2, 3, 2);
    ctx.colours.FaceColor = 0x404040;
    ctx.colours.ShadowColor = 0x101010;
    ctx.colours.HighlightColor = 0x6F6F6F;
    ctx.colours.TintFaceColor = 0x707070;
    ctx.colours.HotFillColor = 0x208020;
    ctx.colours.TransparentColor = Mask;
    ctx.buttonType = type;
    ctx.colorScheme = 2;
    ctx.shift = plainShift;
    return ctx;
}

// Coordinates (relative to the picture box) where a colour shows.
QSet<QPoint> where(const QImage &img, quint32 colour, QPoint origin)
{
    QSet<QPoint> s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) == colour)
                s.insert(QPoint(x, y) - origin);
    return s;
}

} // namespace

class SkinButtonPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void compositor_data()
    {
        QTest::addColumn<BltOptions>("options");
        QTest::addColumn<QList<quint32>>("pixels");
        const quint32 red = bgr(255, 0, 0), white = bgr(255, 255, 255), dim = bgr(200, 100, 84),
                      over = bgr(200, 100, 85);
        const quint32 brushC = 0x123456;
        auto grey = [](int g) { return bgr(g, g, g); };

        // Only the mask pixel is left out, and the black pixel is drawn as black.
        QTest::newRow("colour") << opts(Mask) << QList<quint32>{Back, red, white, dim, over, 0};
        // With NoColour nothing is transparent, so even the grey mask pixel is drawn.
        QTest::newRow("mask off") << opts(NoColour) << QList<quint32>{Mask, red, white, dim, over, 0};
        // A black transparent colour leaves out the black pixel instead and draws the grey one.
        QTest::newRow("black mask") << opts(0) << QList<quint32>{Mask, red, white, dim, over, Back};
        // With a brush colour, every drawn pixel takes the brush and the picture's colours are
        // lost.
        QTest::newRow("silhouette") << opts(Mask, brushC)
                                    << QList<quint32>{Back, brushC, brushC, brushC, brushC, brushC};
        // In dim-only mode, only the dim pixels take the brush; white and the just-over pixel are
        // left out.
        QTest::newRow("dim only") << opts(Mask, brushC, true)
                                  << QList<quint32>{Back, brushC, Back, brushC, Back, brushC};
        // grey: 0.3*255 = 76.5 -> 76; white 254.5 -> 254; (200,100,84): 60+59+9.24 -> 128
        QTest::newRow("greyscale") << opts(Mask, NoColour, false, true)
                                   << QList<quint32>{Back, grey(76), grey(254), grey(128), grey(128), 0};
        // The brush takes precedence over greyscale and blend together.
        QTest::newRow("brush beats greyscale")
            << opts(Mask, brushC, false, true, true) << QList<quint32>{Back, brushC, brushC, brushC, brushC, brushC};
        QTest::newRow("greyscale beats blend") << opts(Mask, NoColour, false, true, true)
                                               << QList<quint32>{Back, grey(76), grey(254), grey(128), grey(128), 0};
        // blend (2s + b) / 3 over b = (0x10, 0x20, 0x30)
        auto blend = [](quint32 s) {
            quint32 o = 0;
            for (int sh : {0, 8, 16})
                o |= quint32((2 * int((s >> sh) & 0xFF) + int((Back >> sh) & 0xFF)) / 3) << sh;
            return o;
        };
        // Example: blend(red) = ((510+16)/3, 32/3, 48/3) = (175, 10, 16) with integer division.
        QTest::newRow("blend") << opts(Mask, NoColour, false, false, true)
                               << QList<quint32>{Back, blend(red), blend(white), blend(dim), blend(over), blend(0)};
    }

    void compositor()
    {
        QFETCH(BltOptions, options);
        QFETCH(QList<quint32>, pixels);
        QCOMPARE(composite(options), pixels);
    }

    void greyAndBlendArithmetic()
    {
        // The tie cases below round half to even: 1.5 goes to 2 but 4.5 goes to 4.
        QCOMPARE(greyLevel(bgr(255, 255, 255)), 254);
        QCOMPARE(greyLevel(bgr(5, 0, 0)), 2);  // 1.5 -> 2
        QCOMPARE(greyLevel(bgr(15, 0, 0)), 4); // 4.5 -> 4
        // The first argument is weighted twice: (2*255 + 0)/3 = 170, while swapping them gives (0
        // + 255)/3 = 85.
        QCOMPARE(compositePixel(bgr(255, 255, 255), 0, opts(NoColour, NoColour, false, false, true)),
                 bgr(170, 170, 170));
        QCOMPARE(compositePixel(0, bgr(255, 255, 255), opts(NoColour, NoColour, false, false, true)), bgr(85, 85, 85));
    }

    void oddWidthAndClipping()
    {
        // A 15-pixel row (45 bytes in a 24-bit array) composites like any other.
        QImage p15(15, 2, QImage::Format_RGB888);
        p15.fill(rgbOf(bgr(1, 2, 3)));
        // The last pixel of the second row is masked, so destination (15, 2) keeps the background.
        p15.setPixel(14, 1, rgbOf(Mask));
        QImage dest = background(20, 4);
        transBlt(dest, 1, 1, -1, -1, p15, Mask, opts(Mask)); // negative sizes take the picture's
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 4; ++y) {
                const bool inside = x >= 1 && x <= 15 && y >= 1 && y <= 2 && !(x == 15 && y == 2);
                QCOMPARE(at(dest, x, y), inside ? bgr(1, 2, 3) : Back);
            }
        // Partly off the surface: the visible part is drawn, nothing breaks.
        QImage small = background(4, 4);
        // Drawn from (-1, -1), only bitmap row 1 columns 1 and 2 land on the surface, at (0, 0)
        // and (1, 0); x = 2 lies past the 3-pixel width.
        transBlt(small, -1, -1, 3, 2, smallBitmap(), Mask, opts(Mask));
        QCOMPARE(at(small, 0, 0), bgr(200, 100, 85));
        QCOMPARE(at(small, 1, 0), quint32(0));
        QCOMPARE(at(small, 2, 0), Back);
        // Zero size draws nothing.
        QImage untouched = background();
        // Zero width draws nothing, even with NoColour, which would otherwise draw every pixel.
        transBlt(untouched, 0, 0, 0, 5, smallBitmap(), Mask, opts(NoColour));
        QCOMPARE(untouched, background());
    }

    void iconBoxTakesTheMaskColour_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::newRow("grey mask") << Mask;
        QTest::newRow("black mask") << quint32(0);
    }

    void iconBoxTakesTheMaskColour()
    {
        // An icon's transparent area is filled with the mask colour and so left out.
        QFETCH(quint32, mask);
        QImage icon(4, 1, QImage::Format_ARGB32);
        // Transparent icon pixels are expected to be treated as the mask colour and left out.
        icon.fill(Qt::transparent);
        icon.setPixel(1, 0, qRgba(255, 0, 0, 255));
        icon.setPixel(2, 0, qRgba(0, 0, 0, 255));
        QImage dest = background(4, 1);
        transBlt(dest, 0, 0, 4, 1, icon, mask, opts(mask));
        QCOMPARE(at(dest, 0, 0), Back);
        QCOMPARE(at(dest, 1, 0), bgr(255, 0, 0));
        // With a black mask, an opaque black pixel is indistinguishable from the mask and is left
        // out too.
        QCOMPARE(at(dest, 2, 0), mask == 0 ? Back : 0); // black is the mask colour too
        QCOMPARE(at(dest, 3, 0), Back);
    }

    void upStates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("withOver");
        QTest::addColumn<bool>("grey");
        // Box pixel (1, 0) lies at image pixel (4, 2).
        QTest::addColumn<quint32>("redAt11"); // what the red pixel (1, 0) of the box becomes
        QTest::newRow("colour") << 6 << false << false << false << bgr(255, 0, 0);
        QTest::newRow("grey at rest") << 6 << false << false << true << bgr(76, 76, 76);
        // While hovered, a greyscale button shows its picture in colour.
        QTest::newRow("hover in colour") << 6 << true << false << true << bgr(255, 0, 0);
        // When an over picture exists, the hover draws it instead of the normal picture.
        QTest::newRow("hover picture") << 6 << true << true << true << bgr(0, 0, 255);
    }

    void upStates()
    {
        QFETCH(int, type);
        QFETCH(bool, over);
        QFETCH(bool, withOver);
        QFETCH(bool, grey);
        QFETCH(quint32, redAt11);
        PictureContext ctx = context(type);
        ctx.isOver = over;
        ctx.useGreyscale = grey;
        if (withOver) {
            ctx.pictureOver = smallBitmap();
            ctx.pictureOver.setPixel(1, 0, rgbOf(bgr(0, 0, 255)));
        }
        QImage img = background();
        drawPictures(img, ctx, PictureUp);
        QCOMPARE(at(img, 4, 2), redAt11);
        QCOMPARE(at(img, 3, 2), Back); // mask pixel
    }

    void hotTrackHoverLiftsThePicture()
    {
        PictureContext ctx = context(9);
        ctx.isOver = true;
        QImage img = background(10, 8);
        drawPictures(img, ctx, PictureUp);
        // Picture at (-1, -1) over its solid shadow at (+1, +1).
        QCOMPARE(at(img, 2 + 1, 1), bgr(255, 0, 0));
        // The shadow sits at (+1, +1): the black box pixel (2, 1) casts it on (3+2+1, 2+1+1) = (6,
        // 4).
        QCOMPARE(at(img, 4 + 2, 3 + 1), ctx.colours.ShadowColor); // black pixel's shadow, lower right
        QCOMPARE(at(img, 2, 1), Back);                            // mask pixel of the lifted picture
    }

    void disabledStates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QPoint>>("shadowAt");
        QTest::addColumn<QList<QPoint>>("highlightAt");
        // Dim pixels of the box: red (1,0), limit (0,1), black (2,1); white and (200,100,85) are left out.
        const QList<QPoint> dim{{1, 0}, {0, 1}, {2, 1}};
        // Types 6 and 5 draw the dim pixels in the shadow colour in place, with no highlight.
        QTest::newRow("soft raised") << 6 << dim << QList<QPoint>{};
        QTest::newRow("cut corner") << 5 << dim << QList<QPoint>{};
        // Highlight copy one pixel lower right, shadow copy over it.
        QTest::newRow("thin raised") << 7 << dim << QList<QPoint>{{1, 2}, {3, 2}};
    }

    void disabledStates()
    {
        QFETCH(int, type);
        QFETCH(QList<QPoint>, shadowAt);
        QFETCH(QList<QPoint>, highlightAt);
        PictureContext ctx = context(type);
        QImage img = background(10, 8);
        drawPictures(img, ctx, PictureDisabled);
        const QPoint origin = ctx.picRect.topLeft();
        QCOMPARE(where(img, ctx.colours.ShadowColor, origin), QSet<QPoint>(shadowAt.begin(), shadowAt.end()));
        QCOMPARE(where(img, ctx.colours.HighlightColor, origin), QSet<QPoint>(highlightAt.begin(), highlightAt.end()));
    }

    void disabledGlossyIsGreyAndMoved()
    {
        PictureContext ctx = context(3);
        QImage img = background(10, 8);
        drawPictures(img, ctx, PictureDisabled);
        // Disabled glossy draws the grey of red (76) moved to (+1, +1), so box pixel (1, 0) lands
        // on (5, 3) and its own place stays background.
        QCOMPARE(at(img, 3 + 2, 2 + 1), bgr(76, 76, 76));
        QCOMPARE(at(img, 3 + 1, 2), Back);
    }

    void pressedMovesThePicture()
    {
        PictureContext ctx = context(6);
        QImage img = background(10, 8);
        drawPictures(img, ctx, PictureDown);
        // Pressed, type 6 moves the picture to (+1, +1).
        QCOMPARE(at(img, 3 + 2, 2 + 1), bgr(255, 0, 0));
        ctx.buttonType = 5;
        img = background(10, 8);
        drawPictures(img, ctx, PictureDown);
        // Type 5 draws its pressed picture in place.
        QCOMPARE(at(img, 3 + 1, 2), bgr(255, 0, 0));
    }

    void effectSilhouettes_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("lowerRight");
        QTest::addColumn<int>("upperLeft");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("embossed") << 1 << -40 << 40;
        QTest::newRow("engraved") << 2 << 40 << -40;
        QTest::newRow("shadowed") << 3 << -40 << 0;
    }

    void effectSilhouettes()
    {
        QFETCH(int, effect);
        QFETCH(int, lowerRight);
        QFETCH(int, upperLeft);
        PictureContext ctx = context(6);
        ctx.specialEffect = effect;
        QImage pic(1, 1, QImage::Format_RGB32);
        pic.fill(rgbOf(0x0000FF));
        ctx.pictureNormal = pic;
        ctx.picRect = QRect(4, 4, 1, 1);
        QImage img = background(10, 10);
        drawPictures(img, ctx, PictureUp);
        QCOMPARE(at(img, 4, 4), quint32(0x0000FF));
        // Example: embossed puts plainShift(0x404040, -40) = 0x181818 at (5, 5).
        QCOMPARE(at(img, 5, 5), lowerRight ? plainShift(ctx.colours.FaceColor, lowerRight, false) : Back);
        QCOMPARE(at(img, 3, 3), upperLeft ? plainShift(ctx.colours.FaceColor, upperLeft, false) : Back);
    }

    void captionOverPictureBehind()
    {
        PictureContext ctx = context(6);
        int calls = 0;
        ctx.redrawCaption = [&] { ++calls; };
        QImage img = background();
        drawPictures(img, ctx, PictureUp);
        QCOMPARE(calls, 0);
        // Position 4 makes drawPictures call redrawCaption once per drawing, whatever the state;
        // other positions tested never call it.
        ctx.picturePosition = 4;
        for (int s : {PictureUp, PictureDown, PictureDisabled})
            drawPictures(img, ctx, s);
        QCOMPARE(calls, 3);
    }

    void nothingWithoutNormalPicture()
    {
        PictureContext ctx = context(6);
        // An over picture and hover alone draw nothing when the normal picture is null.
        ctx.pictureOver = ctx.pictureNormal;
        ctx.pictureNormal = QImage();
        ctx.isOver = true;
        QImage img = background();
        for (int s : {PictureUp, PictureDown, PictureDisabled})
            drawPictures(img, ctx, s);
        QCOMPARE(img, background());
    }
};

KESTRIX_TEST_MAIN(SkinButtonPicturesTest)
#include "tst_skinbuttonpictures.moc"
