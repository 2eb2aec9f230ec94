/*
 * Exercises the widget-free helpers of skinButtonText: calcTextRects, calcPicPos, calcPicSize,
 * measureCaption and drawCaption. The layout tests pass calcTextRects a MeasureFn from fixedSize,
 * so the caption extent is fixed and the box it was offered can be checked. The drawing tests
 * compare drawCaption's output against an image built by calling drawText once per expected
 * stroke. plainShift is supplied as ctx.shift, so the expected effect colours can be computed
 * here.
 */
#include "TestSupport.h"

#include "controls/skinButtonText.h"

using namespace skinButtonText;

namespace
{

// Plain shift (no soft bevel), enough to tell the effect colours apart.
quint32 plainShift(quint32 c, int amount, bool blue)
{
    // Pulls the byte at bit s, shifts it, clamps it to 0..255 and puts it back. Weighted example:
    // v = 0x70 = 112 with amount -104 gives 112 + (-11648 / 192) = 112 - 60 = 52, because the
    // division truncates. Only the byte at bit 16 is weighted, and only when blue is true.
    auto ch = [&](int s, bool weighted) {
        int v = int((c >> s) & 0xFF);
        v = weighted ? v + v * amount / 192 : v + amount;
        return quint32(qBound(0, v, 255)) << s;
    };
    return ch(0, false) | ch(8, false) | ch(16, blue);
}

// Fixed caption extent, and the box it was measured in.
MeasureFn fixedSize(QSize size, QRect *seen = nullptr)
{
    // Every measure call overwrites *seen, so after calcTextRects it holds the last box offered.
    return [size, seen](const QRect &box) {
        if (seen)
            *seen = box;
        return size;
    };
}

// Returns the bounding box of pixels exactly equal to the colour, or an empty QRect if none match.
QRect boundsOf(const QImage &img, quint32 bgr)
{
    QRect r;
    const QRgb want = toQColor(bgr).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == want)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Each palette role gets its own colour, so the colour of a pixel tells which role drew it.
ButtonPalette testColours()
{
    ButtonPalette c;
    c.FaceColor = 0x404040;
    c.LightColor = 0x5F5F5F;
    c.HighlightColor = 0x6F6F6F;
    c.ShadowColor = 0x000000 + 0x101010;
    c.TextColor = 0x0000FF;
    c.TextOverColor = 0x00FF00;
    c.TintFaceColor = 0x707070;
    c.HotFillColor = 0x208020;
    return c;
}

} // namespace

class SkinButtonTextTest : public QObject
{
    Q_OBJECT

private slots:
    // The expected origin (30, 9) matches 1 + (size - extent - 1) / 2 on each axis: 1 + 59 / 2 and
    // 1 + 16 / 2. The wide-caption test below spells out the same arithmetic.
    void captionOnlyIsCentred()
    {
        QRect box;
        const TextLayout l = calcTextRects(QSize(100, 30), QSize(0, 0), PicLeft, fixedSize(QSize(40, 13), &box));
        QCOMPARE(box, QRect(QPoint(1, 1), QPoint(97, 27))); // (1,1)-(98,28), right and bottom outside
        QCOMPARE(l.textRect, QRect(30, 9, 40, 13));
        QCOMPARE(l.pressedTextRect, QRect(31, 10, 40, 13));
        QCOMPARE(l.captionWidth, 40);
        QCOMPARE(l.captionHeight, 13);
    }

    // Positions 0 to 4 are left, right, top, bottom and behind. For left, the measure box starts
    // at 17, just past the 16-pixel picture, and is 81 wide instead of 97. The picture row 7 is
    // (30 - 16) / 2.
    void pictureAndCaption_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("measureLeft");
        QTest::addColumn<int>("measureWidth");
        QTest::addColumn<QRect>("textRect");
        QTest::addColumn<QPoint>("picture");

