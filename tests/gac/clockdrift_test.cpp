#include "gac/clockdrift.h"

#include <gtest/gtest.h>

namespace gac {
namespace {

UtcTime At(int year, int day, int hours, int minutes, int seconds)
{
    return {year, day, ((hours * 60 + minutes) * 60 + seconds) * 1000};
}

TEST(ClockOffset, InterpolatesAlongTheSpanThatHoldsTheTimeAndNothingElsewhere)
{
    const struct
    {
        const char* name;
        const char* satellite;
        UtcTime time;
        std::optional<double> offset;
    } rows[] = {
        // The first NOAA-14 span: 1995 day 13 22:36:33 at -0.37 s to day 213 23:33:50 at 0.59 s.
        {"start of a span", "NOAA-14", At(1995, 13, 22, 36, 33), -0.37},
        {"end of a span", "NOAA-14", At(1995, 213, 23, 33, 50), 0.59},
        {"half way", "NOAA-14",
         TimeFromMilliseconds((MillisecondsSinceEpoch(At(1995, 13, 22, 36, 33)) +
                               MillisecondsSinceEpoch(At(1995, 213, 23, 33, 50))) /
                              2),
         0.11},
        {"before the first span", "NOAA-14", At(1995, 13, 22, 36, 32), std::nullopt},
        {"between two spans", "NOAA-14", At(1995, 213, 23, 50, 0), std::nullopt},
        {"a year written 00", "NOAA-14", At(2000, 18, 23, 59, 0), -0.02},
        {"another satellite at a time of NOAA-14's spans", "NOAA-7", At(1995, 100, 0, 0, 0),
         std::nullopt},
        {"a satellite without tables", "NOAA-10", At(1990, 100, 0, 0, 0), std::nullopt},
        {"a KLM satellite", "NOAA-15", At(2000, 100, 0, 0, 0), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> offset = ClockOffset(row.satellite, row.time);
        ASSERT_EQ(offset.has_value(), row.offset.has_value());
        if (offset) {
            EXPECT_NEAR(*offset, *row.offset, 0.01);
        }
    }
}

} // namespace
} // namespace gac
