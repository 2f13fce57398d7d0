#include "range/rangeerror.h"
#include "range/scrollbar.h"
#include "tests/support/expecterror.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace range {
namespace {

using testsupport::ExpectErrorMessage;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

std::string StateOf(const ScrollBar& bar)
{
    return std::to_string(bar.Min()) + ".." + std::to_string(bar.Max()) + "@" +
           std::to_string(bar.Position());
}

/// Makes the bar log "range a..b@p" and "change a..b@p" as its hooks run, in order.
void LogHooks(ScrollBar& bar, std::vector<std::string>& log)
{
    bar.SetOnRangeChange([&bar, &log] { log.push_back("range " + StateOf(bar)); });
    bar.SetOnChange([&bar, &log] { log.push_back("change " + StateOf(bar)); });
}

TEST(ScrollBar, SettersStoreClampAndRunTheChangeEventOnlyWhenThePositionMoves)
{
    const struct
    {
        const char* name;
        void (*act)(ScrollBar&);
        std::string state;
        std::vector<std::string> log;
    } rows[] = {
        {"position inside",
         [](ScrollBar& b) { b.SetPosition(70); },
         "0..100@70",
         {"change 0..100@70"}},
        {"position it already holds", [](ScrollBar& b) { b.SetPosition(50); }, "0..100@50", {}},
        {"position above the maximum",
         [](ScrollBar& b) { b.SetPosition(500); },
         "0..100@100",
         {"change 0..100@100"}},
        {"position below the minimum",
         [](ScrollBar& b) { b.SetPosition(-5); },
         "0..100@0",
         {"change 0..100@0"}},
        {"minimum above the position",
         [](ScrollBar& b) { b.SetMin(60); },
         "60..100@60",
         {"range 60..100@60", "change 60..100@60"}},
        {"minimum below the position",
         [](ScrollBar& b) { b.SetMin(10); },
         "10..100@50",
         {"range 10..100@50"}},
        {"maximum below the position",
         [](ScrollBar& b) { b.SetMax(30); },
         "0..30@30",
         {"range 0..30@30", "change 0..30@30"}},
        {"maximum above the position",
         [](ScrollBar& b) { b.SetMax(1000); },
         "0..1000@50",
         {"range 0..1000@50"}},
        {"minimum up to the maximum",
         [](ScrollBar& b) { b.SetMin(100); },
         "100..100@100",
         {"range 100..100@100", "change 100..100@100"}},
        {"maximum down to the minimum",
         [](ScrollBar& b) { b.SetMax(0); },
         "0..0@0",
         {"range 0..0@0", "change 0..0@0"}},
        {"bounds it already has",
         [](ScrollBar& b) {
             b.SetMin(0);
             b.SetMax(100);
         },
         "0..100@50",
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollBar bar(0, 100, 50, 1, 10);
        std::vector<std::string> log;
        LogHooks(bar, log);
        row.act(bar);
        EXPECT_EQ(StateOf(bar), row.state);
        EXPECT_EQ(log, row.log);
    }
}

TEST(ScrollBar, RefusesAMaximumBelowTheMinimumAndChangesNothing)
{
    const struct
    {
        const char* name;
        void (*act)(ScrollBar&);
    } rows[] = {
        {"minimum above the maximum", [](ScrollBar& b) { b.SetMin(101); }},
        {"maximum below the minimum", [](ScrollBar& b) { b.SetMax(-1); }},
        {"maximum far below", [](ScrollBar& b) { b.SetMax(kIntMin); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollBar bar(0, 100, 50, 1, 10);
        std::vector<std::string> log;
        LogHooks(bar, log);
        ExpectErrorMessage<RangeError>([&] { row.act(bar); }, "Scrollbar property out of range");
        EXPECT_EQ(StateOf(bar), "0..100@50");
        EXPECT_TRUE(log.empty());
    }
    ExpectErrorMessage<RangeError>([] { ScrollBar(5, 4, 4, 1, 1); },
                                   "Scrollbar property out of range");
}

TEST(ScrollBar, ChangeEventRunsBeforeTheSetterReturnsAndNestsWhenItSetsTheBarAgain)
{
    ScrollBar bar(0, 100, 50, 1, 10);
    std::vector<std::string> log;
    // Puts odd positions on the next even one, from inside the event.
    bar.SetOnChange([&] {
        const std::int32_t seen = bar.Position();
        log.push_back("enter " + std::to_string(seen));
        if (seen % 2 != 0) {
            bar.SetPosition(seen + 1);
        }
        log.push_back("leave " + std::to_string(seen) + " at " + std::to_string(bar.Position()));
    });
    bar.SetPosition(31);
    log.emplace_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"enter 31", "enter 32", "leave 32 at 32",
                                             "leave 31 at 32", "returned"}));
    EXPECT_EQ(bar.Position(), 32);
}

TEST(ScrollBar, UserActionsStepFromThePositionAndAreClampedIntoTheBounds)
{
    const struct
    {
        const char* name;
        std::int32_t minimum;
        std::int32_t maximum;
        std::int32_t position;
        ScrollAction action;
        std::int32_t expected;
        bool changes;
    } rows[] = {
        {"arrow left", 0, 1000, 500, ScrollAction::ArrowLeft, 493, true},
        {"arrow right", 0, 1000, 500, ScrollAction::ArrowRight, 507, true},
        {"page left", 0, 1000, 500, ScrollAction::PageLeft, 380, true},
        {"page right", 0, 1000, 500, ScrollAction::PageRight, 620, true},
        {"to the minimum", 0, 1000, 500, ScrollAction::ToMinimum, 0, true},
        {"to the maximum", 0, 1000, 500, ScrollAction::ToMaximum, 1000, true},
        {"page left stops at the minimum", 0, 1000, 50, ScrollAction::PageLeft, 0, true},
        {"arrow right stops at the maximum", 0, 1000, 995, ScrollAction::ArrowRight, 1000, true},
        {"page left at the minimum", 0, 1000, 0, ScrollAction::PageLeft, 0, false},
        {"arrow right at the maximum", 0, 1000, 1000, ScrollAction::ArrowRight, 1000, false},
        {"to the maximum at the maximum", 0, 1000, 1000, ScrollAction::ToMaximum, 1000, false},
        {"page right near the largest number", 0, kIntMax, kIntMax - 5, ScrollAction::PageRight,
         kIntMax, true},
        {"arrow left near the smallest number", kIntMin, 0, kIntMin + 3, ScrollAction::ArrowLeft,
         kIntMin, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollBar bar(row.minimum, row.maximum, row.position, 7, 120);
        int changes = 0;
        bar.SetOnChange([&] { ++changes; });
        bar.Scroll(row.action);
        EXPECT_EQ(bar.Position(), row.expected);
        EXPECT_EQ(changes, row.changes ? 1 : 0);
    }
}

} // namespace
} // namespace range
