#include "range/minutes.h"
#include "range/rangeerror.h"
#include "range/trimrange.h"
#include "tests/range/probe.h"
#include "tests/support/expecterror.h"

#include <gtest/gtest.h>

#include <string>

namespace range {
namespace {

using rangetest::BarsOf;
using rangetest::LabelsOf;
using rangetest::Select;
using rangetest::ValuesOf;
using testsupport::ExpectErrorMessage;

/// Checks that all of a file of `count` records is selected and everything agrees on it.
void ExpectWholeFileSelected(const TrimRange& range, std::int32_t count)
{
    const std::string n = std::to_string(count);
    const std::string lastStart = std::to_string(count - kMinimumSpan);
    EXPECT_EQ(BarsOf(range), "1.." + lastStart + "@1 240.." + n + "@" + n + " 1.." + lastStart +
                                 "@1 240.." + n + "@" + n);
    EXPECT_EQ(LabelsOf(range), "1|" + n + "|0|" + std::to_string(RoundedMinuteOf(count)));
    EXPECT_EQ(ValuesOf(range), "1-" + n + " 0-" + std::to_string(MinuteOf(count)));
}

void Refused(TrimRange& range, std::int32_t count)
{
    range.SetRecordCount(count);
    EXPECT_THROW(range.ResetTrimRange(), RangeError);
}

TEST(ResetTrimRange, SelectsTheWholeFile)
{
    TrimRange range;
    Select(range, 2000);
    EXPECT_EQ(BarsOf(range), "1..1760@1 240..2000@2000 1..1760@1 240..2000@2000");
    EXPECT_EQ(LabelsOf(range), "1|2000|0|17");
    EXPECT_EQ(range.StartLine(), 1);
    EXPECT_EQ(range.EndLine(), 2000);
    EXPECT_EQ(range.StartMinute(), 0);
    EXPECT_EQ(range.EndMinute(), 16);
}

TEST(ResetTrimRange, CompletesForEveryFileAbove240RecordsWhateverCameBefore)
{
    const struct
    {
        const char* name;
        void (*before)(TrimRange&);
        std::int32_t count;
    } rows[] = {
        // Until a reset has completed the end-minute bar keeps its design minimum of 360.
        {"first file of 300 records", [](TrimRange&) {}, 300},
        {"first file of 241 records", [](TrimRange&) {}, 241},
        {"first file of 359 records", [](TrimRange&) {}, 359},
        {"first file of 360 records", [](TrimRange&) {}, 360},
        {"first file of 5000 records", [](TrimRange&) {}, 5000},
        {"300 after bars moved before any file",
         [](TrimRange& r) {
             r.DragTo(BarId::ScrollBar3, 1000);
             r.DragTo(BarId::ScrollBar4, 1800);
         },
         300},
        {"300 after a refused file of 100", [](TrimRange& r) { Refused(r, 100); }, 300},
        {"300 after 2000", [](TrimRange& r) { Select(r, 2000); }, 300},
        {"2000 after 300", [](TrimRange& r) { Select(r, 300); }, 2000},
        {"the same file again", [](TrimRange& r) { Select(r, 2000); }, 2000},
        {"1000 after 5000 with the range moved to its far end",
         [](TrimRange& r) {
             Select(r, 5000);
             r.DragTo(BarId::ScrollBar1, 4700);
             r.Scroll(BarId::ScrollBar4, ScrollAction::PageLeft);
         },
         1000},
        {"241 after 5000 with the start moved to 4000",
         [](TrimRange& r) {
             Select(r, 5000);
             r.DragTo(BarId::ScrollBar3, 4000);
         },
         241},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrimRange range;
        row.before(range);
        range.SetRecordCount(row.count);
        EXPECT_NO_THROW(range.ResetTrimRange());
        ExpectWholeFileSelected(range, row.count);
    }
}

TEST(ResetTrimRange, RefusesFilesOf240RecordsOrFewerAtTheStartLineBar)
{
    const std::string designBars = "1..100@1 0..100@0 360..1800@360 360..1800@360";
    const struct
    {
        const char* name;
        void (*before)(TrimRange&);
        std::int32_t count;
        std::string bars;
        std::string labels;
        std::string values;
    } rows[] = {
        // The start-line bar moves from 2 to 1 and its handler shows the start.
        {"240 as the first file", [](TrimRange&) {}, 240, designBars, "1||0|", "1-0 0-0"},
        {"100 as the first file", [](TrimRange&) {}, 100, designBars, "1||0|", "1-0 0-0"},
        {"0 as the first file", [](TrimRange&) {}, 0, designBars, "1||0|", "1-0 0-0"},
        // Only the start comes back to 1; bounds, the end and its labels stay.
        {"100 after a moved range",
         [](TrimRange& r) {
             Select(r, 2000);
             r.DragTo(BarId::ScrollBar1, 500);
             r.DragTo(BarId::ScrollBar2, 1500);
         },
         100, "1..1760@1 240..2000@1500 1..1760@1 240..2000@1500", "1|1500|0|12", "1-1500 0-12"},
        // The start-line bar stands at 1 already: no handler runs and nothing changes.
        {"240 after an untouched file", [](TrimRange& r) { Select(r, 2000); }, 240,
         "1..1760@1 240..2000@2000 1..1760@1 240..2000@2000", "1|2000|0|17", "1-2000 0-16"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrimRange range;
        row.before(range);
        range.SetRecordCount(row.count);
        ExpectErrorMessage<RangeError>([&] { range.ResetTrimRange(); },
                                       "Scrollbar property out of range");
        EXPECT_EQ(range.RecordCount(), row.count);
        EXPECT_EQ(BarsOf(range), row.bars);
        EXPECT_EQ(LabelsOf(range), row.labels);
        EXPECT_EQ(ValuesOf(range), row.values);
    }
}

TEST(ResetTrimRange, A241RecordFileAllowsOnlyTheRange1To241)
{
    TrimRange range;
    Select(range, 241);
    const std::string only = "1..1@1 240..241@241 1..1@1 240..241@241";
    EXPECT_EQ(BarsOf(range), only);
    for (const BarId bar :
         {BarId::ScrollBar1, BarId::ScrollBar2, BarId::ScrollBar3, BarId::ScrollBar4}) {
        for (const ScrollAction action :
             {ScrollAction::ArrowLeft, ScrollAction::ArrowRight, ScrollAction::PageLeft,
              ScrollAction::PageRight, ScrollAction::ToMinimum, ScrollAction::ToMaximum}) {
            SCOPED_TRACE(std::string(Name(bar)) + " action " +
                         std::to_string(static_cast<int>(action)));
            range.Scroll(bar, action);
            EXPECT_EQ(BarsOf(range), only);
            EXPECT_EQ(range.StartLine(), 1);
            EXPECT_EQ(range.EndLine(), 241);
        }
    }
}

TEST(ResetTrimRange, EndLabelRoundsToTheNearestMinuteAndHalvesToEven)
{
    const struct
    {
        std::int32_t count;
        const char* label;
    } rows[] = {{420, "4"}, {540, "4"}, {660, "6"}, {1980, "16"}, {2100, "18"}, {2000, "17"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        TrimRange range;
        Select(range, row.count);
        EXPECT_EQ(range.LabelText(LabelId::end002), row.label);
        EXPECT_EQ(range.EndMinute(), row.count / 120);
    }
}

TEST(ResetTrimRange, EndHandlersShowTheSameEndWithTheFractionDropped)
{
    const struct
    {
        std::int32_t count;
        const char* afterReset;
        const char* afterHandlers;
    } rows[] = {{2100, "18", "17"}, {2000, "17", "16"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        TrimRange range;
        Select(range, row.count);
        EXPECT_EQ(range.LabelText(LabelId::end002), row.afterReset);
        range.Scroll(BarId::ScrollBar2, ScrollAction::ArrowLeft);
        range.Scroll(BarId::ScrollBar2, ScrollAction::ArrowRight);
        EXPECT_EQ(range.EndLine(), row.count);
        EXPECT_EQ(range.LabelText(LabelId::end002), row.afterHandlers);
    }
}

TEST(ResetTrimRange, AfterARangeShownFromOutsideTheNextResetMakesEverythingAgree)
{
    const struct
    {
        const char* name;
        std::int32_t start;
        std::int32_t end;
    } rows[] = {{"first half", 1, 1100}, {"second half", 1101, 1999}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrimRange range;
        Select(range, 2000);
        range.ShowSplitRange(row.start, row.end);
        // Shown and stored, but the bars and the minutes stay where they were.
        EXPECT_EQ(BarsOf(range), "1..1760@1 240..2000@2000 1..1760@1 240..2000@2000");
        EXPECT_EQ(LabelsOf(range),
                  std::to_string(row.start) + "|" + std::to_string(row.end) + "|0|17");
        EXPECT_EQ(range.StartLine(), row.start);
        EXPECT_EQ(range.EndLine(), row.end);

        // No bar has to move, so no handler restores the range.
        range.ResetTrimRange();
        ExpectWholeFileSelected(range, 2000);
    }
}

} // namespace
} // namespace range
