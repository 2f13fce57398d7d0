#include "fixtures/gacfolder.h"
#include "pass/folderoverlaps.h"
#include "tests/support/passrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using fixtures::DayTime;
using pass::FolderRow;
using testsupport::PassRow;

FolderRow Unreadable(FolderRow row)
{
    row.error = "Read beyond end of file";
    return row;
}

FolderRow WithoutTimes(FolderRow row)
{
    row.passes.clear();
    return row;
}

/// A row that arrives (`replaces` empty) or comes again with new figures.
struct Step
{
    FolderRow row;
    std::optional<std::size_t> replaces;
};

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

std::vector<Step> Arriving(const std::vector<FolderRow>& rows)
{
    std::vector<Step> steps;
    for (const FolderRow& row : rows) {
        steps.push_back({row, std::nullopt});
    }
    return steps;
}

/// A folder's files as a folder lists them, by name: out of time order, two satellites, a
/// copy, files meeting and leaving gaps, and files without times.
std::vector<FolderRow> Folder()
{
    return {
        PassRow("x/a.GC", "NOAA-18", DayTime(10, 5), 700),
        PassRow("x/b.GC", "NOAA-18", DayTime(10, 0), 700),
        PassRow("x/b.WI", "NOAA-18", DayTime(10, 0), 700),
        PassRow("x/c.GC", "NOAA-19", DayTime(10, 2), 700),
        PassRow("x/d.GC", "NOAA-18", DayTime(10, 20), 700),
        PassRow("x/e.GC", "NOAA-18", DayTime(10, 21), 100),
        WithoutTimes(PassRow("x/f.GC", "NOAA-18", DayTime(10, 1), 700)),
        Unreadable(PassRow("x/g.GC", "NOAA-18", DayTime(10, 1), 700)),
        PassRow("x/h.GC", "NOAA-19", DayTime(9, 58), 700),
    };
}

std::vector<Step> ThenAgain(std::vector<Step> steps, std::size_t row, FolderRow changed)
{
    steps.push_back({std::move(changed), row});
    return steps;
}

TEST(FolderOverlapsKept, AgreeWithTheWholeFolderWorkedOutAfterEveryRow)
{
    std::vector<FolderRow> reversed = Folder();
    std::ranges::reverse(reversed);
    const std::vector<Step> all = Arriving(Folder());
    const Case cases[] = {
        {"arriving by name", all},
        {"arriving in reverse", Arriving(reversed)},
        {"a file read again later in time",
         ThenAgain(all, 1, PassRow("x/b.GC", "NOAA-18", DayTime(10, 30), 700))},
        {"a file read again earlier in time",
         ThenAgain(all, 4, PassRow("x/d.GC", "NOAA-18", DayTime(9, 0), 700))},
        {"a file read again of the other satellite",
         ThenAgain(all, 0, PassRow("x/a.GC", "NOAA-19", DayTime(10, 5), 700))},
        {"a file that can no longer be read", ThenAgain(all, 1, Unreadable(Folder()[1]))},
        {"a file that can be read now",
         ThenAgain(all, 7, PassRow("x/g.GC", "NOAA-18", DayTime(10, 1), 700))},
        {"a file read again unchanged", ThenAgain(all, 2, Folder()[2])},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<FolderRow> rows;
        pass::FolderOverlaps kept;
        std::vector<std::optional<pass::Overlap>> before;
        for (const Step& step : test.steps) {
            SCOPED_TRACE(step.row.path);
            const std::size_t row = step.replaces.value_or(rows.size());
            if (step.replaces) {
                rows[row] = step.row;
            } else {
                rows.push_back(step.row);
                before.emplace_back();
            }
            std::vector<std::size_t> changed;
            kept.Update(rows, row, changed);
            const std::vector<std::optional<pass::Overlap>> whole =
                pass::OverlapsWithPrevious(rows);
            std::vector<std::size_t> differing;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(rows[i].path);
                EXPECT_EQ(kept.Of(i), whole[i]);
                if (whole[i] != before[i]) {
                    differing.push_back(i);
                }
            }
            std::ranges::sort(changed);
            EXPECT_EQ(changed, differing);
            before = whole;
        }
        pass::FolderOverlaps reset;
        reset.Reset(rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(reset.Of(i), kept.Of(i));
        }
    }
}

TEST(FolderOverlapsKept, ARowReadAgainUnchangedChangesNoOverlap)
{
    std::vector<FolderRow> rows = Folder();
    pass::FolderOverlaps kept;
    kept.Reset(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].path);
        std::vector<std::size_t> changed;
        kept.Update(rows, i, changed);
        EXPECT_TRUE(changed.empty());
    }
}

} // namespace
