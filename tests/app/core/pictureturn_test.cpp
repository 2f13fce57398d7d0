#include "app/core/pictureturn.h"
#include "fixtures/realisticgac.h"
#include "pass/passpicture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PictureTurn, TurnedLinesPixelsAndRangesMapBothWaysAndNotTurnedIsTheFilesOrder)
{
    const PictureTurn turned(1000, true);
    const PictureTurn straight(1000, false);
    const struct
    {
        std::int32_t line;
        std::int32_t shown;
    } lines[] = {{1, 1000}, {1000, 1}, {400, 601}, {500, 501}};
    for (const auto& row : lines) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(turned.Line(row.line), row.shown);
        EXPECT_EQ(turned.Line(row.shown), row.line);
        EXPECT_EQ(straight.Line(row.line), row.line);
    }
    for (const int pixel : {1, 205, 409, 100}) {
        EXPECT_EQ(turned.Pixel(turned.Pixel(pixel)), pixel);
        EXPECT_EQ(straight.Pixel(pixel), pixel);
    }
    EXPECT_EQ(turned.Pixel(1), 409);
    EXPECT_EQ(turned.Pixel(205), 205); // the nadir stays in the middle

    // The lines OK writes, 101 to 200, are shown lines 801 to 900; one line stays one line,
    // the whole pass the whole pass.
    const struct
    {
        PictureTurn::Lines file;
        PictureTurn::Lines shown;
    } ranges[] = {{{101, 201}, {801, 901}}, {{1000, 1001}, {1, 2}}, {{1, 1001}, {1, 1001}}};
    for (const auto& row : ranges) {
        SCOPED_TRACE(row.file.first);
        EXPECT_EQ(turned.Range(row.file.first, row.file.end), row.shown);
        EXPECT_EQ(turned.Range(row.shown.first, row.shown.end), row.file);
        EXPECT_EQ(straight.Range(row.file.first, row.file.end), row.file);
    }

    // A break before line 300 is the edge between lines 299 and 300: turned, 299 is shown below
    // 300, at the top of the row of shown line 702.
    EXPECT_EQ(straight.EdgeBefore(300), 300);
    EXPECT_EQ(turned.EdgeBefore(300), 702);
    EXPECT_EQ(turned.Line(299), 702);
}

TEST(PictureTurn, TurningKeepsTheSameLinesOnTheScreen)
{
    const PictureTurn straight(1000, false);
    const PictureTurn turned(1000, true);
    // Lines 101 to 150 at the top: turned, 851 (line 150) to 900 (line 101).
    EXPECT_EQ(straight.FirstAfter(turned, 101, 50), 851);
    EXPECT_EQ(turned.FirstAfter(straight, 851, 50), 101);
    EXPECT_EQ(straight.FirstAfter(turned, 1, 1000), 1);
    EXPECT_EQ(straight.FirstAfter(straight, 101, 50), 101);
}

TEST(PictureTurn, NorthUpTurnsASouthboundPassOnly)
{
    const testsupport::TempDir dir;
    const struct
    {
        const char* name;
        gac::UtcTime start;
        bool northUp;
        bool turned;
    } rows[] = {
        {"southbound", {2004, 75, 37'200'000}, true, true},
        {"northbound", {2004, 75, 39'600'000}, true, false},
        {"southbound without North Up", {2004, 75, 37'200'000}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("pass.GC");
        fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(row.start, 400)});
        const std::optional<pass::PassPicture> picture = pass::MakePassPicture(path);
        ASSERT_TRUE(picture.has_value());
        const PictureTurn turn = PictureTurn::NorthUp(*picture, row.northUp);
        EXPECT_EQ(turn.Turned(), row.turned);
        EXPECT_EQ(turn.Line(1), row.turned ? 400 : 1);
    }
    EXPECT_FALSE(PictureTurn::NorthUp(pass::PassPicture{}, true).Turned());
}

} // namespace
} // namespace app
