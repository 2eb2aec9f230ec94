/*
 * Checks skinButton's drawn looks pixel by pixel against pictures built independently in this
 * file. shift and custom recompute the palette arithmetic, Expect paints the expected rings,
 * frames and gradient rows, and makeButton hosts a custom-scheme button in a shown window. Each
 * test calls Redraw(state, true) and compares Surface() with the expected image. withFocusDots
 * adds the dotted focus outline to an expected image. changedColours isolates caption pixels by
 * diffing a captioned drawing against a bare one. Several checks read Surface() straight after
 * setEnabled, with no Redraw, so they expect enabling and disabling to redraw the button by
 * themselves.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSet>
#include <climits>
#include <memory>

namespace
{

// The palette arithmetic, written out again so the looks are checked against
// numbers, not against the code that draws them.
quint32 shift(quint32 c, int amount, bool soft, bool blue = false)
{
    // Soft halves the amount with integer division toward zero, so 31 becomes 15 and -64 becomes
    // -32.
    const int a = soft ? amount / 2 : amount;
    quint32 out = 0;
    for (int s : {0, 8, 16}) {
        const int v = int((c >> s) & 0xFF);
        // The blue variant scales only the channel at bits 16 to 23 in proportion to its own
        // value. Example: 0x60 (96) with amount 48 gives 96 + 96*48/192 = 120, while the other two
        // channels just add 48.
        int n = (blue && s == 16) ? v + v * a / 192 : v + a;
        // Clamping follows only the sign of the amount: a positive amount caps at 255, a negative
        // one floors at 0, and a zero amount changes nothing.
        if (a > 0)
            n = qMin(n, 255);
        if (a < 0)
            n = qMax(n, 0);
        out |= quint32(n) << s;
    }
    // Example: shift(0x644D4E, 31, false) adds 31 to 0x4E, 0x4D and 0x64, giving 0x836C6D.
    return out;
}

struct Colours {
    // Each member is a packed three-channel colour in the same layout that shift works on.
    quint32 face, shadow, light, highlight, deep;
};

Colours custom(quint32 face, bool soft)
{
    // Each member is the face shifted by a fixed amount, and soft halves every amount. Example:
    // face 0x644D4E with hard bevel gives a shadow 64 lower per channel, 0x240D0E.
    return {face, shift(face, -64, soft), shift(face, 31, soft), shift(face, 47, soft), shift(face, -192, soft)};
}

// The expected picture, drawn with the plain rules of rectangles and rings.
class Expect
{
public:
    // The image starts filled with the face colour, so any pixel no call paints is expected to
    // show the face.
    Expect(int w, int h, quint32 face) : img(w, h, QImage::Format_RGB32) { img.fill(rgbOf(face)); }
    void px(int x, int y, quint32 c)
    {
        // Out-of-image pixels are dropped, so fills may overrun the edges; gradientPanel relies on
        // this for its last row.
        if (img.rect().contains(x, y))
            img.setPixel(x, y, rgbOf(c));
    }
    void fill(int x, int y, int w, int h, quint32 c)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                px(i, j, c);
    }
    // A one-pixel outline; the four sides overlap at the corners, and the later sides win there.
    void frame(int x, int y, int w, int h, quint32 c)
    {
        fill(x, y, w, 1, c);
        fill(x, y + h - 1, w, 1, c);
        fill(x, y, 1, h, c);
        fill(x + w - 1, y, 1, h, c);
    }
    // Bevel rings at offset 0: left and top in a, right and bottom in b (b wins
    // the top-right and bottom-left corners); the inner ring likewise.
    void rings(quint32 a, quint32 b, quint32 c, quint32 d, bool single)
    {
        // The sides are painted in order, so the right and bottom edges overwrite the corners left
        // by the top and left edges.
        const int W = img.width(), H = img.height();
        fill(0, 0, 1, H, a);
        fill(0, 0, W, 1, a);
        fill(W - 1, 0, 1, H, b);
        fill(0, H - 1, W, 1, b);
        // A single ring ignores c and d, which is why callers pass 0 for them.
        if (single)
            return;
        fill(1, 1, 1, H - 2, c);
        fill(1, 1, W - 2, 1, c);
        fill(W - 2, 1, 1, H - 2, d);
        fill(1, H - 2, W - 2, 1, d);
    }
    QImage img;
};

// The window owns the button through Qt parenting, so destroying the window when Host goes out of
// scope also deletes the button; button is only a borrowed pointer.
struct Host {
    std::unique_ptr<QWidget> window;
    skinButton *button = nullptr;
};

Host makeButton(int type, quint32 face, QSize size, bool soft = false)
{
    Host h;
    h.window = std::make_unique<QWidget>();
    // The window is 20 pixels larger in each dimension so the button, placed at (10, 10), sits
    // fully inside it.
    h.window->resize(size.width() + 20, size.height() + 20);
    h.button = new skinButton(h.window.get());
    skinButton *b = h.button;
    b->setColorScheme(skinButton::SchemeCustom);
    // Back and back-over colours are set to the same face, so hovering cannot change the expected
    // face colour.
    b->setBackColor(face);
    b->setBackOver(face);
    b->setForeColor(0xFFFFFF);
    b->setForeOver(0xFFFFFF);
    b->setSoftBevel(soft);
    // Every look is tested with special effect 2 unless a test overrides it, as summaryOfLooks
    // does.
    b->setSpecialEffect(2);
    b->setShowFocusRect(true);
    // An empty caption keeps text out of the pictures that raisedLooks and gradientPanel compare
    // exactly.
    b->setCaption(QString());
    // The button type is set after all colours, and the geometry after the type.
    b->setButtonType(type);
    b->setGeometry(10, 10, size.width(), size.height());
    h.window->show();
    return h;
}

void giveFocus(skinButton *b, bool on)
{
    // The event is sent straight to the button, so it sees FocusIn or FocusOut without real focus
    // changing in the window.
    QFocusEvent ev(on ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(b, &ev);
}

// Amounts of the gradient rows 1 to H, as numbers: 58 steps over 24 and 37 rows
// (the panel), 25 steps over 20 rows (the glossy look). Rows 6 and 18 of the
// 24-row panel are exact ties in single precision (14.5, 43.5) and go to the even neighbour.
const QList<int> Panel24{-2,  -5,  -7,  -10, -12, -14, -17, -19, -22, -24, -27, -29,
                         -31, -34, -36, -39, -41, -44, -46, -48, -51, -53, -56, -58};
// The amounts fall from -2 to -58 across the rows, and each row's share grows with its row number.
const QList<int> Panel37{-2,  -3,  -5,  -6,  -8,  -9,  -11, -13, -14, -16, -17, -19, -20, -22, -24, -25, -27, -28, -30,
                         -31, -33, -34, -36, -38, -39, -41, -42, -44, -45, -47, -49, -50, -52, -53, -55, -56, -58};
const QList<int> Gloss20{-1, -2, -4, -5, -6, -8, -9, -10, -11, -12, -14, -15, -16, -18, -19, -20, -21, -22, -24, -25};

// The dotted focus rectangle: every other pixel of the outline inverted.
QImage withFocusDots(QImage img, QRect r)
{
    // Only pixels where x + y is even are inverted, so the dots alternate along the outline. XOR
    // with 0x00FFFFFF flips the colour channels and keeps the alpha byte.
    auto inv = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            img.setPixel(x, y, img.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        inv(x, r.top());
        inv(x, r.bottom());
    }
    // The side loops skip the top and bottom rows, so corner pixels are inverted once and not
    // twice.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        inv(r.left(), y);
        inv(r.right(), y);
    }
    return img;
}

// Colours of the pixels where b differs from a.
QSet<QRgb> changedColours(const QImage &a, const QImage &b, int *minX = nullptr)
{
    // Both images are assumed to be the same size, since only a's dimensions drive the loops.
    QSet<QRgb> out;
    // When no pixel differs, *minX receives INT_MAX.
    int left = INT_MAX;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                // Only the changed image's colour is kept, so the set holds what was drawn, not
                // what was covered.
                out.insert(b.pixel(x, y));
                left = qMin(left, x);
            }
    if (minX)
        *minX = left;
    return out;
}

QSet<QRgb> rgbSet(std::initializer_list<quint32> colours)
{
    QSet<QRgb> s;
    for (quint32 c : colours)
        s.insert(rgbOf(c));
    return s;
}

} // namespace

class SkinButtonLooksTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a button type, a face colour and a button size.
    void raisedLooks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("face");
        QTest::addColumn<QSize>("size");
        // Faces the program's windows give their buttons.
        QTest::newRow("6 icon near-black") << 6 << quint32(0x1A1A1A) << QSize(22, 21);
        QTest::newRow("6 icon bar") << 6 << quint32(0x644D4E) << QSize(32, 32);
        QTest::newRow("6 list tools") << 6 << quint32(0x4A3933) << QSize(24, 24);
        QTest::newRow("6 mini tab") << 6 << quint32(0xA37774) << QSize(60, 20);
        QTest::newRow("7 text") << 7 << quint32(0x644D4E) << QSize(90, 23);
        QTest::newRow("7 text dark") << 7 << quint32(0x4A3933) << QSize(90, 23);
    }

    void raisedLooks()
    {
        QFETCH(int, type);
        QFETCH(quint32, face);
        QFETCH(QSize, size);
        // The same palette rule is applied to the face here as inside the button, but recomputed
        // by custom.
        Host h = makeButton(type, face, size);
        skinButton *b = h.button;
        const Colours c = custom(face, false);
        const int W = size.width(), H = size.height();

        Expect up(W, H, face), down(W, H, face), off(W, H, face);
        if (type == 6) {
            // Type 6 draws two rings whose light side is the light colour shifted up by a further
            // 8.
            const quint32 l8 = shift(c.light, 8, false);
            up.rings(l8, c.shadow, l8, c.shadow, false);
            down.rings(c.shadow, l8, c.shadow, l8, false);
            // The disabled look is expected to match the up look exactly, with no greying of the
            // rings.
            off.rings(l8, c.shadow, l8, c.shadow, false);
        } else {
            // Type 7 draws a single ring that uses highlight, not light.
            up.rings(c.highlight, c.shadow, 0, 0, true);
            // Pressing swaps the two colours of each ring, so the shadow moves to the top and
            // left.
            down.rings(c.shadow, c.highlight, 0, 0, true);
            off.rings(c.highlight, c.shadow, 0, 0, true);
        }

        b->Redraw(skinButton::StateUp, true);
        QCOMPARE(b->Surface(), up.img);
        b->Redraw(skinButton::StateDown, true);
        QCOMPARE(b->Surface(), down.img);
        // LastState reports the state of the most recent Redraw.
        QCOMPARE(b->LastState(), int(skinButton::StateDown));
        b->setEnabled(false);
        // No Redraw follows setEnabled(false): disabling alone is expected to repaint the surface.
        QCOMPARE(b->Surface(), off.img);

        // Focus: the dotted rectangle inside the rings, up and pressed, never disabled.
        b->setEnabled(true);
        giveFocus(b, true);
        // The dots sit inside the rings: 4 pixels in for the double-ringed type 6 and 3 for type
        // 7. Example: a 22x21 button gets dots over the 14x13 rectangle from (4, 4).
        const int inset = type == 6 ? 4 : 3;
        const QRect dots(inset, inset, W - 2 * inset, H - 2 * inset);
        b->Redraw(skinButton::StateUp, true);
        QCOMPARE(b->Surface(), withFocusDots(up.img, dots));
        b->Redraw(skinButton::StateDown, true);
        QCOMPARE(b->Surface(), withFocusDots(down.img, dots));
        b->setEnabled(false);
        // A disabled button hides the dots even while it keeps focus.
        QCOMPARE(b->Surface(), off.img);
        b->setEnabled(true);
        b->setShowFocusRect(false);
        b->Redraw(skinButton::StateUp, true);
        // With the focus rectangle switched off, the focused button draws exactly like an
        // unfocused one.
        QCOMPARE(b->Surface(), up.img);
    }

    void gradientPanel_data()
    {
        QTest::addColumn<quint32>("face");
        QTest::addColumn<bool>("soft");
        // The height of the button equals the length of this list.
        QTest::addColumn<QList<int>>("amounts"); // one per row: the height
        QTest::newRow("control panel, soft") << quint32(0xD8E9EC) << true << Panel24;
        QTest::newRow("hard bevel") << quint32(0xD8E9EC) << false << Panel24;
        QTest::newRow("taller") << quint32(0xC0C0C0) << true << Panel37;
    }

    void gradientPanel()
    {
        QFETCH(quint32, face);
        QFETCH(bool, soft);
        QFETCH(QList<int>, amounts);
        // Each amount shades one row, so the button is exactly as tall as the list is long.
        const int W = 120, H = int(amounts.size());
        Host h = makeButton(14, face, QSize(W, H), soft);
        skinButton *b = h.button;
        // Soft feeds into the palette here and into every extra shift below, halving each amount.
        const Colours c = custom(face, soft);

        Expect up(W, H, face);
        for (int y = 1; y <= H; ++y)
            up.fill(0, y, W, 1, shift(c.highlight, amounts[y - 1], soft));
        // The panel parts are painted after the gradient so they cover its outer rows and columns.
        // Order: outer frame in darkened shadow, inner frame in slightly darkened face, then a
        // highlight band two rows tall along the top and two columns wide down the left.
        auto panel = [&](Expect &e) {
            e.frame(0, 0, W, H, shift(c.shadow, -50, soft));
            e.frame(1, 1, W - 2, H - 2, shift(face, -9, soft));
            e.fill(2, 2, W - 4, 2, c.highlight);
            e.fill(2, 4, 2, H - 6, c.highlight);
        };
        panel(up);
        // The disabled panel is expected to be identical to the up panel.
        Expect off = up;
        Expect down(W, H, face);
        // The pressed panel is flat: a darkened face fill from (1, 1), since the fill overruns the
        // image and is clipped.
        down.fill(1, 1, W, H, shift(face, -9, soft));
        down.frame(0, 0, W, H, shift(c.shadow, -48, soft));
        // Pressed, the highlight moves to one line at the bottom and one at the right, inside the
        // outer frame.
        down.fill(2, H - 2, W - 4, 1, c.highlight);
        down.fill(W - 2, 2, 1, H - 3, c.highlight);

        b->Redraw(skinButton::StateUp, true);
        QCOMPARE(b->Surface(), up.img);
        b->Redraw(skinButton::StateDown, true);
        QCOMPARE(b->Surface(), down.img);
        b->setEnabled(false);
        QCOMPARE(b->Surface(), off.img);

        b->setEnabled(true);
        giveFocus(b, true);
        // The dots are not centred: they start 6 pixels in and stop 4 from the right and bottom.
        // Example: W = 120 puts them on x from 6 to 115.
        const QRect dots(6, 6, W - 10, H - 10);
        b->Redraw(skinButton::StateUp, true);
        QCOMPARE(b->Surface(), withFocusDots(up.img, dots));
    }

    void summaryOfLooks_data()
    {
        QTest::addColumn<int>("type");
        // The names below are mapped to expected colour sets by the lambda expected in
        // summaryOfLooks.
        QTest::addColumn<QString>("pressed");  // caption colours when pressed
        QTest::addColumn<QString>("disabled"); // caption colours when disabled
        QTest::addColumn<bool>("dots");        // dotted focus rectangle up and pressed
        QTest::newRow("1 BoxedBevel") << 1 << "over"
                                      << "emboss" << true;
        QTest::newRow("2 Standard3D") << 2 << "over"
                                      << "emboss" << false;
        QTest::newRow("3 GlossyRounded") << 3 << "over"
                                         << "tint" << false;
        QTest::newRow("4 RoundedPlate") << 4 << "light"
                                        << "emboss" << false;
        QTest::newRow("5 CutCorner") << 5 << "direct"
                                     << "grey" << false;
        QTest::newRow("6 SoftRaised") << 6 << "over"
                                      << "grey" << true;
        QTest::newRow("7 ThinRaised") << 7 << "over"
                                      << "emboss" << true;
        QTest::newRow("8 HoverThin") << 8 << "over"
                                     << "emboss" << true;
        QTest::newRow("9 HotTrack") << 9 << "over"
                                    << "grey" << true;
        QTest::newRow("10 Blank") << 10 << "none"
                                  << "none" << false;
        QTest::newRow("11 Transparent") << 11 << "over"
                                        << "emboss" << true;
        QTest::newRow("12 Hover3D") << 12 << "over"
                                    << "emboss" << true;
        QTest::newRow("13 Oval") << 13 << "over"
                                 << "emboss" << false;
        QTest::newRow("14 GradientPanel") << 14 << "sunken"
                                          << "engrave" << true;
    }

    // For every type, checks which colours the caption uses in the up, pressed and disabled
    // states, how far the pressed caption moves, and whether the focus dots appear.
    void summaryOfLooks()
    {
        QFETCH(int, type);
        QFETCH(QString, pressed);
        QFETCH(QString, disabled);
        QFETCH(bool, dots);

        const quint32 face = 0x808080;
        Host h = makeButton(type, face, QSize(90, 26));
        skinButton *b = h.button;
        // Effect 0 and distinct blue and green text colours make the caption colours of each state
        // distinguishable.
        b->setSpecialEffect(0);
        b->setForeColor(0x0000FF);
        b->setForeOver(0x00FF00);
        b->setFont(crispFont(12));
        // The palette is read once, after the face and colours are set, and every expected colour
        // comes from it.
        const ButtonPalette pal = b->Palette();
        const quint32 text = pal.TextColor, over = pal.TextOverColor;

        // Each shot sets caption, enabled state and focus before the redraw, so no earlier shot's
        // state leaks into the picture.
        auto shot = [&](const QString &caption, bool enabled, int state, bool focus) {
            b->setCaption(caption);
            b->setEnabled(enabled);
            giveFocus(b, focus);
            b->Redraw(state, true);
            return b->Surface();
        };
        auto captionColours = [&](bool enabled, int state, int *minX = nullptr) {
            const QImage bare = shot(QString(), enabled, state, false);
            // The two-letter caption covers both wide letters; diffing it against the bare drawing
            // leaves only the pixels the text changed.
            const QImage with = shot(QStringLiteral("MW"), enabled, state, false);
            return changedColours(bare, with, minX);
        };
        auto expected = [&](const QString &name) {
            if (name == "none")
                return QSet<QRgb>();
            if (name == "over" || name == "direct")
                return rgbSet({over});
            if (name == "light")
                return rgbSet({pal.LightColor});
            if (name == "sunken")
                return rgbSet({shift(pal.ShadowColor, -50, false), pal.HighlightColor});
            if (name == "emboss")
                return rgbSet({pal.HighlightColor, pal.ShadowColor});
            if (name == "grey")
                return rgbSet({pal.ShadowColor});
            if (name == "tint")
                return rgbSet({shift(pal.TintFaceColor, -104, false, true)});
            return rgbSet({pal.HighlightColor, pal.FaceColor}); // engraved
        };

        int upLeft = 0, downLeft = 0;
        // Type 10 draws no caption at all; every other type draws it at rest in the plain text
        // colour.
        QCOMPARE(captionColours(true, skinButton::StateUp, &upLeft), type == 10 ? QSet<QRgb>() : rgbSet({text}));
        QCOMPARE(captionColours(true, skinButton::StateDown, &downLeft), expected(pressed));
        // The leftmost changed pixel shows the caption's offset: it moves one pixel right when
        // pressed, except for the direct and sunken looks.
        if (type != 10)
            QCOMPARE(downLeft - upLeft, pressed == "direct" || pressed == "sunken" ? 0 : 1);
        QCOMPARE(captionColours(false, skinButton::StateUp), expected(disabled));

        const SkinRect fr = b->FocusRect();
        const QRect focusRect(fr.left, fr.top, fr.width(), fr.height());
        // The dots column decides whether focus must add exactly the dotted outline at FocusRect,
        // up and pressed alike.
        for (int state : {int(skinButton::StateUp), int(skinButton::StateDown)}) {
            const QImage plain = shot(QString(), true, state, false);
            const QImage focused = shot(QString(), true, state, true);
            QCOMPARE(focused == withFocusDots(plain, focusRect), dots);
        }
        // Disabled, focus must make no difference to the drawing.
        QCOMPARE(shot(QString(), false, skinButton::StateUp, true), shot(QString(), false, skinButton::StateUp, false));

        if (type == 2) { // only the default button shows it
            b->setDisplayAsDefault(true);
            const QImage plain = shot(QString(), true, skinButton::StateUp, false);
            QCOMPARE(shot(QString(), true, skinButton::StateUp, true), withFocusDots(plain, focusRect));
        }
    }

    // A hover draws with the back-over colour but leaves the stored back colour and the palette
    // unchanged.
    void hoverTakesBackOverForOneDrawing()
    {
        Host h = makeButton(6, 0x644D4E, QSize(60, 24));
        skinButton *b = h.button;
        b->setBackOver(0x9FFFA5);
        const ButtonPalette rest = b->Palette();
        const QPoint global = b->mapToGlobal(QPoint(30, 12));
        // The cursor is moved as well as the event sent, so the button's hover state agrees with
        // the real pointer position.
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 12), QPointF(global), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(b, &move);
        QVERIFY(b->IsOver());
        QCOMPARE(b->Surface().pixel(30, 12), rgbOf(0x9FFFA5));
        // Pixel (0, 5) lies on the outer left ring of type 6, so it shows the over colour lifted
        // to light (+31) and then by 8 more.
        QCOMPARE(b->Surface().pixel(0, 5), rgbOf(shift(shift(0x9FFFA5, 31, false), 8, false)));
        QCOMPARE(b->BackColor(), quint32(0x644D4E));
        QVERIFY(b->Palette() == rest);
    }

    void plateRestoresItsTint()
    {
        // A tint made blue-weighted while the look was glossy stays as it was.
        Host h = makeButton(3, 0x604020, QSize(60, 24));
        skinButton *b = h.button;
        // Refresh makes the glossy type 3 compute its tint.
        b->Refresh();
        const quint32 tint = b->Palette().TintFaceColor;
        // Example: 0x604020 gives 0x20+48 = 0x50, 0x40+48 = 0x70 and the blue-weighted 96+24 = 120
        // = 0x78, so the tint is 0x787050.
        QCOMPARE(tint, shift(0x604020, 48, false, true));
        b->setButtonType(4);
        b->Redraw(skinButton::StateDown, true);
        QCOMPARE(b->Palette().TintFaceColor, tint);
    }

    void nothingDrawnWhileHidden()
    {
        Host h = makeButton(6, 0x644D4E, QSize(40, 20));
        skinButton *b = h.button;
        b->Redraw(skinButton::StateUp, true);
        const QImage before = b->Surface();
        // After DisableRefresh, a Redraw changes neither LastState nor the surface.
        b->DisableRefresh();
        b->Redraw(skinButton::StateDown, true);
        QCOMPARE(b->LastState(), int(skinButton::StateUp));
        QCOMPARE(b->Surface(), before);
    }

    // The rows of both gradients show their amounts, ties in single precision going to
    // the even neighbour: where no frame or band covers them, a row's pixel is its colour.
    void gradientRowsShowTheirAmounts()
    {
        Host panel = makeButton(14, 0x808080, QSize(120, 24), false);
        panel.button->Redraw(skinButton::StateUp, true);
        const quint32 highlight = shift(0x808080, 47, false);
        // Rows 0 to 3 are covered by the two frames and the highlight band, and rows 22 and 23 by
        // the frames, so only rows 4 to 21 show the gradient alone.
        for (int y = 4; y <= 21; ++y)
            QCOMPARE(panel.button->Surface().pixel(60, y), rgbOf(shift(highlight, Panel24[y - 1], false)));

        // The glossy look: blue-weighted, rows 3 to 16 lie inside its endings.
        Host gloss = makeButton(3, 0x604020, QSize(80, 20));
        gloss.button->Redraw(skinButton::StateUp, true);
        const quint32 tint = gloss.button->Palette().TintFaceColor;
        QCOMPARE(tint, shift(0x604020, 48, false, true));
        for (int y = 3; y <= 16; ++y)
            QCOMPARE(gloss.button->Surface().pixel(40, y), rgbOf(shift(tint, Gloss20[y - 1], false, true)));
    }

    void gradientPanelAsDefaultIsBold()
    {
        Host h = makeButton(14, 0xD8E9EC, QSize(120, 24), true);
        skinButton *b = h.button;
        QFont f = b->font();
        // Antialiasing is switched off so the bold and plain captions compare as exact pixels.
        f.setStyleStrategy(QFont::NoAntialias);
        f.setBold(false);
        b->setFont(f);
        b->setCaption(QStringLiteral("Settings"));
        b->Redraw(skinButton::StateUp, true);
        const QImage plain = b->Surface();
        b->setDisplayAsDefault(true);
        b->Redraw(skinButton::StateUp, true);
        const QImage bold = b->Surface();
        // Displaying as default thickens the caption in the drawing, yet FontBold stays false and
        // the button stays shown.
        QVERIFY(plain != bold);
        QCOMPARE(b->FontBold(), false);
        QVERIFY(b->IsShown());
        // The bold caption equals what a bold font draws.
        b->setDisplayAsDefault(false);
        // A real bold font with default display off must give the same picture as the default
        // look.
        b->setFontBold(true);
        b->Redraw(skinButton::StateUp, true);
        QCOMPARE(b->Surface(), bold);
    }
};

KESTRIX_TEST_MAIN(SkinButtonLooksTest)
#include "tst_skinbuttonlooks.moc"
