#include "pass/swathrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace pass {
namespace {

/// A line whose pixel p lies where `at` puts it.
PixelPlaces Line(const std::function<std::pair<double, double>(std::size_t pixel)>& at)
{
    PixelPlaces places;
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        std::tie(places.latitude[pixel], places.longitude[pixel]) = at(pixel);
    }
    return places;
}

std::vector<std::size_t> Marked(const PixelPlaces* before, const PixelPlaces& line)
{
    std::array<bool, gac::kPixelsPerLine> marks{};
    MarkGrid(before, line, kGridStep, marks);
    std::vector<std::size_t> pixels;
    for (std::size_t pixel = 0; pixel < marks.size(); ++pixel) {
        if (marks[pixel]) {
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

TEST(SwathRows, GridMarksThePixelsBesideEachTenDegreeLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Latitude 5 to 45.8 along the line: lines at 10, 20, 30 and 40, after pixels 49, 149, ...
    const PixelPlaces north = Line([](std::size_t p) {
        return std::pair{5.0 + 0.1 * static_cast<double>(p), 1.0};
    });
    EXPECT_EQ(Marked(nullptr, north), (std::vector<std::size_t>{49, 149, 249, 349}));
    // Across the date line: 175.05 up to 180, then from -180 to -144.15: 180 is a line too.
    const PixelPlaces dateLine = Line([](std::size_t p) {
        return std::pair{1.0, std::remainder(175.05 + 0.1 * static_cast<double>(p), 360.0)};
    });
    EXPECT_EQ(Marked(nullptr, dateLine), (std::vector<std::size_t>{49, 149, 249, 349}));
    // A line without places gets no marks, even beside one with them.
    const PixelPlaces nowhere = Line([nan](std::size_t) { return std::pair{nan, nan}; });
    EXPECT_TRUE(Marked(nullptr, nowhere).empty());
    EXPECT_TRUE(Marked(&north, nowhere).empty());
    // From the line before to this one, every pixel crosses latitude 30.
    const PixelPlaces below = Line([](std::size_t) { return std::pair{29.99, 1.0}; });
    const PixelPlaces above = Line([](std::size_t) { return std::pair{30.01, 1.0}; });
    EXPECT_EQ(Marked(&below, above).size(), gac::kPixelsPerLine);
    EXPECT_TRUE(Marked(&above, above).empty());
}

/// Maps of counts to greys: a quarter of the count, its inverse, an eighth.
struct Maps
{
    GreyMap identity{};
    GreyMap inverse{};
    GreyMap half{};
    Maps()
    {
        for (std::size_t count = 0; count < identity.size(); ++count) {
            identity[count] = static_cast<std::uint8_t>(count / 4);
            inverse[count] = static_cast<std::uint8_t>(255 - count / 4);
            half[count] = static_cast<std::uint8_t>(count / 8);
        }
    }
};

using Counts = std::array<std::uint16_t, gac::kPixelsPerLine>;

/// The row of one line whose channels all hold `counts`.
std::vector<std::uint8_t> RowOfLine(SwathRows& rows, const Counts& counts,
                                    const PixelPlaces* places = nullptr,
                                    std::span<const std::uint8_t> coast = {})
{
    const std::array<std::span<const std::uint16_t>, 3> three{counts, counts, counts};
    const SwathLine line{std::span(three).first(rows.Channels()), places, coast};
    const auto row = rows.Row(std::span(&line, 1), nullptr);
    return {row.begin(), row.end()};
}

TEST(SwathRows, DrawsGreyOrTheCompositeThroughEachChannelsOwnMap)
{
    const Maps maps;
    Counts counts{};
    std::iota(counts.begin(), counts.end(), std::uint16_t{100});
    const std::array<std::span<const std::uint16_t>, 3> three{counts, counts, counts};
    const PixelPlaces places{};

    SwathRows grey({maps.identity}, {});
    EXPECT_EQ(grey.BytesPerPixel(), 1U);
    const auto greyRow = RowOfLine(grey, counts);
    ASSERT_EQ(greyRow.size(), gac::kPixelsPerLine);
    EXPECT_EQ(greyRow[0], 25);
    EXPECT_EQ(greyRow[408], 127);

    SwathRows composite({maps.identity, maps.inverse, maps.half}, {});
    EXPECT_EQ(composite.BytesPerPixel(), 3U);
    const SwathLine colourLine{three, &places, {}};
    const auto colourRow = composite.Row(std::span(&colourLine, 1), nullptr);
    ASSERT_EQ(colourRow.size(), 3 * gac::kPixelsPerLine);
    EXPECT_EQ(colourRow[0], 25);
    EXPECT_EQ(colourRow[1], 230);
    EXPECT_EQ(colourRow[2], 12);

    // A grey picture with its grid is grey in colour, the grid yellow.
    SwathRows gridded({maps.identity}, {.grid = true});
    const PixelPlaces north = Line([](std::size_t p) {
        return std::pair{5.0 + 0.1 * static_cast<double>(p), 1.0};
    });
    const auto griddedRow = RowOfLine(gridded, counts, &north);
    EXPECT_EQ(griddedRow[0], 25);
    EXPECT_EQ(griddedRow[1], 25);
    EXPECT_EQ(griddedRow[2], 25);
    EXPECT_EQ(griddedRow[49 * 3], 255);
    EXPECT_EQ(griddedRow[49 * 3 + 1], 255);
    EXPECT_EQ(griddedRow[49 * 3 + 2], 0);

    EXPECT_THROW(SwathRows({maps.identity, maps.inverse}, {}), std::invalid_argument);
    const SwathLine oneChannel{std::span(three).first(1), &places, {}};
    EXPECT_THROW(composite.Row(std::span(&oneChannel, 1), nullptr), std::invalid_argument);
    EXPECT_THROW(composite.Row({}, nullptr), std::invalid_argument);
    for (const std::int32_t width : {0, -1, 410}) {
        EXPECT_THROW(SwathRows({maps.identity}, {.width = width}), std::invalid_argument) << width;
    }
}

TEST(SwathRows, CoastlinesInTheirOwnColourOverTheGridAndNorthUpTurnsTheRow)
{
    const Maps maps;
    Counts counts{};
    std::iota(counts.begin(), counts.end(), std::uint16_t{100});
    std::array<std::uint8_t, gac::kPixelsPerLine> coast{};
    coast[10] = 1;
    coast[49] = 1;
    const PixelPlaces north = Line([](std::size_t p) {
        return std::pair{5.0 + 0.1 * static_cast<double>(p), 1.0};
    });
    const auto colourAt = [](const std::vector<std::uint8_t>& row, std::size_t pixel) {
        return std::array{row[pixel * 3], row[pixel * 3 + 1], row[pixel * 3 + 2]};
    };

    SwathRows coastal({maps.identity}, {.grid = true, .coastlines = true});
    const auto row = RowOfLine(coastal, counts, &north, coast);
    EXPECT_EQ(colourAt(row, 10), kCoastColour);
    EXPECT_EQ(colourAt(row, 49), kCoastColour); // the coast over the grid line
    EXPECT_EQ(colourAt(row, 149), kGridColour);
    EXPECT_EQ(colourAt(row, 11), (std::array<std::uint8_t, 3>{27, 27, 27}));

    // Without coastlines asked for, the marks given are not drawn; a grey picture stays grey.
    SwathRows plain({maps.identity}, {});
    EXPECT_EQ(RowOfLine(plain, counts, &north, coast)[10], 27);

    // North up: the same row end to end, marks and all.
    SwathRows turned({maps.identity}, {.grid = true, .coastlines = true, .northUp = true});
    const auto turnedRow = RowOfLine(turned, counts, &north, coast);
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        ASSERT_EQ(colourAt(turnedRow, gac::kPixelsPerLine - 1 - pixel), colourAt(row, pixel))
            << pixel;
    }
}

TEST(SwathRows, RowsOfSeveralLinesAndFewerPixelsAreMeansOfTheCountsThereAre)
{
    const Maps maps;
    // Two lines: 400 and 800 everywhere, but for missing counts (0) in the second line's
    // first pixels and in both lines' last pixel.
    Counts first{};
    Counts second{};
    first.fill(400);
    second.fill(800);
    second[0] = 0;
    second[1] = 0;
    first[408] = 0;
    second[408] = 0;
    const std::array<std::span<const std::uint16_t>, 1> firstSpans{first};
    const std::array<std::span<const std::uint16_t>, 1> secondSpans{second};
    const std::array<SwathLine, 2> lines{SwathLine{firstSpans, nullptr, {}},
                                         SwathLine{secondSpans, nullptr, {}}};

    struct Case
    {
        std::int32_t width;
        std::size_t column;
        std::uint8_t grey; // a quarter of the mean count
    };
    const std::vector<Case> cases{
        {409, 0, 100},   // the first line's alone where the second has none
        {409, 2, 150},   // (400 + 800) / 2
        {409, 408, 0},   // no count at all: black
        {204, 0, 125},   // pixels 0 to 2 of both lines: 400, 400, 400, 800 -> 500
        {204, 203, 150}, // pixels 407 and 408: 400 and 800 of 407 only
        {1, 0, 150},     // every count: (408 * 400 + 406 * 800) / 814 = 599.5, rounded up
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        SwathRows rows({maps.identity}, {.width = test.width});
        EXPECT_EQ(rows.Width(), test.width);
        const auto row = rows.Row(lines, nullptr);
        ASSERT_EQ(row.size(), static_cast<std::size_t>(test.width));
        EXPECT_EQ(row[test.column], test.grey) << test.column;
    }

    // A mark on any pixel or line a row's pixel combines is kept.
    std::array<std::uint8_t, gac::kPixelsPerLine> coast{};
    coast[5] = 1;
    const std::array<SwathLine, 2> coastal{SwathLine{firstSpans, nullptr, {}},
                                           SwathLine{secondSpans, nullptr, coast}};
    SwathRows marked({maps.identity}, {.coastlines = true, .width = 100});
    const auto markedRow = marked.Row(coastal, nullptr);
    EXPECT_EQ(markedRow[3], kCoastColour[0]);
    EXPECT_EQ(markedRow[4], kCoastColour[1]); // column 1 covers pixels 5 to 8
    EXPECT_NE(markedRow[0], kCoastColour[0]);
}

TEST(SwathRows, ScaledRowsKeepTheShapeAndNorthUpTurnsSouthboundPasses)
{
    struct Case
    {
        std::int32_t lines;
        std::int32_t width;
        std::int32_t rows;
    };
    for (const Case& test : std::vector<Case>{{1000, 409, 1000},
                                              {13000, 409, 13000},
                                              {1000, 200, 489},
                                              {409, 1, 1},
                                              {100, 1, 1},
                                              {1, 409, 1},
                                              {13000, 100, 3178}}) {
        EXPECT_EQ(ScaledRows(test.lines, test.width), test.rows) << test.lines << " " << test.width;
    }
    EXPECT_TRUE(TurnsNorthUp({.latitude = 600000}, {.latitude = 400000}));
    EXPECT_FALSE(TurnsNorthUp({.latitude = 400000}, {.latitude = 600000}));
    EXPECT_FALSE(TurnsNorthUp({.latitude = 400000}, {.latitude = 400000}));
}

} // namespace
} // namespace pass
