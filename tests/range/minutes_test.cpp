#include "range/minutes.h"

#include <gtest/gtest.h>

namespace range {
namespace {

TEST(Minutes, DropTheFractionOfAMinute)
{
    const struct
    {
        std::int32_t line;
        std::int32_t minute;
    } rows[] = {{0, 0}, {119, 0}, {120, 1}, {239, 1}, {1999, 16}, {2000, 16}, {2100, 17}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(MinuteOf(row.line), row.minute);
    }
}

TEST(Minutes, RoundedMinuteTakesTheNearestAndAnExactHalfGoesToEven)
{
    const struct
    {
        std::int32_t lines;
        std::int32_t minute;
    } rows[] = {
        {420, 4}, {540, 4}, {660, 6}, {1980, 16}, {2100, 18}, {2000, 17}, {300, 2}, {60, 0},
        {180, 2}, {59, 0},  {61, 1},  {1979, 16}, {1981, 17}, {241, 2},   {359, 3}, {0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        EXPECT_EQ(RoundedMinuteOf(row.lines), row.minute);
    }
}

} // namespace
} // namespace range
