#include "cli/linerange.h"
#include "cli/timerange.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

constexpr std::int32_t kHour = 3'600'000;
constexpr std::int32_t kMinute = 60'000;
constexpr std::int32_t kSecond = 1'000;

TEST(ParseTimeRange, TakesHoursMinutesAndOptionalSecondsOnEachSide)
{
    const struct
    {
        const char* text;
        std::optional<std::int32_t> startMs; ///< nothing: the text is refused
        std::int32_t endMs;
    } cases[] = {
        {"10:30-10:45", 10 * kHour + 30 * kMinute, 10 * kHour + 45 * kMinute},
        {"10:30:15-10:45:59", 10 * kHour + 30 * kMinute + 15 * kSecond,
         10 * kHour + 45 * kMinute + 59 * kSecond},
        {"23:55-00:05", 23 * kHour + 55 * kMinute, 5 * kMinute},
        {"00:00-23:59:59", 0, 24 * kHour - kSecond},
        {"10:30-10:30", 10 * kHour + 30 * kMinute, 10 * kHour + 30 * kMinute},
        {"24:00-01:00", std::nullopt, 0},
        {"10:60-11:00", std::nullopt, 0},
        {"10:00:60-11:00", std::nullopt, 0},
        {"1:00-2:00", std::nullopt, 0},
        {"10:00", std::nullopt, 0},
        {"10:00-", std::nullopt, 0},
        {"-10:00", std::nullopt, 0},
        {"10:00-11:00-12:00", std::nullopt, 0},
        {"10:00:00:00-11:00", std::nullopt, 0},
        {"10-11", std::nullopt, 0},
        {"1a:00-11:00", std::nullopt, 0},
        {" 10:00-11:00", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TimeOfDayRange> range = ParseTimeRange(c.text);
        ASSERT_EQ(range.has_value(), c.startMs.has_value());
        if (range) {
            EXPECT_EQ(range->startMs, *c.startMs);
            EXPECT_EQ(range->endMs, c.endMs);
        }
    }
}

TEST(TimeOfDayRange, HoldsBothEndsAndRunsAcrossMidnightWhenTheEndComesFirst)
{
    const TimeOfDayRange day{10 * kHour, 11 * kHour};
    const TimeOfDayRange night{23 * kHour, 1 * kHour};
    const struct
    {
        std::int32_t msOfDay;
        bool inDay;
        bool inNight;
    } cases[] = {
        {10 * kHour - 1, false, false}, {10 * kHour, true, false},
        {11 * kHour, true, false},      {11 * kHour + 1, false, false},
        {23 * kHour - 1, false, false}, {23 * kHour, false, true},
        {24 * kHour - 1, false, true},  {0, false, true},
        {1 * kHour, false, true},       {1 * kHour + 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TimeOfDayText(c.msOfDay));
        EXPECT_EQ(day.Contains(c.msOfDay), c.inDay);
        EXPECT_EQ(night.Contains(c.msOfDay), c.inNight);
    }
    EXPECT_EQ(TimeOfDayText(23 * kHour + 5 * kMinute + 9 * kSecond + 999), "23:05:09");
}

TEST(ParseLineRange, TakesTwoUnsignedNumbers)
{
    EXPECT_EQ(ParseLineRange("1:2")->end, 2);
    EXPECT_EQ(ParseLineRange("12:345")->start, 12);
    for (const char* text : {"1", "1:", ":2", "+1:2", "1:-2", "1:2:3", "a:2", "99999999999:1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseLineRange(text));
    }
}

} // namespace
} // namespace cli
