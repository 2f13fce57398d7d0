#pragma once

#include "gac/geopoint.h"
#include "gac/linedecoding.h"
#include "gac/scanline.h"

#include <array>
#include <cstddef>
#include <span>

// Where each of a scan line's 409 pixels looks, from the 51 tie points the line carries.

namespace pass {

/// The 0-based pixel column of tie point k: pixels 5, 13, ..., 405 counted from 1.
constexpr std::size_t TiePointColumn(std::size_t k) noexcept
{
    return 4 + 8 * k;
}

/// Latitude and longitude in degrees (north and east positive, longitude in -180 to 180) of
/// every pixel of a line, pixel 1 first; NaN for a line whose places are not known.
struct PixelPlaces
{
    std::array<double, gac::kPixelsPerLine> latitude{};
    std::array<double, gac::kPixelsPerLine> longitude{};
};

/// The angle of (x, y) from the x axis in radians, -π to π, as std::atan2 gives it to within
/// 1e-11: a polynomial, several times quicker than the C library's, which took most of the
/// time of placing a whole orbit's pixels. NaN for NaN.
double ArcTangent2(double y, double x) noexcept;

/// Places every pixel of a line from its tie points: a cubic through the four nearest tie
/// points in Earth-centred x, y and z, so that lines across the date line or near a pole
/// come out as smooth as any other, carried on past the first and last tie point to the
/// swath's edges. A tie point outside -90 to 90 or -180 to 180 degrees leaves the whole
/// line NaN.
void PlacePixels(std::span<const gac::GeoPoint, gac::kTiePoints> tiePoints, PixelPlaces& places);

/// Places every pixel of the scan line that starts at `bytes[0]` from its tie points, as
/// PlacePixels does; NaN throughout when the line's quality bits say it has no earth location
/// (bit 27, or a POD line's bit 26). Throws std::invalid_argument when `bytes` holds fewer
/// than the decoder reads.
void PlaceLine(std::span<const std::byte> bytes, PixelPlaces& places,
               const gac::LineDecoding& decoding = {});

} // namespace pass
