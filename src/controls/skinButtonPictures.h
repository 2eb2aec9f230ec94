#pragma once

// Picture drawing of the skinned button and the per-pixel compositor that
// puts every picture on the surface.

#include "controls/skinButtonText.h"

#include <QImage>
#include <QRect>
#include <functional>

namespace skinButtonPictures
{

enum PictureState { PictureUp = 0, PictureDown = 1, PictureDisabled = 2 };

/// Colour value meaning "no colour" for the transparent and brush colours.
constexpr qint64 NoColour = -1;

struct BltOptions {
    qint64 transColour = NoColour; // picture pixels of this colour are left out
    qint64 brushColour = NoColour; // when set, every other pixel takes this colour
    bool dimOnly = false;          // with a brush: light pixels (r+g+b > 384) are left out
    bool greyscale = false;
    bool blend = false; // two parts picture, one part background
};

/// The picture as the compositor sees it: a picture without alpha is used as
/// it is; one with alpha (an icon) is drawn over a box of boxColour.
QImage sourceImage(const QImage &picture, int width, int height, quint32 boxColour);

/// Grey level of a 0x00BBGGRR pixel: round(round(0.3 r) + 0.59 g + 0.11 b), ties to even.
int greyLevel(quint32 colour);

/// One pixel of the compositor: background b under picture pixel s.
quint32 compositePixel(quint32 s, quint32 b, const BltOptions &options);

/// Composites picture onto dest at (x, y), width x height (negative sizes take
/// the picture's own). Pixels outside dest are skipped.
void transBlt(QImage &dest, int x, int y, int width, int height, const QImage &picture, quint32 boxColour,
              const BltOptions &options);

struct PictureContext {
    QImage pictureNormal;
    QImage pictureOver;
    QRect picRect;
    ButtonPalette colours;
    skinButtonText::ShiftFn shift;
    bool isOver = false;
    int buttonType = 2;
    int colorScheme = 1;
    int specialEffect = 0;
    int picturePosition = 0;
    bool useGreyscale = false;
    bool useMaskColor = true;
    /// Draws the caption again in its last state (picture behind the caption).
    std::function<void()> redrawCaption;
};

/// Silhouette copies of picture around the picture box moved by offset.
void drawPictureEffect(QImage &surface, const PictureContext &ctx, int offset, const QImage &picture);

/// Draws the button's picture for the state; nothing without PictureNormal.
void drawPictures(QImage &surface, const PictureContext &ctx, int state);

} // namespace skinButtonPictures
