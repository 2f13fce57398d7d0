/*
 * Checks the two steps that turn pass times into a timeline: LayOutTimeline gives each satellite a
 * band and divides it into lanes, so that files sharing time do not cover each other, and
 * AxisTicks chooses the labelled times below. The layout tests build folder rows by hand and find
 * the file of a bar through its row index. The axis test feeds spans from six hours to 45 years at
 * one fixed width and checks labels, bounds and distances.
 */
#include "app/core/timelinelayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// 15 March 2010 at `minute` minutes past 10:00 UTC.
gac::UtcTime At(std::int32_t minute)
{
    // Day 74 is 31 + 28 + 15. The last value counts milliseconds from midnight, so At(20) is 620
    // minutes, or 37,200,000.
    return {2010, 74, (600 + minute) * 60'000};
}

pass::FolderRow Row(const std::string& path, const std::string& satellite, std::int32_t from,
                    std::int32_t to)
{
    pass::FolderRow row;
    row.path = path;
    row.satellite = satellite;
    row.passes.push_back({1, 2, At(from), At(to)});
    return row;
}

TEST(TimelineLayout, ABandPerSatelliteAndALaneForEachFileThatSharesTime)
{
    // This row has a time but also an error, and so gets no bar. The untimed row below has no
    // pass, so NOAA-17 does not even get a band.
    pass::FolderRow failed = Row("failed.GC", "NOAA-18", 0, 1);
    failed.error = "Read beyond end of file";
    pass::FolderRow untimed;
    untimed.path = "untimed.GC";
    untimed.satellite = "NOAA-17";
    const std::vector<pass::FolderRow> rows = {
        Row("c.GC", "NOAA-18", 20, 30), // after a gap: back in the first lane
        Row("a.GC", "NOAA-18", 0, 6),   //
        Row("a.WI", "NOAA-18", 0, 6),   // the same time: a lane of its own
        Row("b.GC", "NOAA-18", 5, 11),  // overlaps both: a third lane
        Row("m.GC", "Metop-A", 2, 8),   // a band of its own, above by name
        Row("d.GC", "NOAA-18", 11, 15), // after a.GC ends, in its lane
        failed,
        untimed,
    };
    const app::TimelineLayout layout = app::LayOutTimeline(rows);
    EXPECT_EQ(layout.satellites, (std::vector<std::string>{"Metop-A", "NOAA-18"}));
    EXPECT_EQ(layout.lanes, (std::vector<int>{1, 3}));
    // Bars are expected by satellite, then by start. When d.GC starts at 11, lane 0 has been free
    // since a.GC ended at 6, so it takes that lowest free lane and no fourth one is opened.
    const struct
    {
        const char* path;
        std::size_t satellite;
        int lane;
    } expected[] = {{"m.GC", 0, 0}, {"a.GC", 1, 0}, {"a.WI", 1, 1},
                    {"b.GC", 1, 2}, {"d.GC", 1, 0}, {"c.GC", 1, 0}};
    // Stops the test on a wrong count, because the loop uses one index for both arrays.
    ASSERT_EQ(layout.bars.size(), std::size(expected));
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const app::TimelineBar& bar = layout.bars[i];
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(rows[bar.row].path, expected[i].path);
        EXPECT_EQ(bar.satellite, expected[i].satellite);
        EXPECT_EQ(bar.lane, expected[i].lane);
    }
    EXPECT_EQ(layout.first, gac::MillisecondsSinceEpoch(At(0)));
    EXPECT_EQ(layout.last, gac::MillisecondsSinceEpoch(At(30)));
}

TEST(TimelineLayout, NoBarsWithoutTimes)
{
    pass::FolderRow untimed;
    untimed.path = "untimed.GC";
    const std::vector<pass::FolderRow> rows = {untimed};
    const app::TimelineLayout layout = app::LayOutTimeline(rows);
    EXPECT_TRUE(layout.bars.empty());
    EXPECT_TRUE(layout.satellites.empty());
}

} // namespace

namespace {

/// Milliseconds since 1970 of `date` ("YYYY-MM-DD") at hh:mm UTC.
std::int64_t Ms(const char* date, int hours = 0, int minutes = 0)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    EXPECT_EQ(std::sscanf(date, "%d-%u-%u", &year, &month, &day), 3);
    const std::chrono::sys_days days{std::chrono::year(year) / month / day};
    // 60LL makes the time of day 64-bit before it is scaled; 10:00 adds 36,000,000.
    return std::chrono::duration_cast<std::chrono::milliseconds>(days.time_since_epoch()).count() +
           (hours * 60LL + minutes) * 60'000;
}

TEST(TimelineAxis, StepsFollowTheSpanSoThatLabelsNeverOverlap)
{
    constexpr double kAxisPixels = 800;
    constexpr int kSpacing = 90;
    // Each expected step is at least 90 pixels wide. Six hours on 800 pixels give 133 for an hour.
    // 45 years give about 17.8 for a year, so five years would be 88.9, just short, and the labels
    // come ten years apart.
    const struct
    {
        const char* span;
        std::int64_t first;
        std::int64_t last;
        std::vector<std::string> labels;
    } cases[] = {
        {"hours",
         Ms("2010-03-15", 10),
         Ms("2010-03-15", 16),
         {"10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"}},
        {"days, the date where a day begins",
         Ms("2010-03-14", 0),
         Ms("2010-03-17", 0),
         {"2010-03-14", "12:00", "2010-03-15", "12:00", "2010-03-16", "12:00", "2010-03-17"}},
        {"a month",
         Ms("2010-03-01"),
         Ms("2010-03-31", 23, 59),
         {"2010-03-01", "2010-03-08", "2010-03-15", "2010-03-22", "2010-03-29"}},
        {"months, on their first days",
         Ms("2010-01-10"),
         Ms("2010-06-10"),
         {"2010-02", "2010-03", "2010-04", "2010-05", "2010-06"}},
        {"years, on their first days",
         Ms("2003-07-01"),
         Ms("2009-02-01"),
         {"2004", "2005", "2006", "2007", "2008", "2009"}},
        {"decades", Ms("1979-06-01"), Ms("2024-06-01"), {"1980", "1990", "2000", "2010", "2020"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        const double pixelsPerMs = kAxisPixels / static_cast<double>(c.last - c.first);
        const std::vector<app::AxisTick> ticks =
            app::AxisTicks(c.first, c.last, pixelsPerMs, kSpacing);
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            labels.push_back(ticks[i].label);
            // Ticks fall on round times inside the span, not on its ends: a span from 10 January
            // has its first month label in February, since 1 January lies before it.
            EXPECT_GE(ticks[i].ms, c.first);
            EXPECT_LE(ticks[i].ms, c.last);
            if (i > 0) {
                EXPECT_GE(static_cast<double>(ticks[i].ms - ticks[i - 1].ms) * pixelsPerMs,
                          kSpacing);
            }
        }
        EXPECT_EQ(labels, c.labels);
    }
}

} // namespace
