#pragma once

/// The arithmetic of the enlarged capture, in twips and single precision:
/// the picture's size clamped to the window, centred half a button height
/// below the window's middle, doubled and halved within fixed bounds.
namespace CaptureZoom
{

struct Size {
    float w = 0;
    float h = 0;
    bool operator==(const Size &) const = default;
};

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point &) const = default;
};

/// A size cut to the window: at most W - 300 wide and H - 500 high.
Size clamped(Size image, Size window);

/// The image's top-left corner: left W/2 - w/2, top B/2 + (H/2 - h/2).
Point centred(Size image, Size window, float buttonHeight);

/// The smallest size zoom out allows: half the size first shown.
Size minimum(Size shown);

/// Doubles the size unless twice either side passes the window less 200
/// (height tested first); false when the size stays.
bool zoomIn(Size &image, Size window);

/// Halves the size unless half either side falls below the minimum (height
/// tested first); false when the size stays.
bool zoomOut(Size &image, Size minimum);

/// Twips to whole pixels, to the nearest; a half pixel goes away from zero.
int toPixels(float twips);

} // namespace CaptureZoom
