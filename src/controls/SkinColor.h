#pragma once

// Colours as the controls store them: 0x00BBGGRR, or a system colour index
// with the high bit set. They stay numbers until a pixel is written.

#include <QColor>
#include <QtGlobal>

/// Colour arithmetic and conversion shared by every owner-drawn control.
/// The eleven colours every look draws with.
struct ButtonPalette {
    quint32 FaceColor = 0;
    quint32 LightColor = 0;
    quint32 HighlightColor = 0;
    quint32 ShadowColor = 0;
    quint32 DeepShadowColor = 0;
    quint32 TextColor = 0;
    quint32 TextOverColor = 0;
    quint32 TransparentColor = 0;
    quint32 TintFaceColor = 0;
    quint32 HotBorderColor = 0;
    quint32 HotFillColor = 0;
    bool operator==(const ButtonPalette &) const = default;
};

namespace SkinColor
{
/// Lightens (+) or deepens (-) each channel; halved (truncated) when soft.
quint32 shift(quint32 color, int amount, bool blueWeighted, bool softBevel);
/// Moves each channel toward white: c * (255 - alpha) / 255 + alpha.
quint32 blendToWhite(quint32 color, int alpha);
/// A system colour reference becomes the application palette's colour; plain RGB is kept.
quint32 translate(quint32 oleColor);
/// System colour by index (13 highlight, 15 face, 16 shadow, 18 text, 20 light, 21 deep, 22 midlight...).
quint32 system(int index);
/// The stored form of a plain colour (never a system colour).
quint32 fromQColor(const QColor &c);
/// The pixel of a plain 0x00BBGGRR value.
QRgb toRgb(quint32 color);
/// The colour a stored value stands for, system colours included.
QColor toColor(quint32 value);
/// Reads a stored colour whether it was written signed or unsigned.
quint32 fromStored(qint64 stored);
} // namespace SkinColor
