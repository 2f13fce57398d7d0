#include "fixtures/passgeometry.h"
#include "pass/coastmarks.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace pass {
namespace {

constexpr double kInclination = 98.7;
constexpr double kPeriodMs = 101.5 * 60'000.0;
constexpr double kEarthDayMs = 86'164'000.0;
constexpr double kRadians = std::numbers::pi / 180.0;

/// `count` lines, one every half second, of a fixture pass whose nadir passes over `over` at
/// its middle line, flying north or south.
std::vector<PixelPlaces> PassOver(Degrees over, bool southbound, int count)
{
    // Where the orbit is (its angle from the ascending node) when it reaches the latitude,
    // and which orbit puts the node so that it is at the longitude then.
    const double fromNode =
        std::asin(std::sin(over.latitude * kRadians) / std::sin(kInclination * kRadians));
    const double u = southbound ? std::numbers::pi - fromNode : fromNode;
    const double ms = u / (2 * std::numbers::pi) * kPeriodMs;
    const double east = std::atan2(std::cos(kInclination * kRadians) * std::sin(u), std::cos(u));
    const double phase =
        (over.longitude * kRadians - east) / (2 * std::numbers::pi) + ms / kEarthDayMs;
    std::vector<PixelPlaces> lines(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::int64_t>(std::lround(ms + 500.0 * (i - count / 2)));
        PlacePixels(fixtures::SwathAt(at, phase).tiePoints, lines[static_cast<std::size_t>(i)]);
    }
    return lines;
}

struct Nearest
{
    std::size_t line = 0;
    std::size_t pixel = 0;
    double km = 0.0;
};

/// The pixel of the swath nearest to `place`, found by looking at every one.
Nearest NearestPixel(const std::vector<PixelPlaces>& lines, Degrees place)
{
    const UnitVector target = ToUnitVector(place);
    Nearest nearest{.km = 1e9};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
            const UnitVector at =
                ToUnitVector({lines[line].latitude[pixel], lines[line].longitude[pixel]});
            const double chord =
                std::hypot(at[0] - target[0], at[1] - target[1], at[2] - target[2]);
            if (chord * 6371.0 < nearest.km) {
                nearest = {line, pixel, chord * 6371.0};
            }
        }
    }
    return nearest;
}

/// Whether a pixel within `reach` lines and pixels of `place`'s nearest is marked.
bool MarkedNear(const SwathMarks& marks, const std::vector<PixelPlaces>& lines, Degrees place,
                std::size_t reach)
{
    const Nearest nearest = NearestPixel(lines, place);
    EXPECT_LT(nearest.km, 20.0) << place.latitude << ", " << place.longitude << " is off the swath";
    for (std::size_t line = nearest.line > reach ? nearest.line - reach : 0;
         line <= std::min(nearest.line + reach, lines.size() - 1); ++line) {
        for (std::size_t pixel = nearest.pixel > reach ? nearest.pixel - reach : 0;
             pixel <= std::min(nearest.pixel + reach, gac::kPixelsPerLine - 1); ++pixel) {
            if (marks.Marked(line, pixel)) {
                return true;
            }
        }
    }
    return false;
}

struct Scene
{
    const char* name;
    Degrees over;
    bool southbound;
    std::vector<Degrees> coast; ///< places on the coast: marked within 2 pixels
    std::vector<Degrees> open;  ///< open sea or inland, 80 km or more from a coast: unmarked
};

/// Each scene's pass of `lineCount` lines marked: a pixel within `reach` of each coast place,
/// none within 4 of each open place.
void ExpectMarks(const Coastlines& coast, const std::vector<Scene>& scenes, int lineCount,
                 std::size_t reach)
{
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        const std::vector<PixelPlaces> lines = PassOver(scene.over, scene.southbound, lineCount);
        const SwathMarks marks = MarkCoastlines(coast, lines);
        ASSERT_EQ(marks.Lines(), lines.size());
        for (const Degrees& place : scene.coast) {
            EXPECT_TRUE(MarkedNear(marks, lines, place, reach))
                << place.latitude << ", " << place.longitude;
        }
        for (const Degrees& place : scene.open) {
            EXPECT_FALSE(MarkedNear(marks, lines, place, 4))
                << place.latitude << ", " << place.longitude;
        }
    }
}

