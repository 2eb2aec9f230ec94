/*
 * Converts twips to whole pixels at 15 per pixel; a half pixel such as 7.5 twips gives 0 under
 * ToEven and 1 under AwayFromZero.
 */
#include "core/Twips.h"

#include <cmath>

namespace Twips
{

int toPixels(double twips, Half half)
{
    const double pixels = twips / PerPixel;
    return int(half == Half::ToEven ? std::nearbyint(pixels) : std::round(pixels));
}

} // namespace Twips
