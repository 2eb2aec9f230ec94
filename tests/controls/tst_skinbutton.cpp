/*
 * Tests skinButton with Qt Test: how its palette is derived from colour properties and schemes,
 * its colour helpers, its drawing primitives on the off-screen Surface, the window shape of each
 * button type, access keys, the order of mouse and key events, hover and focus marking, property
 * notifications and PropertyBag persistence. Colours are plain integers with red in the low byte:
 * the host palette colour (0x33, 0x39, 0x4A) comes back as 0x4A3933. The helpers EventLog, Host,
 * pixelMap, withDots and onScreen are shared by the tests. Any test that sends real input or grabs
 * pixels first shows a window and waits for it to be exposed or active.
 */
#include "TestSupport.h"

#include "controls/PropertyBag.h"
#include "controls/WindowDesign.h"
#include "controls/skinButton.h"
#include "controls/skinButtonText.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QTimer>

namespace
{

// Records the nine events in the order they come, with their main arguments.
struct EventLog {
    // Entries are appended in emission order, and tests compare the whole list, so an extra or a
    // reordered signal fails them.
    QStringList log;
    // The button is the context object of every connection, so each lambda is disconnected once
    // the button is destroyed.
    explicit EventLog(skinButton *b)
    {
        QObject::connect(b, &skinButton::Click, b, [this] { log << "Click"; });
        // Arguments arrive by reference, so a later handler can change them; the first is the
        // button code, which the tests show as 1 for left, 2 for right and 4 for middle.
        QObject::connect(b, &skinButton::MouseDown, b, [this](int &bt, int &, float &x, float &y) {
            log << QString("MouseDown %1 %2,%3").arg(bt).arg(x).arg(y);
        });
        // Only the button code is logged; it is 0 when the pointer moves with no button held.
        QObject::connect(b, &skinButton::MouseMove, b,
                         [this](int &bt, int &, float &, float &) { log << QString("MouseMove %1").arg(bt); });
        QObject::connect(b, &skinButton::MouseUp, b,
                         [this](int &bt, int &, float &, float &) { log << QString("MouseUp %1").arg(bt); });
        // KeyPress carries the character code, so the A key logs KeyDown 65 but KeyPress 97.
        QObject::connect(b, &skinButton::KeyPress, b, [this](int &k) { log << QString("KeyPress %1").arg(k); });
        QObject::connect(b, &skinButton::KeyDown, b, [this](int &k, int &) { log << QString("KeyDown %1").arg(k); });
        QObject::connect(b, &skinButton::KeyUp, b, [this](int &k, int &) { log << QString("KeyUp %1").arg(k); });
        QObject::connect(b, &skinButton::MouseOver, b, [this] { log << "MouseOver"; });
        QObject::connect(b, &skinButton::MouseOut, b, [this] { log << "MouseOut"; });
    }
};

// Draws into a fresh black surface and returns it as rows of letters.
QStringList pixelMap(const skinButton &b, const QHash<QRgb, QChar> &legend)
{
    QStringList rows;
    const QImage &img = b.Surface();
    // Alpha is forced to opaque before the lookup, so a pixel stored with zero alpha still matches
    // its legend colour; any colour not in the legend shows as '?' in the failure diff.
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x)
            row += legend.value(img.pixel(x, y) | 0xFF000000, QLatin1Char('?'));
        rows << row;
    }
    return rows;
}

// A 200x120 window holding one button that is configured through ReadProperties, as a loaded
// design would be.
struct Host {
    QWidget window;
    skinButton *button;
    // The caption "&OK" gives the access key 'o' that accessKeyClicksOnlyWhenEnabled presses with
    // Alt; BCOL 0x4A3933 is the face colour that disableRefreshHoldsDrawing samples.
    Host(int type = skinButton::SoftRaised, QRect geometry = QRect(20, 20, 80, 24))
    {
        window.resize(200, 120);
        // The window owns the button, so destroying Host also destroys it.
        button = new skinButton(&window);
        PropertyBag bag;
        bag.write("BTYPE", type, QVariant());
        bag.write("TX", "&OK", QVariant());
        bag.write("COLTYPE", 2, QVariant());
        bag.write("BCOL", 0x4A3933, QVariant());
        bag.write("FCOL", 0xFFFFFF, QVariant());
        button->ReadProperties(bag);
        button->setGeometry(geometry);
        window.show();
        // Mouse and key events and grabs are only meaningful once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// The dotted focus rectangle on r (right and bottom outside): every other pixel inverted.
QImage withDots(QImage img, const SkinRect &r)
{
    // Only pixels whose coordinates sum to an even number are inverted, which gives the dotted
    // pattern; the XOR with 0x00FFFFFF flips the colour and leaves alpha as it was.
    const auto invert = [&img](int x, int y) {
        if ((x + y) % 2 == 0)
            img.setPixel(x, y, img.pixel(x, y) ^ 0x00FFFFFF);
    };
    // The right and bottom edges are exclusive, so the last row and column drawn are bottom - 1
    // and right - 1.
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        invert(x, r.bottom - 1);
    }
    // The side columns start one row below the top and stop one row above the bottom, so no corner
    // pixel is inverted twice, which would cancel it.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        invert(r.right - 1, y);
    }
    return img;
}

