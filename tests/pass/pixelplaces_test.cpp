#include "pass/pixelplaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace pass {
namespace {

constexpr double kTolerance = 1e-4; // degrees: the tie points' own resolution

using TiePoints = std::array<gac::GeoPoint, gac::kTiePoints>;

/// Tie points whose place, in degrees, `at` gives for each tie point's column.
TiePoints TiePointsAlong(const std::function<std::pair<double, double>(double column)>& at)
{
    TiePoints points{};
    for (std::size_t k = 0; k < gac::kTiePoints; ++k) {
        const auto [latitude, longitude] = at(static_cast<double>(TiePointColumn(k)));
        points[k] = {static_cast<std::int32_t>(std::lround(latitude * 1e4)),
                     static_cast<std::int32_t>(std::lround(longitude * 1e4))};
    }
    return points;
}

/// The longitude difference folded into -180 to 180.
double LongitudeDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

TEST(PixelPlaces, TiePointsSitAtPixelsFiveToFourHundredFiveEightApart)
{
    EXPECT_EQ(TiePointColumn(0), 4U);
    EXPECT_EQ(TiePointColumn(25), 204U); // nadir: the middle pixel
    EXPECT_EQ(TiePointColumn(50), 404U);
}

// Swaths a tenth of a degree of arc a pixel along great circles: the equator, across the
// date line, and along a meridian over the north pole. Every pixel, those beyond the first
// and last tie point too, lands where the circle puts it.
TEST(PixelPlaces, FollowTheGreatCircleOfTheTiePointsEvenAcrossTheDateLineAndThePole)
{
    struct Case
    {
        const char* name;
        std::function<std::pair<double, double>(double column)> at;
    };
    const auto overThePole = [](double column) {
        const double arc = 60.0 + 0.1 * column; // from 60°N on meridian 10°E, over the pole
        return arc <= 90.0 ? std::pair{arc, 10.0} : std::pair{180.0 - arc, -170.0};
    };
    const Case cases[] = {
        {"equator",
         [](double column) {
             return std::pair{0.0, -20.0 + 0.1 * column};
         }},
        {"date line",
         [](double column) {
             return std::pair{0.0, std::remainder(160.0 + 0.1 * column, 360.0)};
         }},
        {"north pole", overThePole},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PixelPlaces places;
        PlacePixels(TiePointsAlong(row.at), places);
        for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
            SCOPED_TRACE(pixel);
            const auto [latitude, longitude] = row.at(static_cast<double>(pixel));
            ASSERT_NEAR(places.latitude[pixel], latitude, kTolerance);
            // At the pole itself every longitude is the same place.
            if (std::abs(latitude) < 89.99) {
                ASSERT_NEAR(LongitudeDifference(places.longitude[pixel], longitude), 0.0,
                            kTolerance / std::cos(latitude * std::numbers::pi / 180.0));
            }
            ASSERT_LE(std::abs(places.longitude[pixel]), 180.0);
        }
    }
}

// A tie point's own pixel takes it alone, so its place comes back as the line gave it, from
// every quadrant of either angle and their edges: the turn from degrees to x/y/z and back.
TEST(PixelPlaces, TiePointsComeBackAtTheirOwnPixelsAllRoundTheGlobe)
{
    const std::int32_t latitudes[] = {-900'000, -899'999, -450'000, -1,      0,      1,
                                      300'000,  449'999,  450'001,  899'999, 900'000};
    const std::int32_t longitudes[] = {-1'800'000, -1'799'999, -1'350'000, -900'001,  -900'000,
                                       -450'000,   -1,         0,          450'000,   899'999,
                                       900'000,    900'001,    1'350'000,  1'799'999, 1'800'000,
                                       123'456,    -654'321};
    for (const std::int32_t latitude : latitudes) {
        SCOPED_TRACE(latitude);
        TiePoints points{};
        for (std::size_t k = 0; k < gac::kTiePoints; ++k) {
            // Neighbours far apart on purpose: only the tie points' own pixels are looked at.
            points[k] = {k % 2 == 0 ? latitude : latitudes[k % std::size(latitudes)],
                         longitudes[k % std::size(longitudes)]};
        }
        PixelPlaces places;
        PlacePixels(points, places);
        for (std::size_t k = 0; k < gac::kTiePoints; ++k) {
            SCOPED_TRACE(k);
            const double north = points[k].latitude * 1e-4;
            const double east = points[k].longitude * 1e-4;
            ASSERT_NEAR(places.latitude[TiePointColumn(k)], north, 1e-9);
            if (std::abs(north) < 89.9999) {
                ASSERT_NEAR(LongitudeDifference(places.longitude[TiePointColumn(k)], east), 0.0,
                            1e-9 / std::cos(north * std::numbers::pi / 180.0));
            }
        }
    }
}

// Every direction round the circle, at lengths from tiny to large, and the axes themselves.
TEST(PixelPlaces, ArcTangentAgreesWithTheCLibrarysAllRoundTheCircle)
{
    double worst = 0.0;
    for (int step = 0; step <= 200'000; ++step) {
        const double angle = -std::numbers::pi + step * (2 * std::numbers::pi / 200'000);
        for (const double length : {1e-9, 0.5, 1.0, 6371.0}) {
            const double x = length * std::cos(angle);
            const double y = length * std::sin(angle);
            worst = std::max(worst, std::abs(ArcTangent2(y, x) - std::atan2(y, x)));
        }
    }
    EXPECT_LT(worst, 1e-11);
    EXPECT_EQ(ArcTangent2(0.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(ArcTangent2(1.0, 0.0), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(ArcTangent2(0.0, -1.0), std::numbers::pi);
    EXPECT_DOUBLE_EQ(ArcTangent2(-1.0, 0.0), -std::numbers::pi / 2);
    EXPECT_EQ(ArcTangent2(0.0, 0.0), 0.0);
    EXPECT_TRUE(std::isnan(ArcTangent2(std::nan(""), 1.0)));
}

TEST(PixelPlaces, ATiePointOffTheGlobeLeavesTheWholeLineWithoutPlaces)
{
    for (const gac::GeoPoint wrong : {gac::GeoPoint{900'001, 0}, gac::GeoPoint{0, -1'800'001}}) {
        TiePoints points = TiePointsAlong([](double c) { return std::pair{10.0, c / 10.0}; });
        points[30] = wrong;
        PixelPlaces places;
        PlacePixels(points, places);
        for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
            ASSERT_TRUE(std::isnan(places.latitude[pixel]));
            ASSERT_TRUE(std::isnan(places.longitude[pixel]));
        }
    }
}

} // namespace
} // namespace pass