TEST(CoastMarks, MarkTheCoastsOfThePackagedDataWhereTheyAreAndNowhereElse)
{
    const Coastlines coast = Coastlines::Read();
    const std::vector<Scene> scenes{
        {"British Isles, northbound",
         {54.0, -3.0},
         false,
         {{50.066, -5.714}, {51.143, 1.372}, {54.116, -0.080}, {58.672, -3.376}, {55.381, -7.374}},
         {{55.0, -20.0}, {56.0, 3.0}, {52.5, -1.5}, {53.4, -7.8}}},
        {"Mediterranean, southbound",
         {39.0, 12.0},
         true,
         {{36.688, 15.136}, {37.079, 11.046}, {43.009, 9.357}},
         {{39.5, 12.0}, {36.5, 18.5}, {34.0, 15.0}}},
    };
    ExpectMarks(coast, scenes, 700, 2);
}

TEST(CoastMarks, AnIslandAcrossTheDateLineAndOneAroundThePole)
{
    // A square island from 10° to 12°N and from 179°E to 179°W, and a round one within 2° of
    // the north pole: marked along their shores, unmarked inside.
    const Coastlines coast({{{10, 179}, {10, -179}, {12, -179}, {12, 179}, {10, 179}}, [] {
                                std::vector<Degrees> circle;
                                for (int east = -180; east <= 180; east += 10) {
                                    circle.push_back({88.0, static_cast<double>(east)});
                                }
                                return circle;
                            }()});
    const std::vector<Scene> scenes{
        {"date line",
         {11.0, 180.0},
         false,
         {{10.0, 180.0}, {12.0, 180.0}, {11.0, 179.0}, {11.0, -179.0}},
         {{11.0, 180.0}, {11.0, 176.0}, {11.0, -176.0}}},
        {"pole",
         {81.0, 0.0},
         false,
         {{88.0, 0.0}, {88.0, 90.0}, {88.0, -90.0}, {88.0, 180.0}},
         {{90.0, 0.0}, {85.0, 0.0}}},
    };
    ExpectMarks(coast, scenes, 1200, 1);
}

TEST(CoastMarks, ATracerOfLinesOneByOneMarksWhatTheWholePassMarks)
{
    const Coastlines coast = Coastlines::Read();
    // Long enough for the tracer to mark it in three stretches, with lines of no place in it.
    std::vector<PixelPlaces> lines = PassOver({54.0, -3.0}, false, 2500);
    lines[1300].latitude.fill(std::nan(""));
    lines[1300].longitude.fill(std::nan(""));
    const SwathMarks whole = MarkCoastlines(coast, lines);
    CoastTracer tracer(coast);
    for (const PixelPlaces& line : lines) {
        tracer.Add(line);
    }
    const SwathMarks traced = tracer.Finish();
    ASSERT_EQ(traced.Lines(), whole.Lines());
    std::size_t marked = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
            ASSERT_EQ(traced.Marked(line, pixel), whole.Marked(line, pixel))
                << line << ", " << pixel;
            marked += whole.Marked(line, pixel) ? 1 : 0;
        }
    }
    EXPECT_GT(marked, 500U);
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        EXPECT_FALSE(whole.Marked(1300, pixel));
    }
    EXPECT_EQ(MarkCoastlines(coast, {}).Lines(), 0U);
}

TEST(CoastMarks, MissingOrForeignDataIsAnErrorThatNamesFileAndPackage)
{
    const testsupport::TempDir dir;
    testsupport::WriteWholeFile(dir.File("text.nc"), "not a netCDF file\n");
    testsupport::ExpectError<CoastlineError>(
        [&] { Coastlines::Read(dir.File("missing.nc")); },
        "Cannot read the coastlines in " + dir.File("missing.nc") +
            ": No such file or directory (they come with the package gmt-gshhg-low)",
        std::nullopt);
    testsupport::ExpectError<CoastlineError>(
        [&] { Coastlines::Read(dir.File("text.nc")); },
        "Cannot read the coastlines in " + dir.File("text.nc") +
            ": NetCDF: Unknown file format (they come with the package gmt-gshhg-low)",
        std::nullopt);
}

} // namespace
} // namespace pass
