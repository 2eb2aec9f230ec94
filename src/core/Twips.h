#pragma once

/// Twips, the unit the windows' sizes are given in, and pixels: 15 twips to
/// the pixel (96 dots per inch).
namespace Twips
{

constexpr int PerPixel = 15;

/// Which way a conversion that falls on a half pixel goes.
enum class Half { ToEven, AwayFromZero };

/// Pixels to twips.
constexpr double fromPixels(double pixels)
{
    return pixels * PerPixel;
}

/// Twips to whole pixels, to the nearest; a half goes as `half` says.
int toPixels(double twips, Half half = Half::ToEven);

} // namespace Twips
