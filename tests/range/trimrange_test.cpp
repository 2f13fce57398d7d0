#include "range/minutes.h"
#include "range/rangeerror.h"
#include "range/trimrange.h"
#include "tests/range/probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace range {
namespace {

using rangetest::BarsOf;
using rangetest::EventLog;
using rangetest::LabelsOf;
using rangetest::Select;
using rangetest::ValuesOf;
using Events = std::vector<std::string>;

/// A 2000-record file with the range moved to 500 to 1500 by dragging the line bars.
void SelectAndMoveTo500To1500(TrimRange& range)
{
    Select(range, 2000);
    range.DragTo(BarId::ScrollBar1, 500);
    range.DragTo(BarId::ScrollBar2, 1500);
}

TEST(TrimRange, StartsWithTheDesignSettingsAndEmptyLabels)
{
    const TrimRange range;
    EXPECT_EQ(BarsOf(range), "1..100@2 0..100@0 360..1800@360 360..1800@360");
    EXPECT_EQ(LabelsOf(range), "|||");
    EXPECT_EQ(ValuesOf(range), "0-0 0-0");
    EXPECT_EQ(range.RecordCount(), 0);
    const struct
    {
        BarId bar;
        std::int32_t arrowStep;
        std::int32_t pageStep;
    } rows[] = {
        {BarId::ScrollBar1, 1, 120},
        {BarId::ScrollBar2, 1, 120},
        {BarId::ScrollBar3, 120, 480},
        {BarId::ScrollBar4, 120, 240},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(Name(row.bar)));
        EXPECT_EQ(range.Bar(row.bar).ArrowStep(), row.arrowStep);
        EXPECT_EQ(range.Bar(row.bar).PageStep(), row.pageStep);
    }
}

