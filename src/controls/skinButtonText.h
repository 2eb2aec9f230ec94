#pragma once

// Caption and picture placement of the skinned button, and the caption drawing
// with its eight text states. Free functions over plain values, so the layout
// can be checked with made-up text sizes and the drawing on a bare image.

#include "controls/SkinColor.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace skinButtonText
{

/// Colours are 0x00BBGGRR, as the button stores them.
inline QColor toQColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline quint32 fromQRgb(QRgb rgb)
{
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

/// ShiftColor of the button's palette (it knows whether the bevel is soft).
using ShiftFn = std::function<quint32(quint32 colour, int amount, bool blueWeighted)>;

enum PicturePosition { PicLeft = 0, PicRight = 1, PicTop = 2, PicBottom = 3, PicBehind = 4 };

/// Any value outside 0 to 4 is taken as PicLeft.
int effectivePicturePosition(int picturePosition);

enum CaptionState {
    CaptionNormal = 0,
    CaptionHover = 1,
    CaptionPressed = 2,
    CaptionEmbossed = 3,
    CaptionGreyed = 4,
    CaptionTinted = 5,
    CaptionEngraved = 6,
    CaptionSunken = 7
};

/// Rectangles are left/top/width/height; a right or bottom edge is x + width.
struct TextLayout {
    QRect textRect;
    QRect pressedTextRect;
    int captionWidth = 0;
    int captionHeight = 0;
};

/// Measures the caption broken between words inside box (only its width
/// matters) and returns the extent of the text.
using MeasureFn = std::function<QSize(const QRect &box)>;

/// The measure the control uses: its font, word breaks, "&" access-key marks.
QSize measureCaption(const QFont &font, const QString &caption, const QRect &box);

/// Size of the picture box: the picture's own size, 0 x 0 without a picture.
QSize calcPicSize(const QImage &pictureNormal);

TextLayout calcTextRects(QSize client, QSize picture, int picturePosition, const MeasureFn &measure);

/// Place of the picture box; previous is kept when the button has no picture.
QRect calcPicPos(const QRect &previous, QSize client, QSize picture, bool hasPicture, const QString &caption,
                 int picturePosition, const QRect &textRect);

struct CaptionContext {
    QString caption;
    QFont font;
    TextLayout layout;
    ButtonPalette colours;
    int buttonType = 2;
    int colorScheme = 1;
    int specialEffect = 0;
    bool isOver = false;
    int lastState = 0; // 0 up, 2 down
    ShiftFn shift;
    // Text colour already set on the surface, for an unknown state.
    quint32 currentTextColour = 0;
};

/// Draws the whole caption once, centred, broken between words, with "&" marks.
void drawText(QImage &surface, const QFont &font, const QString &caption, const QRect &rect, quint32 colour);

/// Effect copies (embossed, engraved, shadowed) of the caption around rect.
void drawCaptionEffect(QImage &surface, const CaptionContext &ctx, const QRect &rect);

/// Draws the caption in one of its eight text states.
void drawCaption(QImage &surface, const CaptionContext &ctx, int state);

} // namespace skinButtonText
