#pragma once

#include <cstdint>
#include <string>

namespace gac {

/// A place on the Earth as scan lines give it: latitude and longitude in ten-thousandths of
/// a degree, north and east positive.
struct GeoPoint
{
    std::int32_t latitude = 0;
    std::int32_t longitude = 0;

    bool operator==(const GeoPoint&) const = default;
};

/// "51.2°N 10.4°E": each to one decimal, halves rounded away from zero; a value that rounds
/// to zero counts as north or east ("0.0°N 0.0°E").
std::string PlaceText(const GeoPoint& place);

} // namespace gac
