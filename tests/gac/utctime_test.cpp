#include "gac/utctime.h"

#include <gtest/gtest.h>

namespace gac {
namespace {

TEST(UtcTime, PrintsTheCalendarDateCutToTheSecond)
{
    const struct
    {
        const char* name;
        UtcTime time;
        const char* text;
        const char* iso;
    } rows[] = {
        {"morning", {2004, 75, 37'200'000}, "2004-03-15 10:20:00", "2004-03-15T10:20:00.000Z"},
        {"half a second is cut, not rounded",
         {2004, 75, 37'799'500},
         "2004-03-15 10:29:59",
         "2004-03-15T10:29:59.500Z"},
        {"last moment of a day",
         {2009, 132, 86'399'999},
         "2009-05-12 23:59:59",
         "2009-05-12T23:59:59.999Z"},
        {"new year's day", {2010, 1, 0}, "2010-01-01 00:00:00", "2010-01-01T00:00:00.000Z"},
        {"day 366 of a leap year",
         {2008, 366, 3'600'000},
         "2008-12-31 01:00:00",
         "2008-12-31T01:00:00.000Z"},
        {"29 February", {2012, 60, 45'296'789}, "2012-02-29 12:34:56", "2012-02-29T12:34:56.789Z"},
        {"1 March after a common February",
         {2011, 60, 0},
         "2011-03-01 00:00:00",
         "2011-03-01T00:00:00.000Z"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TimeText(row.time), row.text);
        EXPECT_EQ(IsoTimeText(row.time), row.iso);
        EXPECT_TRUE(IsValidTime(row.time));
        EXPECT_EQ(TimeFromMilliseconds(MillisecondsSinceEpoch(row.time)), row.time);
    }
}

TEST(UtcTime, OrdersAcrossMidnightAndTheNewYear)
{
    const UtcTime beforeMidnight{2004, 75, 86'399'500};
    const UtcTime afterMidnight{2004, 76, 0};
    const UtcTime lastOfYear{2004, 366, 86'399'500};
    const UtcTime firstOfNext{2005, 1, 0};
    EXPECT_LT(beforeMidnight, afterMidnight);
    EXPECT_LT(lastOfYear, firstOfNext);
    EXPECT_GT(firstOfNext, afterMidnight);
    EXPECT_EQ(MillisecondsSinceEpoch(afterMidnight) - MillisecondsSinceEpoch(beforeMidnight), 500);
    EXPECT_EQ(MillisecondsSinceEpoch(firstOfNext) - MillisecondsSinceEpoch(lastOfYear), 500);
    EXPECT_EQ(TimeFromMilliseconds(MillisecondsSinceEpoch(lastOfYear) + 500), firstOfNext);
}

TEST(UtcTime, TellsTimesThatCannotBe)
{
    EXPECT_FALSE(IsValidTime({2005, 366, 0})); // not a leap year
    EXPECT_FALSE(IsValidTime({2005, 0, 0}));
    EXPECT_FALSE(IsValidTime({2005, 10, 86'400'000}));
    EXPECT_FALSE(IsValidTime({2005, 10, -1}));
    // Whatever a file holds still prints, carried over into the next day.
    EXPECT_EQ(TimeText({2005, 365, 86'400'000}), "2006-01-01 00:00:00");
}

} // namespace
} // namespace gac