QImage onScreen(QWidget *w)
{
    // grab() renders the widget as it would appear; converting to RGB32 lets the result be
    // compared directly with a Surface converted the same way.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class SkinButtonTest : public QObject
{
    Q_OBJECT

private slots:
    // The palette is fixed before the first test, so colours taken from it are the same on every
    // machine.
    void initTestCase() { QApplication::setPalette(fixedPalette()); }

    void customPaletteOfTheWindowsConfigurations_data()
    {
        QTest::addColumn<uint>("face");
        QTest::addColumn<uint>("fore");
        QTest::addColumn<uint>("foreOver");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<int>("type");
        // Face, Light, Highlight, Shadow, DeepShadow, Text, TextOver, Transparent, Tint, HotBorder, HotFill
        QTest::addColumn<QList<uint>>("expected");

        // Custom scheme without soft bevel: Light is the face plus 0x1F per byte (0x4A→0x69,
        // 0x39→0x58, 0x33→0x52), Highlight is the face plus 0x2F, Shadow is the face minus 0x40
        // clamped at zero (0x39 - 0x40 → 0), and Tint is the face plus 0x30.
        QTest::newRow("text buttons 4A3933")
            << 0x4A3933u << 0xFFFFFFu << 0xFFFFFFu << 0u << false << 7
            << QList<uint>{0x4A3933, 0x695852, 0x796862, 0x0A0000, 0, 0xFFFFFF, 0xFFFFFF, 0, 0x7A6963, 0, 0x4A3933};
        // With soft on, every shift is halved: Light +0x0F gives 0x594842, Shadow −0x20 gives
        // 0x2A1913, and HotBorder −0x40 gives 0x0A0000 where the unsoftened row clamps to 0.
        QTest::newRow("4A3933 soft") << 0x4A3933u << 0xFFFFFFu << 0xFFFFFFu << 0u << true << 7
                                     << QList<uint>{0x4A3933, 0x594842, 0x61504A, 0x2A1913, 0,       0xFFFFFF,
                                                    0xFFFFFF, 0,        0x62514B, 0x0A0000, 0x4A3933};
        // Type 3 differs from the first row only in Tint, where the top byte rises by 0x12 instead
        // of 0x30.
        QTest::newRow("4A3933 glossy") << 0x4A3933u << 0xFFFFFFu << 0xFFFFFFu << 0u << false << 3
                                       << QList<uint>{0x4A3933, 0x695852, 0x796862, 0x0A0000, 0,       0xFFFFFF,
                                                      0xFFFFFF, 0,        0x5C6963, 0,        0x4A3933};
        QTest::newRow("icon buttons 1A1A1A")
            << 0x1A1A1Au << 0u << 0u << 0xC0C0C0u << false << 6
            << QList<uint>{0x1A1A1A, 0x393939, 0x494949, 0, 0, 0, 0, 0xC0C0C0, 0x4A4A4A, 0, 0x1A1A1A};
        QTest::newRow("mini mode 644D4E") << 0x644D4Eu << 0x808080u << 0xC000u << 0xFF00FFu << false << 6
                                          << QList<uint>{0x644D4E, 0x836C6D, 0x937C7D, 0x240D0E, 0,       0x808080,
                                                         0xC000,   0xFF00FF, 0x947D7E, 0,        0x644D4E};
        QTest::newRow("panel tab A37774") << 0xA37774u << 0x808080u << 0xC000u << 0u << false << 6
                                          << QList<uint>{0xA37774, 0xC29693, 0xD2A6A3, 0x633734, 0,       0x808080,
                                                         0xC000,   0,        0xD3A7A4, 0x230000, 0xA37774};
        // A bright face keeps the larger shifts visible: DeepShadow is the face minus 0xC0 (0xFF →
        // 0x3F, the others clamp to 0) and HotBorder is the face minus 0x80 (0x9FFFA5 → 0x1F7F25).
        QTest::newRow("yes hover 9FFFA5") << 0x9FFFA5u << 0u << 0u << 0xC0C0C0u << false << 6
                                          << QList<uint>{0x9FFFA5, 0xBEFFC4, 0xCEFFD4, 0x5FBF65, 0x003F00, 0,
                                                         0,        0xC0C0C0, 0xCFFFD5, 0x1F7F25, 0x9FFFA5};
        QTest::newRow("no hover C0C0FF") << 0xC0C0FFu << 0u << 0u << 0xC0C0C0u << false << 6
                                         << QList<uint>{0xC0C0FF, 0xDFDFFF, 0xEFEFFF, 0x8080BF, 0x00003F, 0,
                                                        0,        0xC0C0C0, 0xF0F0FF, 0x40407F, 0xC0C0FF};
        // Soft row with clamping at the top: Highlight 0xD8E9EC + 0x17 gives 0xEFFFFF because 0xE9
        // + 0x17 and 0xEC + 0x17 exceed 0xFF.
        QTest::newRow("control panel D8E9EC soft")
            << 0xD8E9ECu << 0x800000u << 0x800000u << 0xC0C0C0u << true << 14
            << QList<uint>{0xD8E9EC, 0xE7F8FB, 0xEFFFFF, 0xB8C9CC, 0x78898C, 0x800000,
                           0x800000, 0xC0C0C0, 0xF0FFFF, 0x98A9AC, 0xD8E9EC};
        QTest::newRow("grey scale C0C0C0 glossy")
            << 0xC0C0C0u << 0u << 0u << 0xC0C0C0u << false << 3
            << QList<uint>{0xC0C0C0, 0xDFDFDF, 0xEFEFEF, 0x808080, 0, 0, 0, 0xC0C0C0, 0xF0F0F0, 0x404040, 0xC0C0C0};
    }

    void customPaletteOfTheWindowsConfigurations()
    {
        QFETCH(uint, face);
        QFETCH(uint, fore);
        QFETCH(uint, foreOver);
        QFETCH(uint, mask);
        QFETCH(bool, soft);
        QFETCH(int, type);
        QFETCH(QList<uint>, expected);

        PropertyBag bag;
        bag.write("BTYPE", type, QVariant());
        bag.write("COLTYPE", 2, QVariant());
        bag.write("BCOL", face, QVariant());
        bag.write("FCOL", fore, QVariant());
        bag.write("FCOLO", foreOver, QVariant());
        bag.write("MCOL", mask, QVariant());
        bag.write("SOFT", soft, QVariant());
        skinButton b;
        b.ReadProperties(bag);
        // The palette is read after an explicit SetColors, so the table checks the colours derived
        // from the properties just read.
        b.SetColors();
        const ButtonPalette &p = b.Palette();
        const QList<uint> got{p.FaceColor,       p.LightColor,     p.HighlightColor, p.ShadowColor,
                              p.DeepShadowColor, p.TextColor,      p.TextOverColor,  p.TransparentColor,
                              p.TintFaceColor,   p.HotBorderColor, p.HotFillColor};
        // The eleven fields are compared as one list in the order of the column comment, so a
        // failure shows every derived colour at once.
        QCOMPARE(got, expected);
    }

    void systemSchemeForAnyOtherValue_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
    }

    void systemSchemeForAnyOtherValue()
    {
        QFETCH(int, scheme);
        skinButton b;
        // Every scheme value outside the named schemes, negative ones included, falls back to the
        // system colours checked below.
        b.setColorScheme(scheme);
        b.setMaskColor(0x8000000F); // a system colour reference as mask
        const ButtonPalette &p = b.Palette();
        // These values come from the palette fixed in initTestCase, not from the button's own
        // colour properties.
        QCOMPARE(p.FaceColor, 0xD8E9ECu);
        QCOMPARE(p.TextColor, 0x302010u);
        QCOMPARE(p.TextOverColor, 0x302010u);
        QCOMPARE(p.ShadowColor, 0x99A8ACu);
        QCOMPARE(p.LightColor, 0xE2EFF1u);
        QCOMPARE(p.HighlightColor, 0xFEFFFFu);
        QCOMPARE(p.DeepShadowColor, 0x646F71u);
        // HotFill equals BlendToWhite(HotBorder, 176): blendAndTranslate checks 0x6A240A with 176
        // giving 0xD0BBB3.
        QCOMPARE(p.HotBorderColor, 0x6A240Au);
        QCOMPARE(p.HotFillColor, 0xD0BBB3u);
        // The mask was given as a system colour reference and resolves to the system face colour,
        // so Transparent equals Face here.
        QCOMPARE(p.TransparentColor, 0xD8E9ECu);
        QCOMPARE(p.TintFaceColor, 0xFFFFFFu);
    }

    void greyAndContainerSchemes()
    {
        QWidget host;
        QPalette pal = host.palette();
        // The container scheme reads the host's Window and WindowText colours, so these are set on
        // the parent before the button exists.
        pal.setColor(QPalette::Window, QColor(0x33, 0x39, 0x4A));
        pal.setColor(QPalette::WindowText, QColor(0x11, 0x22, 0x33));
        host.setPalette(pal);
        auto *b = new skinButton(&host);
        b->setColorScheme(skinButton::SchemeContainer);
        // QColor(0x33, 0x39, 0x4A) comes back as 0x4A3933, with red in the low byte.
        QCOMPARE(b->Palette().FaceColor, 0x4A3933u);
        QCOMPARE(b->Palette().TextColor, 0x332211u);
        // The container scheme still derives Shadow from the face: 0x4A3933 minus 0x40 clamped
        // gives 0x0A0000.
        QCOMPARE(b->Palette().ShadowColor, 0x0A0000u);
        QCOMPARE(b->Palette().HotFillColor, 0xD0BBB3u);
        // The grey scheme replaces the host colours with fixed ones, as the next three checks
        // show.
        b->setColorScheme(skinButton::SchemeGrey);
        QCOMPARE(b->Palette().FaceColor, 0xC0C0C0u);
        QCOMPARE(b->Palette().HotFillColor, 0xD1ADADu);
        QCOMPARE(b->Palette().HotBorderColor, 0x800000u);
    }

    void colourArithmetic_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("blue");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<uint>("expected");
        QTest::newRow("zero keeps") << 0x123456u << 0 << false << false << 0x123456u;
        // With soft on the amount is halved, so +1 becomes 0 and the colour is unchanged.
        QTest::newRow("+1 soft halves to 0") << 0x123456u << 1 << false << true << 0x123456u;
        // −104 halved is −52, so each 0x80 byte becomes 0x4C.
        QTest::newRow("-104 soft") << 0x808080u << -104 << false << true << 0x4C4C4Cu;
        // 0xF0 + 31 = 271 is clamped to 0xFF in every byte.
        QTest::newRow("clamped high") << 0xF0F0F0u << 31 << false << false << 0xFFFFFFu;
        // 0x10 − 64 = −48 is clamped to 0.
        QTest::newRow("clamped low") << 0x101010u << -64 << false << false << 0u;
        // With the weighting on, the low byte 0x80 gains the full 100 (0xE4), 0xFF stays clamped,
        // and the zero top byte stays zero.
        QTest::newRow("blue weighted, no blue") << 0x00FF80u << 100 << true << false << 0x00FFE4u;
        // Here the top byte 0x64 drops by 25 to 0x4B, not by the full 48.
        QTest::newRow("blue weighted negative") << 0x640000u << -48 << true << false << 0x4B0000u;
    }

    void colourArithmetic()
    {
        QFETCH(uint, color);
        QFETCH(int, amount);
        QFETCH(bool, blue);
        QFETCH(bool, soft);
        QFETCH(uint, expected);
        QCOMPARE(SkinColor::shift(color, amount, blue, soft), expected);
    }

    void blendAndTranslate()
    {
        // White blended at 255 stays white, and black at 0 stays black.
        QCOMPARE(skinButton::BlendToWhite(0x6A240A, 176), 0xD0BBB3u);
        QCOMPARE(skinButton::BlendToWhite(0xFFFFFF, 255), 0xFFFFFFu);
        QCOMPARE(skinButton::BlendToWhite(0x000000, 0), 0u);
        // A colour without the high flag is returned unchanged.
        QCOMPARE(skinButton::TranslateColor(0x123456), 0x123456u);
        QCOMPARE(skinButton::TranslateColor(0x80000012), 0x302010u);
        QCOMPARE(skinButton::TranslateColor(0x80000016), 0xE2EFF1u);
        // A flagged reference whose index has no system colour resolves to 0, as does a value
        // whose high byte is 0x40 rather than 0x80.
        QCOMPARE(skinButton::TranslateColor(0x800000FF), 0u); // no such system colour
        QCOMPARE(skinButton::TranslateColor(0x40000000), 0u);
    }

    void ringFrame_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("expected");
        // Legend: 'a' is the first colour given to DrawFrame, 'b' the second, 'c' the third and
        // 'd' the fourth; at offset 0 the outer ring covers the whole 10x6 area and the inner ring
        // sits one pixel inside it.
        QTest::newRow("offset 0") << 0 << false << QStringList{"aaaaaaaaab", "acccccccdb", "ac......db",
                                                               "ac......db", "addddddddb", "bbbbbbbbbb"};
        QTest::newRow("offset 0 single") << 0 << true << QStringList{"aaaaaaaaab", "a........b", "a........b",
                                                                     "a........b", "a........b", "bbbbbbbbbb"};
        // Offset −1 moves both rings one pixel inward and leaves the outer border black.
        QTest::newRow("offset -1") << -1 << false << QStringList{"..........", ".aaaaaaab.", ".acccccdb.",
                                                                 ".addddddb.", ".bbbbbbbb.", ".........."};
        QTest::newRow("offset -1 single") << -1 << true << QStringList{"..........", ".aaaaaaab.", ".a......b.",
                                                                       ".a......b.", ".bbbbbbbb.", ".........."};
    }

    void ringFrame()
    {
        QFETCH(int, offset);
        QFETCH(bool, single);
        QFETCH(QStringList, expected);
        QWidget host;
        skinButton &b = *new skinButton(&host);
        b.setGeometry(0, 0, 10, 6);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The surface is first filled black so that untouched pixels map to '.'.
        b.DrawRect(0, 0, 10, 6, 0x000000, false);
        // 0x0000FF has its red byte low, so it appears as qRgb(255, 0, 0), the 'a' of the legend.
        b.DrawFrame(0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, offset, single);
        const QHash<QRgb, QChar> legend{{qRgb(0, 0, 0), '.'},
                                        {qRgb(255, 0, 0), 'a'},
                                        {qRgb(0, 255, 0), 'b'},
                                        {qRgb(0, 0, 255), 'c'},
                                        {qRgb(255, 255, 255), 'd'}};
        QCOMPARE(pixelMap(b, legend), expected);
    }

    void rectanglesLinesAndFocus()
    {
        QWidget host;
        skinButton &b = *new skinButton(&host);
        b.setGeometry(0, 0, 6, 4);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QHash<QRgb, QChar> legend{{qRgb(0, 0, 0), '.'}, {qRgb(255, 0, 0), 'x'}, {qRgb(255, 255, 255), 'o'}};
        // A false last argument fills the rectangle and true draws only its outline, as the map
        // that follows shows.
        b.DrawRect(0, 0, 6, 4, 0, false);
        b.DrawRect(0, 0, 6, 4, 0x0000FF, true);
        QCOMPARE(pixelMap(b, legend), (QStringList{"xxxxxx", "x....x", "x....x", "xxxxxx"}));

        b.DrawRect(0, 0, 6, 4, 0, false);
        // The first line covers x = 0..4; pixel (5, 1) comes from the vertical line, which runs
        // from y = 3 up to y = 1 and leaves out (5, 0).
        b.DrawLine(0, 1, 5, 1, 0x0000FF); // end point left out
        b.DrawLine(5, 3, 5, 0, 0x0000FF);
        b.PutPixel(0, 3, 0xFFFFFF);
        // x = 6 equals the width, one past the last column.
        b.PutPixel(6, 3, 0xFFFFFF); // outside: ignored
        QCOMPARE(pixelMap(b, legend), (QStringList{"......", "xxxxxx", ".....x", "o....x"}));

        // The focus rectangle needs the focus and ShowFocusRect; twice takes it away.
        b.DrawRect(0, 0, 6, 4, 0, false);
        // This button never received focus, so DrawFocus must leave the surface unchanged.
        const QImage before = b.Surface();
        b.DrawFocus();
        QCOMPARE(b.Surface(), before);
    }

    void focusRectangleInvertsAndRestores()
    {
        // Host shows the window, which setFocus needs for the button to really take focus.
        Host h(skinButton::ThinRaised, QRect(10, 10, 20, 12));
        h.button->setFocus();
        QTRY_VERIFY(h.button->hasFocus());
        h.button->DrawRect(0, 0, 20, 12, 0, false);
        const QImage before = h.button->Surface();
        h.button->DrawFocus();
        QVERIFY(h.button->Surface() != before);
        // Focus rectangle of a thin button: 3 pixels in; dotted.
        QCOMPARE(h.button->Surface().pixel(3, 3) | 0xFF000000, qRgb(255, 255, 255));
        // (3, 3) has an even coordinate sum and turned from black to white; (4, 3) has an odd sum
        // and stayed black, and (2, 2) lies outside the rectangle.
        QCOMPARE(h.button->Surface().pixel(4, 3) | 0xFF000000, qRgb(0, 0, 0));
        QCOMPARE(h.button->Surface().pixel(2, 2) | 0xFF000000, qRgb(0, 0, 0));
        // Inversion is its own inverse, so a second DrawFocus restores the previous pixels
        // exactly.
        h.button->DrawFocus();
        QCOMPARE(h.button->Surface(), before);
        // With ShowFocusRect off, DrawFocus leaves a freshly cleared surface as it was, even
        // though the button still has focus.
        h.button->setShowFocusRect(false);
        h.button->DrawRect(0, 0, 20, 12, 0, false);
        h.button->DrawFocus();
        QCOMPARE(h.button->Surface(), before);
    }

    void regionOfEachLook_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QPoint>>("removed");
        const int W = 20, H = 10;
        // One pixel taken from each corner of the 20x10 button.
        const QList<QPoint> four{{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}};
        // Three pixels per corner (the corner itself and its two neighbours along the edges),
        // twelve in all.
        const QList<QPoint> rounded{{0, 0},     {1, 0},     {0, 1},     {W - 1, 0},     {W - 2, 0},     {W - 1, 1},
                                    {0, H - 1}, {1, H - 1}, {0, H - 2}, {W - 1, H - 1}, {W - 2, H - 1}, {W - 1, H - 2}};
        QTest::newRow("1 boxed") << 1 << four;
        QTest::newRow("2 standard") << 2 << QList<QPoint>{};
        QTest::newRow("3 glossy") << 3 << rounded;
        QTest::newRow("4 plate") << 4 << rounded;
        QTest::newRow("5 cut corner") << 5 << QList<QPoint>{{W - 1, 0}, {0, H - 1}};
        // Types 6 to 12 keep the full rectangle.
        for (int t = 6; t <= 12; ++t)
            QTest::addRow("%d full", t) << t << QList<QPoint>{};
        QTest::newRow("14 gradient") << 14 << four;
        QTest::newRow("0 out of range") << 0 << QList<QPoint>{};
        QTest::newRow("15 out of range") << 15 << QList<QPoint>{};
    }

    void regionOfEachLook()
    {
        QFETCH(int, type);
        QFETCH(QList<QPoint>, removed);
        QWidget host;
        auto *b = new skinButton(&host);
        b->setGeometry(0, 0, 20, 10);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        b->setButtonType(type);
        // The expected region is the full rectangle minus each listed pixel.
        QRegion expected(0, 0, 20, 10);
        for (const QPoint &p : removed)
            expected -= QRegion(p.x(), p.y(), 1, 1);
        QCOMPARE(b->ButtonRegion(), expected);
        // The same region is set as the widget mask, so the shape also limits what is shown on
        // screen.
        QCOMPARE(b->mask(), expected);
        int pixels = 0;
        for (const QRect &r : b->ButtonRegion())
            pixels += r.width() * r.height();
        // Summing the rectangle areas checks the pixel count exactly: 200 minus the removed
        // pixels, which must therefore be distinct and inside the button.
        QCOMPARE(pixels, 200 - int(removed.size()));
    }

    void ovalRegion()
    {
        QWidget host;
        auto *b = new skinButton(&host);
        b->setGeometry(0, 0, 40, 20);
        b->setButtonType(skinButton::Oval);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The oval is the ellipse inscribed in the 40x20 rectangle, so the centre lies inside it
        // and both opposite corners lie outside.
        QCOMPARE(b->ButtonRegion(), QRegion(0, 0, 40, 20, QRegion::Ellipse));
        QVERIFY(b->ButtonRegion().contains(QPoint(20, 10)));
        QVERIFY(!b->ButtonRegion().contains(QPoint(0, 0)));
        QVERIFY(!b->ButtonRegion().contains(QPoint(39, 19)));
    }

    void accessKeyOfCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        // The key is the character after a single '&', lowercased; "&&" pairs are skipped as
        // literal ampersands, and a trailing '&' or a caption with none gives no key.
        QTest::newRow("&OK") << "&OK"
                             << "o";
        QTest::newRow("R&&D &Tools") << "R&&D &Tools"
                                     << "t";
        QTest::newRow("Save &as") << "Save &as"
                                  << "a";
        QTest::newRow("OK&") << "OK&" << QString();
        QTest::newRow("OK") << "OK" << QString();
        QTest::newRow("A&&B") << "A&&B" << QString();
        QTest::newRow("&") << "&" << QString();
        QTest::newRow("a&&b&&c&d") << "a&&b&&c&d" << QString();
        QTest::newRow("x&&&&y") << "x&&&&y" << QString();
    }

    void accessKeyOfCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        skinButton b;
        b.setCaption(caption);
        // AccessKey returns a QChar; the null QChar that means no key is mapped to a null QString
        // so that it compares with the empty rows.
        QCOMPARE(b.AccessKey().isNull() ? QString() : QString(b.AccessKey()), key);
    }

    void leftClickSequence()
    {
        Host h;
        EventLog ev(h.button);
        // A press and release inside the button raises MouseDown, MouseUp and then Click, and
        // leaves the button drawn up.
        QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(ev.log, (QStringList{"MouseDown 1 5,6", "MouseUp 1", "Click"}));
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));

        // Released away from the button: no Click.
        ev.log.clear();
        QTest::mousePress(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        // Released at (150, 90) in window coordinates relative to the button, outside its 80x24
        // area, so MouseUp comes but Click does not.
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(150, 90));
        QCOMPARE(ev.log, (QStringList{"MouseDown 1 5,6", "MouseUp 1"}));
    }

    void doubleClickRaisesOneClick()
    {
        Host h;
        EventLog ev(h.button);
        QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        // After the double click the button is drawn down until the release that follows.
        QTest::mouseDClick(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(h.button->LastState(), int(skinButton::StateDown));
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        // The double click logs a second MouseDown at 0,0, and its release raises no Click, so two
        // clicks in quick succession give one Click.
        QCOMPARE(ev.log, (QStringList{"MouseDown 1 5,6", "MouseUp 1", "Click", "MouseDown 1 0,0", "MouseUp 1"}));
    }

    void rightAndMiddlePresses()
    {
        Host h;
        EventLog ev(h.button);
        // A right press raises MouseDown with code 2 but does not draw the button down.
        QTest::mousePress(h.button, Qt::RightButton, {}, QPoint(5, 6));
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));
        QTest::mouseRelease(h.button, Qt::RightButton, {}, QPoint(5, 6));
        QCOMPARE(ev.log, (QStringList{"MouseDown 2 5,6", "MouseUp 2"}));

        ev.log.clear();
        // A middle press, code 4, does draw it down, and the release draws it up again; no Click
        // follows either button.
        QTest::mousePress(h.button, Qt::MiddleButton, {}, QPoint(5, 6));
        QCOMPARE(h.button->LastState(), int(skinButton::StateDown));
        QTest::mouseRelease(h.button, Qt::MiddleButton, {}, QPoint(5, 6));
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));
        QCOMPARE(ev.log, (QStringList{"MouseDown 4 5,6", "MouseUp 4"}));
    }

    void handlerChangesTheButton()
    {
        Host h;
        EventLog ev(h.button);
        // A handler turning the press into a right-button one keeps it drawn up.
        connect(h.button, &skinButton::MouseDown, h.button, [](int &bt, int &, float &, float &) { bt = 2; });
        QTest::mousePress(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        // The changed code also suppresses Click on release.
        QVERIFY(!ev.log.contains("Click"));
    }

    void spaceKeyClicks()
    {
        Host h;
        EventLog ev(h.button);
        h.window.activateWindow();
        h.button->setFocus();
        QTRY_VERIFY(h.button->hasFocus());
        // Space raises KeyDown and KeyPress on press and draws the button down; the release raises
        // KeyUp and then Click.
        QTest::keyPress(h.button, Qt::Key_Space);
        QCOMPARE(h.button->LastState(), int(skinButton::StateDown));
        QTest::keyRelease(h.button, Qt::Key_Space);
        QCOMPARE(ev.log, (QStringList{"KeyDown 32", "KeyPress 32", "KeyUp 32", "Click"}));
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));

        ev.log.clear();
        QTest::keyPress(h.button, Qt::Key_Space);
        // Another key pressed while space is held cancels the click: the release of space raises
        // KeyUp but no Click.
        QTest::keyPress(h.button, Qt::Key_A);
        QTest::keyRelease(h.button, Qt::Key_Space);
        QCOMPARE(ev.log, (QStringList{"KeyDown 32", "KeyPress 32", "KeyDown 65", "KeyPress 97", "KeyUp 32"}));
    }

    void spaceForgottenWhenFocusLeaves()
    {
        Host h;
        auto *other = new skinButton(&h.window);
        other->setGeometry(20, 60, 80, 24);
        other->show();
        EventLog ev(h.button);
        h.window.activateWindow();
        h.button->setFocus();
        QTRY_VERIFY(h.button->hasFocus());
        // Space is pressed, then the focus leaves and comes back before the release; losing the
        // focus forgets the pressed space, so no Click follows.
        QTest::keyPress(h.button, Qt::Key_Space);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        h.button->setFocus();
        QTRY_VERIFY(h.button->hasFocus());
        QTest::keyRelease(h.button, Qt::Key_Space);
        QVERIFY(!ev.log.contains("Click"));
    }

    void arrowKeysMoveTheFocus()
    {
        Host h;
        auto *second = new skinButton(&h.window);
        second->setGeometry(20, 60, 80, 24);
        second->show();
        h.window.activateWindow();
        // The window must be active for the focus to be placed and moved by keys.
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        h.button->setFocus();
        QTRY_VERIFY(h.button->hasFocus());
        // Right and Down move focus to the second button and Up moves it back, as the checks below
        // show.
        QTest::keyClick(h.button, Qt::Key_Right);
        QTRY_VERIFY(second->hasFocus());
        QTest::keyClick(second, Qt::Key_Up);
        QTRY_VERIFY(h.button->hasFocus());
        QTest::keyClick(h.button, Qt::Key_Down);
        QTRY_VERIFY(second->hasFocus());
    }

    // The desktop's rule for where the keyboard is: no mark while the focus
    // comes from the mouse or the program; once a key has moved it, the
    // button that has it shows the dotted rectangle, over its picture, where
    // its design shows none. A button that shows it anyway looks the same.
    void keyboardMovesMarkTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("focusRect");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false << false;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << true << false;
        QTest::newRow("right arrow") << int(Qt::Key_Right) << false << false;
        QTest::newRow("up arrow") << int(Qt::Key_Up) << false << false;
        QTest::newRow("Tab, focus rectangle on") << int(Qt::Key_Tab) << false << true;
    }

    void keyboardMovesMarkTheFocus()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(bool, focusRect);
        Host h(skinButton::SoftRaised);
        auto *second = new skinButton(&h.window);
        // The second button takes its properties from a JSON object, with a picture and FOCUSR set
        // to the row's value.
        second->ReadProperties(PropertyBag(QJsonObject{
            {"BTYPE", 6}, {"COLTYPE", 2}, {"BCOL", 0x4A3933}, {"PICN", ":/icons/zip.png"}, {"FOCUSR", focusRect}}));
        second->setGeometry(20, 60, 40, 26);
        second->show();
        h.button->setShowFocusRect(focusRect);
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        // Focus has been placed by program only, so keyboard cues are still off.
        QVERIFY(!h.button->KeyboardCues());
        const QImage plain = onScreen(second);

        // Given by the mouse or the program, the focus shows as the design says.
        second->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(second->hasFocus());
        const QImage focused = onScreen(second);
        // With FOCUSR off, focus given by the mouse changes nothing on screen; with it on, the
        // focused look differs from the plain one.
        QCOMPARE(focused == plain, !focusRect);
        h.button->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(h.button->hasFocus());
        QCOMPARE(onScreen(second), plain);

        QTest::keyClick(h.button, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_VERIFY(second->hasFocus());
        QVERIFY(second->KeyboardCues());
        // Once a key has moved the focus, a button whose design shows no mark gets the dotted
        // rectangle at FocusRect over its plain picture; one that shows it anyway looks just as it
        // did under mouse focus.
        QCOMPARE(onScreen(second), focusRect ? focused : withDots(plain, second->FocusRect()));
        // The off-screen Surface matches what was painted, so the Surface checks elsewhere stand
        // for the screen.
        QCOMPARE(second->Surface().convertToFormat(QImage::Format_RGB32), onScreen(second));

        // The keyboard having been used here, the mark stays with the focus
        // wherever it goes, the mouse's way included, and leaves with it.
        const QImage first = onScreen(h.button);
        h.button->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(h.button->hasFocus());
        QCOMPARE(onScreen(second), plain);
        // The first button now has the focus with cues still on, so its look changes as the mark
        // moves to it.
        QVERIFY(onScreen(h.button) != first);
    }

    void accessKeyClicksOnlyWhenEnabled()
    {
        Host h;
        EventLog ev(h.button);
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        // Alt+O is sent to the window, not the button, so the access key works without the button
        // holding focus.
        QTest::keyClick(&h.window, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(ev.log, QStringList{"Click"});

        ev.log.clear();
        h.button->setEnabled(false);
        QTest::keyClick(&h.window, Qt::Key_O, Qt::AltModifier);
        // A disabled button raises Click neither from its access key nor from the mouse.
        QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QVERIFY(!ev.log.contains("Click"));
    }

    void hoverInAndOut()
    {
        Host h;
        EventLog ev(h.button);
        // The pointer is parked outside the button first so that the next move counts as an entry.
        QTest::mouseMove(&h.window, QPoint(150, 100));
        ev.log.clear();
        QTest::mouseMove(h.button, QPoint(10, 10));
        QTRY_VERIFY(ev.log.contains("MouseOver"));
        // The move is logged first with no button held (code 0), then MouseOver.
        QCOMPARE(ev.log, (QStringList{"MouseMove 0", "MouseOver"}));
        QVERIFY(h.button->IsOver());
        // A poll runs while the pointer is over the button; it stops again after MouseOut.
        QVERIFY(h.button->HoverPollActive());

        // More moves inside: no second MouseOver.
        QTest::mouseMove(h.button, QPoint(12, 10));
        QCOMPARE(ev.log.count("MouseOver"), 1);

        // Leaving the button raises exactly one MouseOut, and it is the last entry.
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTRY_VERIFY(ev.log.contains("MouseOut"));
        QCOMPARE(ev.log.count("MouseOut"), 1);
        QCOMPARE(ev.log.last(), QString("MouseOut"));
        QVERIFY(!h.button->IsOver());
        QVERIFY(!h.button->HoverPollActive());
    }

    // A button disabled under the pointer (the click that greys it) drops its
    // hover look at once; disabled, it shows none and raises nothing.
    void disabledButtonShowsNoHover()
    {
        Host h;
        EventLog ev(h.button);
        // Both reference looks are taken before any hover, so disabledLook is the disabled drawing
        // without hover.
        const QImage normalLook = h.button->Surface();
        h.button->setEnabled(false);
        const QImage disabledLook = h.button->Surface();
        h.button->setEnabled(true);
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTest::mouseMove(h.button, QPoint(10, 10));
        QTRY_VERIFY(h.button->IsOver());
        QVERIFY(h.button->Surface() != normalLook);

        ev.log.clear();
        // Disabling while the pointer is over the button clears IsOver and redraws the disabled
        // look at once.
        h.button->setEnabled(false);
        QVERIFY(!h.button->IsOver());
        QCOMPARE(h.button->Surface(), disabledLook);
        // Moves in, out and back in plus a click raise nothing while disabled, and the look stays
        // the same.
        QTest::mouseMove(h.button, QPoint(12, 10));
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTest::mouseMove(h.button, QPoint(14, 10));
        QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(14, 10));
        QCOMPARE(h.button->Surface(), disabledLook);
        QCOMPARE(ev.log, QStringList());

        // Enabled again, the next move over it lights it up as before.
        h.button->setEnabled(true);
        QTest::mouseMove(h.button, QPoint(10, 10));
        QTRY_VERIFY(h.button->IsOver());
        // After enabling again, the first move over the button raises MouseMove and MouseOver as
        // on a fresh entry.
        QCOMPARE(ev.log, (QStringList{"MouseMove 0", "MouseOver"}));
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTRY_VERIFY(!h.button->IsOver());
    }

    // While the pointer rests on a button nothing runs: no poll ticks.
    void restingPointerRunsNoTimer()
    {
        // Counts timer events delivered to any object in the application while installed.
        struct TimerCount : QObject {
            int ticks = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // The comparison gives 0 or 1, so each timer event adds one.
                ticks += event->type() == QEvent::Timer;
                return false;
            }
        } count;
        Host h;
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTest::mouseMove(h.button, QPoint(10, 10));
        QTRY_VERIFY(h.button->IsOver());
        // The filter is installed only after IsOver is true, so the timers that set up the hover
        // are not counted.
        qApp->installEventFilter(&count);
        QTest::qWait(150);
        qApp->removeEventFilter(&count);
        // A bound of 5 rather than 0 leaves room for unrelated timers during the 150 ms; the
        // message reports the actual count.
        QVERIFY2(count.ticks < 5, qPrintable(QString::number(count.ticks)));
        QVERIFY(h.button->IsOver());
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTRY_VERIFY(!h.button->IsOver());
    }

    void moveWithLeftButtonHeldClearsHover()
    {
        Host h;
        EventLog ev(h.button);
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTest::mouseMove(h.button, QPoint(10, 10));
        QTRY_VERIFY(h.button->IsOver());
        // A move with the left button held keeps the button down and clears IsOver.
        QTest::mousePress(h.button, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(h.button, QPoint(11, 10));
        QCOMPARE(h.button->LastState(), int(skinButton::StateDown));
        QVERIFY(!h.button->IsOver());
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(11, 10));
        // Back without a button: a second MouseOver although no MouseOut came between.
        QTest::mouseMove(h.button, QPoint(12, 10));
        // After the release, a move raises MouseOver again even though no MouseOut came in
        // between.
        QTRY_COMPARE(ev.log.count("MouseOver"), 2);
        QCOMPARE(ev.log.count("MouseOut"), 0);
        QTest::mouseMove(&h.window, QPoint(150, 100));
        QTRY_COMPARE(ev.log.count("MouseOut"), 1);
    }

    void windowDisabledKeepsOwnEnabledState()
    {
        Host h;
        // Disabling the parent window disables the button as a widget, but its own Enabled
        // property stays true.
        h.window.setEnabled(false);
        QVERIFY(h.button->Enabled());
        QVERIFY(!h.button->isEnabled());
        h.window.setEnabled(true);
        // Through the widget interface a host reaches the Enabled steps.
        QSignalSpy changed(h.button, &skinButton::PropertyChanged);
        // QWidget::setEnabled is not virtual, so the cast calls QWidget's own version; the button
        // still sets Enabled to false and emits one ENAB notification.
        static_cast<QWidget *>(h.button)->setEnabled(false);
        QVERIFY(!h.button->Enabled());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("ENAB"));
    }

    void checkBoxBehaviour()
    {
        Host h;
        h.button->setCheckBoxBehaviour(true);
        // With check box behaviour each click toggles Value: the first sets it and leaves the
        // button drawn down, the second clears it and draws it up.
        QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QVERIFY(h.button->Value());
        QCOMPARE(h.button->LastState(), int(skinButton::StateDown));
        QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QVERIFY(!h.button->Value());
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));
    }

    void settersNotifyUnderTheirNames()
    {
        Host h;
        QSignalSpy changed(h.button, &skinButton::PropertyChanged);
        // Setters report under the property's stored key name, and font changes all report as
        // FONT.
        h.button->setPictureOver(QImage(4, 4, QImage::Format_RGB32));
        h.button->setForeColor(0x00FF00);
        h.button->setCaption("Hi");
        QFont f = h.button->font();
        f.setPointSize(14);
        h.button->setFont(f);
        h.button->setFontBold(true);
        h.button->setFont(h.button->Font()); // an equal font is a write all the same
        QStringList names;
        for (const auto &args : changed)
            names << args.at(0).toString();
        QCOMPARE(names, (QStringList{"PICO", "FCOL", "TX", "FONT", "FONT"}));
        QCOMPARE(h.button->FontSize(), 14);
        QVERIFY(h.button->FontBold());
        // Run time keeps ForeOver; design time sets both.
        QCOMPARE(h.button->ForeOver(), 0xFFFFFFu);
        // In user mode setForeColor left ForeOver at 0xFFFFFF; after design mode is switched on,
        // the same setter writes both colours.
        h.button->setUserMode(false);
        h.button->setForeColor(0x0000FF);
        QCOMPARE(h.button->ForeOver(), 0x0000FFu);
    }

    // The host's default-button flag is an ambient property: a change of it redraws
    // the button, except in the custom colour scheme, as every ambient change does.
    void displayAsDefaultIsAnAmbientChange_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::newRow("system colours") << int(skinButton::SchemeSystem);
        QTest::newRow("grey") << int(skinButton::SchemeGrey);
        QTest::newRow("custom colours") << int(skinButton::SchemeCustom);
    }

    void displayAsDefaultIsAnAmbientChange()
    {
        QFETCH(int, scheme);
        Host h(skinButton::Standard3D);
        // Focus rectangle is on so that the default look can differ from the plain one.
        h.button->setColorScheme(scheme);
        h.button->setShowFocusRect(true);
        const QImage plain = h.button->Surface();
        h.button->setDisplayAsDefault(true);
        QVERIFY(h.button->IsDefault());
        const QImage shown = h.button->Surface();
        // Forcing a redraw in the current state gives the look the default flag should produce.
        h.button->Redraw(h.button->LastState(), true);
        const QImage asDefault = h.button->Surface();
        QVERIFY(asDefault != plain);
        // In the system and grey schemes the flag change redraws at once; in the custom scheme the
        // surface is left as it was until the next redraw.
        QCOMPARE(shown, scheme == skinButton::SchemeCustom ? plain : asDefault);
    }

    // The text primitive draws as the caption does: centred, broken between words,
    // never clipped to its rectangle.
    void drawTextDrawsAsTheCaption()
    {
        Host h;
        // With the caption empty the surface holds no text, so only the drawn string can differ.
        h.button->setCaption(QString());
        QImage expected = h.button->Surface();
        // Left, top, right, bottom: a 20x12 area too narrow for the words on one line.
        const SkinRect narrow{30, 6, 50, 18};
        // The expected image is made by drawing the same text with the button's own font into a
        // copy of the surface.
        skinButtonText::drawText(expected, h.button->font(), "&Wide caption", narrow.toQRect(), 0x00FFFF);
        h.button->DrawText(narrow, "&Wide caption", 0x00FFFF);
        QCOMPARE(h.button->Surface(), expected);
    }

    void settersDrawAPressedButtonReleased_data()
    {
        QTest::addColumn<QString>("property");
        QTest::newRow("Caption") << "Caption";
        QTest::newRow("Enabled") << "Enabled";
        QTest::newRow("FontBold unchanged") << "FontBold";
        QTest::newRow("FontName unchanged") << "FontName";
        QTest::newRow("FontSize unchanged") << "FontSize";
        QTest::newRow("Font unchanged") << "Font";
    }

    void settersDrawAPressedButtonReleased()
    {
        QFETCH(QString, property);
        Host h;
        auto write = [&] {
            if (property == "Caption")
                h.button->setCaption("&OK");
            else if (property == "Enabled")
                h.button->setEnabled(true);
            else if (property == "FontBold")
                h.button->setFontBold(h.button->FontBold());
            else if (property == "FontName")
                h.button->setFontName(h.button->FontName());
            else if (property == "Font")
                h.button->setFont(h.button->Font());
            else
                h.button->setFontSize(h.button->FontSize());
        };
        write(); // the font now carries the attribute as its own
        // The button is drawn down by a real press before the repeated write.
        QTest::mousePress(h.button, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(h.button->LastState(), int(skinButton::StateDown));
        write(); // the same value again
        // Writing the same value again redraws the button released, although the mouse is still
        // held down.
        QCOMPARE(h.button->LastState(), int(skinButton::StateUp));
        // The release only ends the press; it is not checked.
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(5, 6));
    }

    void disableRefreshHoldsDrawing()
    {
        Host h;
        // An empty caption leaves the centre pixel (40, 12) of the 80x24 button showing the face
        // colour.
        h.button->setCaption(QString());
        const QPoint mid(40, 12);
        // SkinColor::toRgb turns the stored colour into a QRgb for comparison with the pixel.
        QCOMPARE(h.button->Surface().pixel(mid) | 0xFF000000, SkinColor::toRgb(0x4A3933));
        h.button->DisableRefresh();
        // While refresh is disabled the new back colour is stored but not drawn.
        h.button->setBackColor(0x0000FF);
        QCOMPARE(h.button->Surface().pixel(mid) | 0xFF000000, SkinColor::toRgb(0x4A3933));
        // Refresh draws the pending change.
        h.button->Refresh();
        QCOMPARE(h.button->Surface().pixel(mid) | 0xFF000000, SkinColor::toRgb(0x0000FF));
    }

    void transparentButtonCapturesWhatLiesBeneath()
    {
        QWidget host;
        host.resize(120, 80);
        QPalette pal = host.palette();
        // The host is filled with (10, 20, 30) and a green 10x10 child lies under the button's
        // top-left corner.
        pal.setColor(QPalette::Window, QColor(10, 20, 30));
        host.setPalette(pal);
        host.setAutoFillBackground(true);
        auto *under = new QWidget(&host);
        under->setGeometry(30, 20, 10, 10);
        QPalette green = under->palette();
        green.setColor(QPalette::Window, QColor(0, 200, 0));
        under->setPalette(green);
        under->setAutoFillBackground(true);
        auto *b = new skinButton(&host);
        b->setGeometry(30, 20, 40, 20);
        b->setButtonType(skinButton::Transparent);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The background is captured when the button is shown, at the button's size.
        const QImage &bg = b->BackgroundImage();
        QCOMPARE(bg.size(), QSize(40, 20));
        QCOMPARE(bg.pixel(5, 5) | 0xFF000000, qRgb(0, 200, 0));
        // (5, 5) lies over the green child and (20, 5) over the host background.
        QCOMPARE(bg.pixel(20, 5) | 0xFF000000, qRgb(10, 20, 30));
        // The capture neither resized the button nor left it capturing.
        QCOMPARE(b->size(), QSize(40, 20));
        // The capture is not repeated on resize: the image keeps the 40x20 size it was taken at.
        b->resize(60, 20);
        QCOMPARE(b->BackgroundImage().size(), QSize(40, 20));
    }

    void propertyRoundTrip()
    {
        skinButton a;
        // Design mode, so setters behave as in the designer.
        a.setUserMode(false);
        QImage pic(8, 6, QImage::Format_RGB32);
        pic.fill(qRgb(1, 2, 3));
        QImage over(8, 6, QImage::Format_RGB32);
        over.fill(qRgb(200, 100, 50));
        a.setButtonType(14);
        a.setCaption("R&&D &Tools");
        a.setEnabled(false);
        QFont f("DejaVu Sans");
        f.setPointSizeF(9.75);
        f.setBold(true);
        f.setItalic(true);
        a.setFont(f);
        a.setColorScheme(2);
        a.setShowFocusRect(false);
        // A system colour reference is stored as given and read back unchanged, not resolved.
        a.setBackColor(0x8000000F);
        a.setBackOver(0x9FFFA5);
        a.setForeColor(0x800000);
        a.setForeOver(0xC000);
        a.setMaskColor(0xFF00FF);
        // Pointer 2 with an icon is written, but loading settles it to pointer 1 and no icon, as
        // checked below.
        a.setMousePointer(2);
        a.setMouseIcon(over);
        a.setPictureNormal(pic);
        a.setPictureOver(over);
        a.setUseMaskColor(false);
        a.setSoftBevel(true);
        a.setPicturePosition(3);
        a.setUseGreyscale(true);
        a.setSpecialEffect(3);
        a.setCheckBoxBehaviour(true);
        a.setValue(true);

        PropertyBag bag;
        a.WriteProperties(bag);
        // All 23 properties are written as separate keys.
        QCOMPARE(bag.toJson().size(), 23);
        // Through JSON text, as a design file holds it.
        const QByteArray text = QJsonDocument(bag.toJson()).toJson();
        // The second button reads from JSON text parsed back into an object.
        skinButton b;
        b.ReadProperties(PropertyBag(QJsonDocument::fromJson(text).object()));

        QCOMPARE(b.ButtonType(), 14);
        QCOMPARE(b.Caption(), QString("R&&D &Tools"));
        // The access key is recomputed from the loaded caption.
        QCOMPARE(b.AccessKey(), QChar('t'));
        QCOMPARE(b.Enabled(), false);
        QCOMPARE(b.isEnabled(), false);
        QCOMPARE(b.Font().family(), f.family());
        QCOMPARE(b.Font().pointSizeF(), 9.75);
        // Font keeps 9.75 points while FontSize reports the whole number 10.
        QCOMPARE(b.FontSize(), 10);
        QVERIFY(b.FontBold() && b.FontItalic() && !b.FontUnderline());
        QCOMPARE(b.ColorScheme(), 2);
        QCOMPARE(b.ShowFocusRect(), false);
        QCOMPARE(b.BackColor(), 0x8000000Fu);
        QCOMPARE(b.BackOver(), 0x9FFFA5u);
        QCOMPARE(b.ForeColor(), 0x800000u);
        QCOMPARE(b.ForeOver(), 0xC000u);
        QCOMPARE(b.MaskColor(), 0xFF00FFu);
        // The hand flag settles the pointer after loading: arrow, no picture.
        QCOMPARE(b.MousePointer(), 1);
        QVERIFY(b.MouseIcon().isNull());
        QCOMPARE(b.HandPointer(), false);
        // Pictures are compared in RGB32 because their stored format after loading may differ.
        QCOMPARE(b.PictureNormal().convertToFormat(QImage::Format_RGB32), pic);
        QCOMPARE(b.PictureOver().convertToFormat(QImage::Format_RGB32), over);
        QCOMPARE(b.UseMaskColor(), false);
        QCOMPARE(b.SoftBevel(), true);
        QCOMPARE(b.PicturePosition(), 3);
        QCOMPARE(b.UseGreyscale(), true);
        QCOMPARE(b.SpecialEffect(), 3);
        QCOMPARE(b.CheckBoxBehaviour(), true);
        QCOMPARE(b.Value(), true);

        // Written again, the same values, except the pointer that loading settles.
        PropertyBag again;
        // Writing the loaded button again gives the first bag's values except the pointer keys.
        b.WriteProperties(again);
        QCOMPARE(again.read("MPTR", -1).toInt(), 1);
        QCOMPARE(again.read("MICON", QString("x")).toString(), QString());
        QJsonObject expected = bag.toJson();
        QJsonObject got = again.toJson();
        // MPTR and MICON are removed from both objects before the rest is compared.
        for (const char *key : {"MPTR", "MICON"}) {
            expected.remove(key);
            got.remove(key);
        }
        QCOMPARE(got, expected);
    }

    void readDefaultsAndHandPointer()
    {
        PropertyBag bag;
        // A lower-case key is matched against the upper-case name the button asks for.
        bag.write("mptr", 2, QVariant()); // keys match without regard to case
        skinButton b;
        b.ReadProperties(bag);
        // The stored pointer 2 with no icon loads as 1; all other properties take their defaults.
        QCOMPARE(b.MousePointer(), 1);
        QCOMPARE(b.ButtonType(), 2);
        QCOMPARE(b.ColorScheme(), 1);
        QCOMPARE(b.BackColor(), 0xD8E9ECu);
        QCOMPARE(b.BackOver(), 0xD8E9ECu);
        QCOMPARE(b.ForeColor(), 0x302010u);
        QCOMPARE(b.MaskColor(), 0xC0C0C0u);
        QVERIFY(b.Enabled() && b.ShowFocusRect() && b.UseMaskColor());
        b.setHandPointer(true);
        // The hand flag switches the pointer to 99 with a pointing hand cursor, and clearing it
        // restores 1 with the arrow.
        QCOMPARE(b.MousePointer(), 99);
        QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
        b.setHandPointer(false);
        QCOMPARE(b.MousePointer(), 1);
        QCOMPARE(b.cursor().shape(), Qt::ArrowCursor);
    }

    // A design edited by hand may spell a key twice; the first spelling in the
    // stored order wins, however the key is asked.
    void propertyKeysMatchTheFirstSpelling_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("value");
        // QJsonObject keeps its keys sorted, so "stored order" is the sorted one: "BTYPE" and
        // "Btype" sort before "btype" whatever order the text gives them.
        QTest::newRow("as stored") << QByteArray(R"({"BTYPE": 1})") << "BTYPE" << 1;
        QTest::newRow("stored small") << QByteArray(R"({"btype": 2})") << "BTYPE" << 2;
        QTest::newRow("asked small") << QByteArray(R"({"BTYPE": 3})") << "btype" << 3;
        // Both spellings match; "BTYPE" sorts first, so 5 wins over 4.
        QTest::newRow("capitals first") << QByteArray(R"({"btype": 4, "BTYPE": 5})") << "btype" << 5;
        // "Btype" sorts before "btype", so 7 wins.
        QTest::newRow("mixed first") << QByteArray(R"({"btype": 6, "Btype": 7})") << "BTYPE" << 7;
        // Only the whole key matches: "BTYPES" does not match "BTYPE", so read returns the default
        // −1.
        QTest::newRow("none") << QByteArray(R"({"BTYPES": 8})") << "BTYPE" << -1;
    }

    void propertyKeysMatchTheFirstSpelling()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, asked);
        QFETCH(int, value);
        // The text is parsed into a QJsonObject, so the bag sees the keys in sorted order.
        const PropertyBag bag(QJsonDocument::fromJson(stored).object());
        QCOMPARE(bag.read(asked, -1).toInt(), value);
        // contains agrees with read: true exactly where a value was found.
        QCOMPARE(bag.contains(asked), value >= 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output is included at the end.
KESTRIX_TEST_MAIN(SkinButtonTest)
#include "tst_skinbutton.moc"
