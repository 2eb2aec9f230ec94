#include "controls/SkinColor.h"

#include <QApplication>
#include <QPalette>

namespace
{

quint32 clampChannel(int c, int amount)
{
    // Only the side the shift moves toward is clamped.
    if (amount > 0 && c > 255)
        return 255;
    if (amount < 0 && c < 0)
        return 0;
    return quint32(c) & 0xFF;
}

// Colour of a system colour index, from the application palette.
QColor systemQColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0:  // scroll bar
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return pal.color(QPalette::Active, QPalette::Button);
    case 1:  // desktop
    case 4:  // menu
    case 30: // menu bar
        return pal.color(QPalette::Active, QPalette::Window);
    case 2:  // active caption
    case 13: // selection
    case 27:
    case 29:
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 3: // inactive caption
    case 28:
        return pal.color(QPalette::Active, QPalette::Mid);
    case 5: // window
        return pal.color(QPalette::Active, QPalette::Base);
    case 6: // window frame
    case 7: // menu text
    case 8: // window text
        return pal.color(QPalette::Active, QPalette::WindowText);
    case 9:  // caption text
    case 14: // selected text
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 12: // application workspace
    case 16: // button shadow
        return pal.color(QPalette::Active, QPalette::Dark);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::Active, QPalette::ButtonText);
    case 19: // inactive caption text
        return pal.color(QPalette::Inactive, QPalette::WindowText);
    case 20: // button highlight
        return pal.color(QPalette::Active, QPalette::Light);
    case 21: // 3D deep shadow
        return pal.color(QPalette::Active, QPalette::Shadow);
    case 22: // 3D light
        return pal.color(QPalette::Active, QPalette::Midlight);
    case 23:
        return pal.color(QPalette::Active, QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::Active, QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return pal.color(QPalette::Active, QPalette::Link);
    default:
        return QColor();
    }
}

} // namespace

namespace SkinColor
{

quint32 shift(quint32 color, int amount, bool blueWeighted, bool softBevel)
{
    const int a = softBevel ? amount / 2 : amount; // C++ division truncates toward zero
    const int r = int(color & 0xFF) + a;
    const int g = int((color >> 8) & 0xFF) + a;
    const int b0 = int((color >> 16) & 0xFF);
    const int b = blueWeighted ? b0 + (b0 * a) / 192 : b0 + a;
    return clampChannel(r, a) | (clampChannel(g, a) << 8) | (clampChannel(b, a) << 16);
}

quint32 blendToWhite(quint32 color, int alpha)
{
    quint32 out = 0;
    for (int i = 0; i < 3; ++i) {
        const int c = int((color >> (8 * i)) & 0xFF);
        const int v = qMin(255, (c * (255 - alpha)) / 255 + alpha);
        out |= quint32(v) << (8 * i);
    }
    return out;
}

quint32 system(int index)
{
    const QColor c = systemQColor(index);
    return c.isValid() ? fromQColor(c) : 0;
}

quint32 translate(quint32 oleColor)
{
    const quint32 kind = oleColor >> 24;
    if (kind == 0)
        return oleColor;
    if (kind == 0x80) {
        if ((oleColor & 0x00FFFF00) != 0)
            return 0;
        return system(int(oleColor & 0xFF));
    }
    if (kind == 0x02) // palette-relative RGB: no palette, so the RGB itself
        return oleColor & 0x00FFFFFF;
    return 0;
}

quint32 fromQColor(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QRgb toRgb(quint32 color)
{
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QColor toColor(quint32 value)
{
    return QColor::fromRgb(toRgb(translate(value)));
}

quint32 fromStored(qint64 stored)
{
    return quint32(stored & 0xFFFFFFFF);
}

} // namespace SkinColor
