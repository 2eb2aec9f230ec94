/*
 * Converts between colours and their stored 32-bit form: toColor reads either a system-colour
 * index, taken from a fixed table, or a 0x00BBGGRR value; fromColor packs red, green and blue
 * back; fromStored keeps the low 32 bits of a stored number.
 */
#include "controls/ColourValue.h"

#include <array>

namespace ColourValue
{

namespace
{

// Default desktop colours, by system colour index.
constexpr std::array<QRgb, 31> SystemColours = {
    qRgb(200, 200, 200), qRgb(0, 0, 0),       qRgb(153, 180, 209), qRgb(191, 205, 219), qRgb(240, 240, 240),
    qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(180, 180, 180), qRgb(244, 247, 252), qRgb(171, 171, 171), qRgb(0, 120, 215),   qRgb(255, 255, 255),
    qRgb(240, 240, 240), qRgb(160, 160, 160), qRgb(109, 109, 109), qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(255, 255, 255), qRgb(105, 105, 105), qRgb(227, 227, 227), qRgb(0, 0, 0),       qRgb(255, 255, 225),
    qRgb(0, 0, 0),       qRgb(0, 102, 204),   qRgb(185, 209, 234), qRgb(215, 228, 242), qRgb(51, 153, 255),
    qRgb(240, 240, 240),
};

} // namespace

QColor toColor(quint32 value)
{
    // With the high bit set, only the low byte picks a table entry, and an index of 31 or more
    // gives black.
    if (value & 0x80000000u) {
        const quint32 index = value & 0xFFu;
        return QColor(index < SystemColours.size() ? SystemColours[index] : qRgb(0, 0, 0));
    }
    // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 fromColor(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

quint32 fromStored(qint64 stored)
{
    // A stored -1 becomes 0xFFFFFFFF, which toColor reads as system index 255, which is black.
    return quint32(stored & 0xFFFFFFFF);
}

} // namespace ColourValue
