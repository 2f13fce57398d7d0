/*
 * Checks that PlaceText turns a point held in ten-thousandths of a degree into text with one
 * decimal and hemisphere letters.
 */
#include "gac/geopoint.h"

#include <gtest/gtest.h>

namespace gac {
namespace {

TEST(PlaceText, ShowsKnownPlacesToOneDecimalWithTheirHemispheres)
{
    // Rounding works on the magnitude: 512500 gives 51.3 but 512499 gives 51.2. The letter follows
    // the rounded value, so -400, 0.04° south, shows as 0.0°N.
    const struct
    {
        const char* name;
        GeoPoint place;
        const char* text;
    } rows[] = {
        {"Frankfurt", {501100, 86800}, "50.1°N 8.7°E"},
        {"Rio de Janeiro", {-229068, -431729}, "22.9°S 43.2°W"},
        {"South Pole", {-900000, 0}, "90.0°S 0.0°E"},
        {"date line", {0, 1800000}, "0.0°N 180.0°E"},
        {"half a tenth rounds away from zero", {512500, -104500}, "51.3°N 10.5°W"},
        {"just below the half stays", {512499, 104499}, "51.2°N 10.4°E"},
        {"a hair south of the equator shows as 0.0 N", {-400, -400}, "0.0°N 0.0°E"},
        {"extreme values", {INT32_MIN, INT32_MAX}, "214748.4°S 214748.4°E"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlaceText(row.place), row.text);
    }
}

} // namespace
} // namespace gac
