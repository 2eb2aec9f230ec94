/*
 * Single-precision size and position arithmetic for showing an enlarged capture inside a window;
 * the zoom steps change the size in place and return false when a bound stops them.
 */
#include "core/CaptureZoom.h"

#include "core/Twips.h"

namespace CaptureZoom
{

Size clamped(Size image, Size window)
{
    if (image.w > window.w - 300)
        image.w = window.w - 300;
    if (image.h > window.h - 500)
        image.h = window.h - 500;
    return image;
}

Point centred(Size image, Size window, float buttonHeight)
{
    return {window.w / 2 - image.w / 2, buttonHeight / 2 + (window.h / 2 - image.h / 2)};
}

Size minimum(Size shown)
{
    return {shown.w / 2, shown.h / 2};
}

bool zoomIn(Size &image, Size window)
{
    // A 300 x 400 image in a 1000 x 800 window stays as it is, because 800 - 200 = 600 is less
    // than 2 x 400.
    if (window.h - 200 < 2 * image.h || window.w - 200 < 2 * image.w)
        return false;
    image.h = 2 * image.h;
    image.w = 2 * image.w;
    return true;
}

bool zoomOut(Size &image, Size minimum)
{
    if (image.h / 2 < minimum.h || image.w / 2 < minimum.w)
        return false;
    image.h = image.h / 2;
    image.w = image.w / 2;
    return true;
}

int toPixels(float twips)
{
    return Twips::toPixels(twips, Twips::Half::AwayFromZero);
}

} // namespace CaptureZoom