TEST(TrimRange, BeforeAnyFileEveryMoveIsUndoneAtOnce)
{
    const std::string startUndone = "1..100@1 0..100@0 360..1800@360 360..1800@360";
    const std::string endUndone = "1..100@2 0..100@0 360..1800@360 360..1800@360";
    const struct
    {
        const char* name;
        std::function<void(TrimRange&)> move;
        std::string bars;
        std::string labels;
        std::string values;
    } rows[] = {
        {"start-line bar dragged", [](TrimRange& r) { r.DragTo(BarId::ScrollBar1, 50); },
         startUndone, "1||0|", "1-0 0-0"},
        {"start-line bar stepped right",
         [](TrimRange& r) { r.Scroll(BarId::ScrollBar1, ScrollAction::ArrowRight); }, startUndone,
         "1||0|", "1-0 0-0"},
        // The partner's handler stores StartLine 1 after this bar's handler stored 120; the
        // labels show the value stored last.
        {"start-minute bar dragged", [](TrimRange& r) { r.DragTo(BarId::ScrollBar3, 480); },
         startUndone, "1||0|", "1-0 0-0"},
        {"start-minute bar to its end",
         [](TrimRange& r) { r.Scroll(BarId::ScrollBar3, ScrollAction::ToMaximum); }, startUndone,
         "1||0|", "1-0 0-0"},
        {"end-line bar dragged", [](TrimRange& r) { r.DragTo(BarId::ScrollBar2, 50); }, endUndone,
         "|0||0", "0-0 0-0"},
        {"end-minute bar paged right",
         [](TrimRange& r) { r.Scroll(BarId::ScrollBar4, ScrollAction::PageRight); }, endUndone,
         "|0||0", "0-0 0-0"},
        {"end-minute bar to its end",
         [](TrimRange& r) { r.Scroll(BarId::ScrollBar4, ScrollAction::ToMaximum); }, endUndone,
         "|0||0", "0-0 0-0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrimRange range;
        row.move(range);
        EXPECT_EQ(BarsOf(range), row.bars);
        EXPECT_EQ(LabelsOf(range), row.labels);
        EXPECT_EQ(ValuesOf(range), row.values);
    }
}

TEST(TrimRange, ArrowStepsMoveBothBarsOfAValueAndShowLinesAndWholeMinutes)
{
    TrimRange range;
    Select(range, 2000);
    const struct
    {
        const char* name;
        BarId bar;
        ScrollAction action;
        std::string bars;
        std::string labels;
        std::string values;
    } steps[] = {
        {"start line right", BarId::ScrollBar1, ScrollAction::ArrowRight,
         "1..1760@2 240..2000@2000 1..1760@2 240..2000@2000", "2|2000|0|17", "2-2000 0-16"},
        {"then start minute right", BarId::ScrollBar3, ScrollAction::ArrowRight,
         "1..1760@122 240..2000@2000 1..1760@122 240..2000@2000", "122|2000|1|17", "122-2000 1-16"},
        {"then end line left", BarId::ScrollBar2, ScrollAction::ArrowLeft,
         "1..1760@122 240..2000@1999 1..1760@122 240..2000@1999", "122|1999|1|16", "122-1999 1-16"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        range.Scroll(step.bar, step.action);
        EXPECT_EQ(BarsOf(range), step.bars);
        EXPECT_EQ(LabelsOf(range), step.labels);
        EXPECT_EQ(ValuesOf(range), step.values);
    }
}

TEST(TrimRange, PageStepsCascadeThroughNestedHandlersAndHoldTheMinimumSpan)
{
    TrimRange range;
    SelectAndMoveTo500To1500(range);
    EventLog log(range);

    // A move within the span: the partner follows, its handler finds this bar where it is
    // and shows the labels, then the outer handler shows them again.
    const struct
    {
        std::int32_t end;
        const char* minute;
    } withinSpan[] = {{1260, "10"}, {1020, "8"}, {780, "6"}};
    for (const auto& row : withinSpan) {
        SCOPED_TRACE(row.end);
        range.Scroll(BarId::ScrollBar4, ScrollAction::PageLeft);
        const std::string end = std::to_string(row.end);
        const std::string minute = row.minute;
        EXPECT_EQ(log.Take(),
                  (Events{"ScrollBar4 -> " + end, "ScrollBar2 -> " + end, "end001 = " + end,
                          "end002 = " + minute, "end001 = " + end, "end002 = " + minute}));
        EXPECT_EQ(LabelsOf(range), "500|" + end + "|4|" + minute);
    }

    // 540 is only 40 past the start: the handler puts its bar at 740, which runs it again
    // nested; that run moves the partner, and each of the three runs shows the labels.
    range.Scroll(BarId::ScrollBar4, ScrollAction::PageLeft);
    EXPECT_EQ(log.Take(),
              (Events{"ScrollBar4 -> 540", "ScrollBar4 -> 740", "ScrollBar2 -> 740", "end001 = 740",
                      "end002 = 6", "end001 = 740", "end002 = 6", "end001 = 740", "end002 = 6"}));
    EXPECT_EQ(BarsOf(range), "1..1760@500 240..2000@740 1..1760@500 240..2000@740");
    EXPECT_EQ(ValuesOf(range), "500-740 4-6");

    range.DragTo(BarId::ScrollBar1, 1400);
    EXPECT_EQ(log.Take(), (Events{"ScrollBar1 -> 1400", "ScrollBar1 -> 500", "start001 = 500",
                                  "start002 = 4", "start001 = 500", "start002 = 4"}));

    range.Scroll(BarId::ScrollBar3, ScrollAction::PageRight);
    EXPECT_EQ(log.Take(), (Events{"ScrollBar3 -> 980", "ScrollBar3 -> 500", "start001 = 500",
                                  "start002 = 4", "start001 = 500", "start002 = 4"}));

    EXPECT_EQ(BarsOf(range), "1..1760@500 240..2000@740 1..1760@500 240..2000@740");
    EXPECT_EQ(LabelsOf(range), "500|740|4|6");
    EXPECT_EQ(ValuesOf(range), "500-740 4-6");
}

TEST(TrimRange, ASpanOfExactly240StandsAndAShorterOneIsPushedBackTo240)
{
    const struct
    {
        const char* name;
        BarId bar;
        std::int32_t target;
        std::int32_t start;
        std::int32_t end;
    } rows[] = {
        {"end line to start + 240", BarId::ScrollBar2, 740, 500, 740},
        {"end line to start + 239", BarId::ScrollBar2, 739, 500, 740},
        {"end minute to start + 240", BarId::ScrollBar4, 740, 500, 740},
        {"end minute to start + 239", BarId::ScrollBar4, 739, 500, 740},
        {"end line below the start", BarId::ScrollBar2, 300, 500, 740},
        {"start line to end - 240", BarId::ScrollBar1, 1260, 1260, 1500},
        {"start line to end - 239", BarId::ScrollBar1, 1261, 1260, 1500},
        {"start minute to end - 240", BarId::ScrollBar3, 1260, 1260, 1500},
        {"start minute to end - 239", BarId::ScrollBar3, 1261, 1260, 1500},
        {"start minute beyond the end", BarId::ScrollBar3, 1700, 1260, 1500},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrimRange range;
        SelectAndMoveTo500To1500(range);
        range.DragTo(row.bar, row.target);
        const std::string start = std::to_string(row.start);
        const std::string end = std::to_string(row.end);
        EXPECT_EQ(BarsOf(range), "1..1760@" + start + " 240..2000@" + end + " 1..1760@" + start +
                                     " 240..2000@" + end);
        EXPECT_EQ(LabelsOf(range), start + "|" + end + "|" + std::to_string(MinuteOf(row.start)) +
                                       "|" + std::to_string(MinuteOf(row.end)));
        EXPECT_EQ(range.StartLine(), row.start);
        EXPECT_EQ(range.EndLine(), row.end);
    }
}

TEST(TrimRange, AfterARefusedFileTheEndIsCappedAtTheNewCountOnlyWhenTheSpanIsShort)
{
    const struct
    {
        const char* name;
        std::int32_t target;
        std::string bars;
        std::string labels;
        std::int32_t endLine;
    } rows[] = {
        {"exactly 240 past the start stands", 740,
         "1..1760@500 240..2000@740 1..1760@500 240..2000@740", "500|740|4|6", 740},
        // StartLine + 240 lies above the new count of 100, so the end takes the count, which
        // the bars' old bounds cannot show.
        {"239 past the start", 739, "1..1760@500 240..2000@240 1..1760@500 240..2000@240",
         "500|100|4|0", 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrimRange range;
        SelectAndMoveTo500To1500(range);
        range.SetRecordCount(100);
        EXPECT_THROW(range.ResetTrimRange(), RangeError);
        range.DragTo(BarId::ScrollBar1, 500);
        range.DragTo(BarId::ScrollBar2, row.target);
        EXPECT_EQ(BarsOf(range), row.bars);
        EXPECT_EQ(LabelsOf(range), row.labels);
        EXPECT_EQ(range.EndLine(), row.endLine);
    }
}

TEST(TrimRange, FollowersHearEveryEventAfterTheObserverWithTheValuesStoredByThen)
{
    TrimRange range;
    EventLog log(range);
    Events followed;
    std::string lastValues;
    range.AddFollower([&](const TrimRangeEvent& event) {
        followed.push_back(rangetest::Describe(event));
        lastValues = ValuesOf(range);
    });
    Select(range, 2000);
    EXPECT_EQ(followed, log.Take());
    EXPECT_EQ(lastValues, ValuesOf(range));
    followed.clear();
    range.Scroll(BarId::ScrollBar3, ScrollAction::ArrowRight);
    EXPECT_EQ(followed, log.Take());
    EXPECT_EQ(lastValues, ValuesOf(range));
    // A split range moves no bar, yet followers hear of it.
    followed.clear();
    range.ShowSplitRange(700, 1300);
    EXPECT_EQ(followed, (Events{"start001 = 700", "end001 = 1300"}));
    EXPECT_EQ(lastValues.substr(0, 8), "700-1300");
}

} // namespace
} // namespace range
