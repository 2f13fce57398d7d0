#include "fixtures/gacwriter.h"
#include "pass/splitplan.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pass {
namespace {

using fixtures::Joined;
using fixtures::Pass;
using testsupport::FilesIn;
using testsupport::TempDir;

using Parts = std::vector<std::string>;

/// A part as "first end suffix", to compare whole plans in one line.
std::string Described(const SplitPart& part)
{
    return std::to_string(part.firstRecord) + " " + std::to_string(part.endRecord) + " " +
           part.suffix;
}

TEST(PlanSplit, TellsTheFirstPassAndTheHalvesOnlyWhenASplitIsOffered)
{
    const struct
    {
        const char* name;
        std::vector<std::uint16_t> lines;
        std::int32_t firstLine;
        std::int32_t length;
        Parts parts; ///< empty when no split is offered
    } rows[] = {
        {"two passes", Joined(Pass(1, 10), Pass(1, 4)), 1, 10, {"1 11 -a.gac", "11 15 -b.gac"}},
        {"break at the last record", Joined(Pass(1, 8), {1}), 1, 8, {"1 9 -a.gac", "9 10 -b.gac"}},
        {"no break", Pass(1, 10), 1, 10, {}},
        {"first pass too short", Joined(Pass(1, 3), Pass(1, 10)), 1, 3, {}},
        {"first pass not past its first line plus 2", Joined(Pass(7, 9), Pass(1, 5)), 7, 9, {}},
        {"record 1 only", {1}, 1, 1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        fixtures::WriteGacFile(dir.File("orbit.gac"), "HEADER", row.lines);

        const SplitPlan plan =
            PlanSplit(dir.File("orbit.gac"), static_cast<std::int32_t>(row.lines.size() + 1));

        EXPECT_EQ(plan.firstPass.firstLine, row.firstLine);
        EXPECT_EQ(plan.firstPass.length, row.length);
        EXPECT_EQ(plan.offered, !row.parts.empty());
        if (plan.offered) {
            EXPECT_EQ((Parts{Described(plan.parts[0]), Described(plan.parts[1])}), row.parts);
        }
        // Planning only reads: whatever it offers, nothing is written.
        EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"orbit.gac"}));
    }
}

} // namespace
} // namespace pass