        QTest::newRow("left") << 0 << QSize(100, 30) << "Caption" << 17 << 81 << QRect(38, 9, 40, 13) << QPoint(18, 7);
        QTest::newRow("right") << 1 << QSize(100, 30) << "Caption" << 1 << 81 << QRect(20, 9, 40, 13) << QPoint(64, 7);
        QTest::newRow("top") << 2 << QSize(100, 40) << "Caption" << 1 << 97 << QRect(30, 22, 40, 13) << QPoint(42, 4);
        QTest::newRow("bottom") << 3 << QSize(100, 40) << "Caption" << 1 << 97 << QRect(30, 4, 40, 13)
                                << QPoint(42, 19);
        QTest::newRow("behind") << 4 << QSize(100, 30) << "Caption" << 1 << 97 << QRect(30, 9, 40, 13) << QPoint(42, 7);
        // Unknown positions are the default left placement, every time.
        QTest::newRow("five acts as left")
            << 5 << QSize(100, 30) << "Caption" << 17 << 81 << QRect(38, 9, 40, 13) << QPoint(18, 7);
        QTest::newRow("negative acts as left")
            << -1 << QSize(100, 30) << "Caption" << 17 << 81 << QRect(38, 9, 40, 13) << QPoint(18, 7);
        // The blank and empty rows put the picture at x 42 = (100 - 16) / 2, while a tab keeps it
        // at the left position of 18.
        QTest::newRow("blank caption centres the picture")
            << 0 << QSize(100, 30) << "   " << 17 << 81 << QRect(38, 9, 40, 13) << QPoint(42, 7);
        QTest::newRow("tab caption is no blank")
            << 0 << QSize(100, 30) << "\t" << 17 << 81 << QRect(38, 9, 40, 13) << QPoint(18, 7);
        QTest::newRow("empty caption centres the picture")
            << 2 << QSize(100, 30) << "" << 1 << 97 << QRect(30, 17, 40, 13) << QPoint(42, 7);
    }

    void pictureAndCaption()
    {
        QFETCH(int, position);
        QFETCH(QSize, client);
        QFETCH(QString, caption);
        QFETCH(int, measureLeft);
        QFETCH(int, measureWidth);
        QFETCH(QRect, textRect);
        QFETCH(QPoint, picture);

        // Each round gets a fresh box and must produce the same results, so the layout depends
        // only on its inputs.
        for (int round = 0; round < 3; ++round) { // recalculating never moves anything
            QRect box;
            const TextLayout l = calcTextRects(client, QSize(16, 16), position, fixedSize(QSize(40, 13), &box));
            QCOMPARE(box.left(), measureLeft);
            QCOMPARE(box.width(), measureWidth);
            QCOMPARE(l.textRect, textRect);
            QCOMPARE(l.pressedTextRect, textRect.translated(1, 1));
            // An empty previous rect with the picture flag set; the result depends on the caption,
            // the position and the text rect just computed.
            const QRect pic = calcPicPos(QRect(), client, QSize(16, 16), true, caption, position, l.textRect);
            QCOMPARE(pic, QRect(picture, QSize(16, 16)));
        }
    }

    void wideCaptionGoesNegative()
    {
        const TextLayout l = calcTextRects(QSize(100, 30), QSize(0, 0), PicLeft, fixedSize(QSize(120, 13)));
        // (100 - 121) / 2 truncates toward zero to -10.
        QCOMPARE(l.textRect, QRect(-9, 9, 120, 13));
    }

    void pictureSizeAndAbsentPicture()
    {
        QCOMPARE(calcPicSize(QImage()), QSize(0, 0));
        QCOMPARE(calcPicSize(QImage(24, 16, QImage::Format_ARGB32)), QSize(24, 16));
        const QRect previous(5, 6, 7, 8);
        // When the picture flag is false, the previous rect comes back unchanged, whatever the
        // caption and position.
        QCOMPARE(calcPicPos(previous, QSize(100, 30), QSize(0, 0), false, "x", 0, QRect(30, 9, 40, 13)), previous);
    }

    void realMeasureWrapsBetweenWords()
    {
        const QFont font = crispFont(11);
        const QSize one = measureCaption(font, QStringLiteral("&Save"), QRect(1, 1, 200, 20));
        const QSize plain = measureCaption(font, QStringLiteral("Save"), QRect(1, 1, 200, 20));
        QCOMPARE(one, plain); // the access-key mark takes no room
        const QSize two = measureCaption(font, QStringLiteral("Save all"), QRect(1, 1, one.width() + 2, 20));
        // A box only two pixels wider than "Save" forces "Save all" onto at least two lines; the
        // minus one allows for line-height rounding.
        QVERIFY(two.height() >= 2 * one.height() - 1);
        QCOMPARE(measureCaption(font, QString(), QRect(1, 1, 50, 20)), QSize(0, 0));
    }

    // State rows run 0 to 7. 0xFFFFFFFF marks "no stroke" because no colour in testColours can
    // equal it. Pressed on type 4 uses LightColor where type 6 uses TextOverColor.
    void captionStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("buttonType");
        QTest::addColumn<quint32>("atText");    // colour drawn at TextRect, 0xFFFFFFFF none
        QTest::addColumn<quint32>("atPressed"); // colour drawn at PressedTextRect, 0xFFFFFFFF none
        const quint32 none = 0xFFFFFFFF;
        const ButtonPalette c = testColours();
        QTest::newRow("normal") << 0 << 6 << c.TextColor << none;
        QTest::newRow("hover") << 1 << 6 << c.TextOverColor << none;
        QTest::newRow("pressed") << 2 << 6 << none << c.TextOverColor;
        QTest::newRow("pressed plate") << 2 << 4 << none << c.LightColor;
        QTest::newRow("embossed") << 3 << 6 << c.ShadowColor << c.HighlightColor;
        QTest::newRow("greyed") << 4 << 6 << c.ShadowColor << none;
        QTest::newRow("tinted") << 5 << 6 << plainShift(c.TintFaceColor, -104, true) << none;
        QTest::newRow("engraved") << 6 << 6 << c.FaceColor << c.HighlightColor;
        QTest::newRow("sunken") << 7 << 6 << c.HighlightColor << plainShift(c.ShadowColor, -50, false);
    }

    void captionStates()
    {
        QFETCH(int, state);
        QFETCH(int, buttonType);
        QFETCH(quint32, atText);
        QFETCH(quint32, atPressed);

        // specialEffect is left at its default, and the expected image draws no effect copies, so
        // the default must add none.
        CaptionContext ctx;
        ctx.caption = QStringLiteral("MMMM");
        ctx.font = crispFont(11);
        ctx.colours = testColours();
        ctx.buttonType = buttonType;
        ctx.shift = plainShift;
        // The measure lambda reads ctx.font and ctx.caption by reference, so both must be set
        // before this call.
        ctx.layout = calcTextRects(QSize(80, 24), QSize(), 0,
                                   [&](const QRect &box) { return measureCaption(ctx.font, ctx.caption, box); });

        QImage got(80, 24, QImage::Format_RGB32);
        got.fill(Qt::white);
        drawCaption(got, ctx, state);

        // The same strokes drawn one by one: the state picks colours, places and order.
        QImage want(80, 24, QImage::Format_RGB32);
        want.fill(Qt::white);
        // The pressed-rect stroke goes first, so where the two copies overlap, the textRect colour
        // wins, as it must in drawCaption.
        if (atPressed != 0xFFFFFFFF)
            drawText(want, ctx.font, ctx.caption, ctx.layout.pressedTextRect, atPressed);
        if (atText != 0xFFFFFFFF)
            drawText(want, ctx.font, ctx.caption, ctx.layout.textRect, atText);
        QCOMPARE(got, want);

        // The textRect stroke must stay within its rect grown by one pixel on each side.
        if (atText != 0xFFFFFFFF)
            QVERIFY(ctx.layout.textRect.adjusted(-1, -1, 1, 1).contains(boundsOf(got, atText)));
    }

    void effects_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("buttonType");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("over");
        QTest::addColumn<int>("lowerRight"); // shift of the copy at (+1, +1)
        QTest::addColumn<int>("upperLeft");  // shift of the copy at (-1, -1); 0 none
        QTest::addColumn<QString>("base");
        // lowerRight and upperLeft are plainShift amounts. Type 14 takes its base colour from
        // TintFaceColor. Type 9 while hovered takes HotFillColor under scheme 1 but FaceColor
        // under scheme 2.
        QTest::newRow("embossed") << 1 << 6 << 2 << false << -40 << 40 << "face";
        QTest::newRow("engraved") << 2 << 7 << 2 << false << 40 << -40 << "face";
        QTest::newRow("shadowed") << 3 << 6 << 2 << false << -40 << 0 << "face";
        QTest::newRow("panel uses tint") << 2 << 14 << 2 << false << 40 << -40 << "tint";
        QTest::newRow("hot track system scheme") << 3 << 9 << 1 << true << -40 << 0 << "hot";
        QTest::newRow("hot track custom scheme") << 3 << 9 << 2 << true << -40 << 0 << "face";
    }

    void effects()
    {
        QFETCH(int, effect);
        QFETCH(int, buttonType);
        QFETCH(int, scheme);
        QFETCH(bool, over);
        QFETCH(int, lowerRight);
        QFETCH(int, upperLeft);
        QFETCH(QString, base);

        CaptionContext ctx;
        ctx.caption = QStringLiteral("Ok");
        ctx.font = crispFont(11);
        ctx.colours = testColours();
        ctx.buttonType = buttonType;
        ctx.colorScheme = scheme;
        ctx.isOver = over;
        ctx.specialEffect = effect;
        ctx.shift = plainShift;
        ctx.layout = calcTextRects(QSize(60, 24), QSize(), 0,
                                   [&](const QRect &box) { return measureCaption(ctx.font, ctx.caption, box); });
        const quint32 b = base == "tint"  ? ctx.colours.TintFaceColor
                          : base == "hot" ? ctx.colours.HotFillColor
                                          : ctx.colours.FaceColor;

        QImage got(60, 24, QImage::Format_RGB32);
        got.fill(Qt::white);
        drawCaption(got, ctx, over ? CaptionHover : CaptionNormal);

        QImage want(60, 24, QImage::Format_RGB32);
        want.fill(Qt::white);
        const QRect r = ctx.layout.textRect;
        // Drawn in order lower-right copy, upper-left copy, then caption, so the caption's own
        // colour lies on top.
        drawText(want, ctx.font, ctx.caption, r.translated(1, 1), plainShift(b, lowerRight, false));
        if (upperLeft)
            drawText(want, ctx.font, ctx.caption, r.translated(-1, -1), plainShift(b, upperLeft, false));
        drawText(want, ctx.font, ctx.caption, r, over ? ctx.colours.TextOverColor : ctx.colours.TextColor);
        QCOMPARE(got, want);
    }

    // A pressed caption must appear only at textRect moved by (1, 1), never at textRect itself.
    void pressedCaptionNeverAtTextRect()
    {
        CaptionContext ctx;
        ctx.caption = QStringLiteral("Go");
        ctx.font = crispFont(11);
        ctx.colours = testColours();
        ctx.layout = calcTextRects(QSize(60, 24), QSize(), 0,
                                   [&](const QRect &box) { return measureCaption(ctx.font, ctx.caption, box); });
        QImage got(60, 24, QImage::Format_RGB32);
        got.fill(Qt::white);
        drawCaption(got, ctx, CaptionPressed);
        const QRect drawn = boundsOf(got, ctx.colours.TextOverColor);
        QVERIFY(!drawn.isEmpty());
        QImage atText(60, 24, QImage::Format_RGB32);
        atText.fill(Qt::white);
        drawText(atText, ctx.font, ctx.caption, ctx.layout.textRect, ctx.colours.TextOverColor);
        // Equal bounds after a one-pixel translation show that the whole stroke moved, not just
        // part of it.
        QCOMPARE(drawn, boundsOf(atText, ctx.colours.TextOverColor).translated(1, 1));
    }
};

KESTRIX_TEST_MAIN(SkinButtonTextTest)
#include "tst_skinbuttontext.moc"
