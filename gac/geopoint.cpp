#include "gac/geopoint.h"

#include <cstdlib>

namespace gac {
namespace {

std::string Degrees(std::int32_t tenThousandths, char positive, char negative)
{
    const std::int64_t tenths = (std::llabs(std::int64_t{tenThousandths}) + 500) / 1000;
    const char hemisphere = tenThousandths < 0 && tenths > 0 ? negative : positive;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\xC2\xB0" +
           hemisphere;
}

} // namespace

std::string PlaceText(const GeoPoint& place)
{
    return Degrees(place.latitude, 'N', 'S') + " " + Degrees(place.longitude, 'E', 'W');
}

} // namespace gac
