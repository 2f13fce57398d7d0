#include "fixtures/realisticgac.h"
#include "pass/passes.h"
#include "tests/pass/summarylines.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace pass {
namespace {

using testlines::Lines;

TEST(AnalysePasses, FindsEachKindOfBreak)
{
    using enum BreakKind;
    const struct
    {
        const char* name;
        std::vector<gac::LineSummary> lines;
        std::vector<Break> breaks;
        std::size_t passes;
    } rows[] = {
        {"unbroken", Lines({{1, 0}, {2, 0.5}, {3, 1}, {4, 1.5}}), {}, 1},
        {"restart from 1",
         Lines({{1, 0}, {2, 0.5}, {3, 1}, {1, 900}, {2, 900.5}}),
         {{4, NewPass, 0}},
         2},
        {"restart below where a cut pass began",
         Lines({{500, 0}, {501, 0.5}, {502, 1}, {7, 5}, {8, 5.5}}),
         {{4, NewPass, 0}},
         2},
        {"second pass starting earlier in time is still a new pass",
         Lines({{1, 600}, {2, 600.5}, {1, 0}, {2, 0.5}}),
         {{3, NewPass, 0}},
         2},
        {"gap of three lines", Lines({{1, 0}, {2, 0.5}, {6, 2.5}, {7, 3}}), {{3, Gap, 3}}, 1},
        {"single missing line", Lines({{1, 0}, {3, 1}}), {{2, Gap, 1}}, 1},
        {"same number again", Lines({{1, 0}, {2, 0.5}, {2, 0.5}, {3, 1}}), {{3, Repeat, 0}}, 1},
        {"back into the pass",
         Lines({{10, 0}, {11, 0.5}, {12, 1}, {11, 0.5}, {12, 1}, {13, 1.5}}),
         {{4, Repeat, 0}},
         1},
        {"first number repeated right away",
         Lines({{10, 0}, {10, 0}, {11, 0.5}}),
         {{2, Repeat, 0}},
         1},
        {"time goes backwards",
         Lines({{1, 100}, {2, 100.5}, {3, 50}, {4, 50.5}}),
         {{3, TimeJump, 0}},
         1},
        {"time runs far ahead of the numbering",
         Lines({{1, 0}, {2, 0.5}, {3, 62}}),
         {{3, TimeJump, 0}},
         1},
        {"time just within the tolerance", Lines({{1, 0}, {2, 0.5}, {3, 61}}), {}, 1},
        {"gap whose time fits its missing lines", Lines({{1, 0}, {201, 100}}), {{2, Gap, 199}}, 1},
        {"gap and a time far beyond it",
         Lines({{1, 0}, {3, 3600}}),
         {{2, Gap, 1}, {2, TimeJump, 0}},
         1},
        {"no lines", {}, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PassAnalysis analysis = AnalysePasses(row.lines);
        EXPECT_EQ(analysis.breaks, row.breaks);
        EXPECT_EQ(analysis.passes.size(), row.passes);
    }
}

TEST(AnalysePasses, GivesEachPassItsLinesAndTimes)
{
    const std::vector<gac::LineSummary> lines =
        Lines({{1, 0}, {2, 0.5}, {3, 1}, {1, 900}, {2, 900.5}, {4, 901.5}});
    const PassAnalysis analysis = AnalysePasses(lines);
    ASSERT_EQ(analysis.passes.size(), 2U);
    EXPECT_EQ(analysis.passes[0].firstLine, 1);
    EXPECT_EQ(analysis.passes[0].lastLine, 3);
    EXPECT_EQ(gac::IsoTimeText(analysis.passes[0].firstTime), "2004-03-15T10:00:00.000Z");
    EXPECT_EQ(gac::IsoTimeText(analysis.passes[0].lastTime), "2004-03-15T10:00:01.000Z");
    EXPECT_EQ(analysis.passes[1].firstLine, 4);
    EXPECT_EQ(analysis.passes[1].lastLine, 6);
    EXPECT_EQ(gac::IsoTimeText(analysis.passes[1].firstTime), "2004-03-15T10:15:00.000Z");
    EXPECT_EQ(gac::IsoTimeText(analysis.passes[1].lastTime), "2004-03-15T10:15:01.500Z");
}

TEST(AnalysePasses, FindsTheBreaksWrittenIntoAFile)
{
    testsupport::TempDir dir;
    const gac::UtcTime nearMidnight{2004, 75, 86'340'000};
    // 300 lines over midnight, 20 missing after index 100, 5 repeated at index 200 (of the
    // shortened run), time set back 2 minutes from index 250, then a second pass joined.
    std::vector<fixtures::GacLine> lines = fixtures::PassLines(nearMidnight, 300);
    lines = fixtures::WithGap(std::move(lines), 100, 20);
    lines = fixtures::WithRepeat(std::move(lines), 200, 5);
    lines = fixtures::WithTimesShifted(std::move(lines), 250, -120'000);
    lines = fixtures::Joined(std::move(lines), fixtures::PassLines({2004, 76, 6'000'000}, 50));
    fixtures::GacFileRecipe recipe;
    recipe.lines = lines;
    const std::string path = dir.File("in.gac");
    fixtures::WriteRealisticGacFile(path, recipe);

    const std::vector<gac::LineSummary> summaries = CollectLines(path, gac::DetectFileFormat(path));
    ASSERT_EQ(summaries.size(), 335U);
    EXPECT_TRUE(summaries[100].gapBefore);
    EXPECT_FALSE(summaries[99].gapBefore);
    const PassAnalysis analysis = AnalysePasses(summaries);
    using enum BreakKind;
    EXPECT_EQ(analysis.breaks,
              (std::vector<Break>{
                  {101, Gap, 20}, {201, Repeat, 0}, {251, TimeJump, 0}, {286, NewPass, 0}}));
    ASSERT_EQ(analysis.passes.size(), 2U);
    EXPECT_EQ(gac::TimeText(analysis.passes[0].firstTime), "2004-03-15 23:59:00");
    EXPECT_EQ(gac::TimeText(analysis.passes[0].lastTime), "2004-03-15 23:59:29");
    EXPECT_EQ(analysis.passes[1].firstLine, 286);
    EXPECT_EQ(analysis.passes[1].lastLine, 335);
}

TEST(BreakKindName, NamesEachKind)
{
    EXPECT_EQ(BreakKindName(BreakKind::NewPass), "new-pass");
    EXPECT_EQ(BreakKindName(BreakKind::Gap), "gap");
    EXPECT_EQ(BreakKindName(BreakKind::Repeat), "repeat");
    EXPECT_EQ(BreakKindName(BreakKind::TimeJump), "time-jump");
}

} // namespace
} // namespace pass
