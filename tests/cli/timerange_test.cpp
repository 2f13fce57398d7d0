#include "cli/linerange.h"
#include "cli/timerange.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kSecond = 1'000;

TEST(ParseTimeRange, TakesHoursMinutesAndOptionalSecondsOnEachSide)
{
    const struct
    {
        const char* text;
        std::optional<std::int64_t> startMs; ///< nothing: the text is refused
        std::int64_t endMs;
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
        {"9:05-9:20", 9 * kHour + 5 * kMinute, 9 * kHour + 20 * kMinute},
        {"9:05:30-10:00", 9 * kHour + 5 * kMinute + 30 * kSecond, 10 * kHour},
        {"009:05-9:20", std::nullopt, 0},
        {"9:5-9:20", std::nullopt, 0},
        {":05-9:20", std::nullopt, 0},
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
        const std::optional<TimeRange> range = ParseTimeRange(c.text);
        ASSERT_EQ(range.has_value(), c.startMs.has_value());
        if (range) {
            EXPECT_TRUE(range->ofDay);
            EXPECT_EQ(range->start, *c.startMs);
            EXPECT_EQ(range->end, c.endMs);
        }
    }
}

TEST(ParseTimeRange, TakesAnIsoIntervalOfTwoUtcDateTimes)
{
    // 2004-03-15 is day 12492 after 1970-01-01.
    constexpr std::int64_t kMarch15 = 12'492LL * 24 * kHour;
    const struct
    {
        const char* text;
        std::optional<std::int64_t> start; ///< nothing: the text is refused
        std::int64_t end;
    } cases[] = {
        {"2004-03-15T10:22:00Z/2004-03-15T10:24:00Z", kMarch15 + 10 * kHour + 22 * kMinute,
         kMarch15 + 10 * kHour + 24 * kMinute},
        {"2004-03-15T23:50Z/2004-03-16T00:20:30Z", kMarch15 + 23 * kHour + 50 * kMinute,
         kMarch15 + 24 * kHour + 20 * kMinute + 30 * kSecond},
        {"2004-02-29T00:00:00Z/2004-02-29T00:00:00Z", kMarch15 - 15LL * 24 * kHour,
         kMarch15 - 15LL * 24 * kHour},
        {"2003-02-29T00:00:00Z/2003-03-01T00:00:00Z", std::nullopt, 0},
        {"2004-03-15T10:24:00Z/2004-03-15T10:22:00Z", std::nullopt, 0},
        {"2004-03-15T10:22:00/2004-03-15T10:24:00Z", std::nullopt, 0},
        {"2004-03-15T9:22:00Z/2004-03-15T10:24:00Z", std::nullopt, 0},
        {"2004-13-15T10:22:00Z/2004-13-15T10:24:00Z", std::nullopt, 0},
        {"2004-03-15 10:22:00Z/2004-03-15 10:24:00Z", std::nullopt, 0},
        {"2004-03-15T10:22:00Z/", std::nullopt, 0},
        {"2004-03-15T10:22:00Z-2004-03-15T10:24:00Z", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TimeRange> range = ParseTimeRange(c.text);
        ASSERT_EQ(range.has_value(), c.start.has_value());
        if (range) {
            EXPECT_FALSE(range->ofDay);
            EXPECT_EQ(range->start, *c.start);
            EXPECT_EQ(range->end, c.end);
        }
    }
    EXPECT_EQ(ParseTimeRange("2004-03-15T23:50:00Z/2004-03-16T00:20:00Z")->Text(),
              "2004-03-15T23:50:00Z and 2004-03-16T00:20:00Z");
    EXPECT_EQ(ParseTimeRange("9:05-9:20")->Text(), "09:05:00 and 09:20:00 UTC");
}

TEST(TimeRange, HoldsBothEndsAndRunsAcrossMidnightWhenTheEndComesFirst)
{
    const TimeRange day{true, 10 * kHour, 11 * kHour};
    const TimeRange night{true, 23 * kHour, 1 * kHour};
    const struct
    {
        std::int64_t msOfDay;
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
        // Any day's: the same moment days later.
        EXPECT_EQ(day.Contains(c.msOfDay + 12'492LL * 24 * kHour), c.inDay);
    }
    EXPECT_EQ(TimeOfDayText(23 * kHour + 5 * kMinute + 9 * kSecond + 999), "23:05:09");

    const TimeRange interval{false, 12'492LL * 24 * kHour, 12'493LL * 24 * kHour};
    EXPECT_FALSE(interval.Contains(interval.start - 1));
    EXPECT_TRUE(interval.Contains(interval.start + 10 * kHour));
    EXPECT_TRUE(interval.Contains(interval.end));
    EXPECT_FALSE(interval.Contains(interval.end + 10 * kHour));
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
