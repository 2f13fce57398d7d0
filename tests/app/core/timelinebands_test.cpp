#include "app/core/timelinebands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct BandCase
{
    const char* what;
    int height;
    std::vector<int> lanes;
    int laneStep;
    int scrollRange;
};

TEST(TimelineBands, LanesAsWideAsTheRoomAllowsAndScrollingBelowTheNarrowest)
{
    // Names 16 pixels high, lanes of 8 to 15, 8 between bands, 6 above and below.
    const std::vector<BandCase> cases{
        {"room to spare: the widest lanes", 200, {1, 1, 1}, 15, 0},
        {"a band of several lanes with room to spare", 200, {3, 1}, 15, 0},
        {"lanes narrowed just to fit", 60, {2, 2}, 10, 0},
        {"one pixel less: narrower still", 59, {2, 2}, 9, 0},
        {"too many lanes for the room: the narrowest, scrolled", 100, {4, 4, 4, 4, 4, 4}, 8, 144},
        {"many satellites of one lane: bands as high as names, scrolled", 100,
         std::vector<int>(10, 1), 15, 144},
        {"no room at all", 0, {1}, 15, 28},
        {"no bands", 50, {}, 15, 0},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.what);
        const app::BandRoom room{.height = c.height, .nameHeight = 16};
        const app::BandPlacement placed = app::PlaceBands(c.lanes, room);
        EXPECT_EQ(placed.laneStep, c.laneStep);
        EXPECT_EQ(placed.scrollRange, c.scrollRange);
        EXPECT_EQ(placed.scrollRange, std::max(0, placed.height - c.height));
        ASSERT_EQ(placed.bands.size(), c.lanes.size());
        int below = 0; // the foot of the band above, and then its gap
        for (std::size_t i = 0; i < c.lanes.size(); ++i) {
            const app::PlacedBand& band = placed.bands[i];
            EXPECT_GE(band.top, i == 0 ? room.margin : below + room.bandGap) << "band " << i;
            // The name and the lanes within the band, so neither meets another band's.
            EXPECT_GE(band.nameTop, band.top);
            EXPECT_LE(band.nameTop + room.nameHeight, band.top + band.height);
            EXPECT_GE(band.lanesTop, band.top);
            EXPECT_LE(band.lanesTop + c.lanes[i] * placed.laneStep, band.top + band.height);
            below = band.top + band.height;
        }
        const int foot = c.lanes.empty() ? room.margin : below;
        EXPECT_EQ(placed.height, foot + room.margin);
    }
}

} // namespace
