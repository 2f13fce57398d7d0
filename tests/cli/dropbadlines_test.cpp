#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/klmheader.h"
#include "tests/cli/clirun.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using clitest::RunCli;
using testsupport::ReadWholeFile;
using Args = std::vector<std::string>;

constexpr std::size_t kLine = 4608;

/// The header record of a whole-line output, behind its archive header.
gac::KlmHeader HeaderOf(const std::string& output)
{
    return gac::ReadKlmHeader(
        std::as_bytes(std::span(output)).subspan(gac::kArchiveHeaderSize, kLine));
}

/// Two passes of 300 and 200 lines: line 5 of the first marked do not use, line 401 (the
/// second's 101st) without earth location.
class DropBadLinesTest : public ::testing::Test
{
protected:
    DropBadLinesTest()
    {
        std::vector<fixtures::GacLine> first = fixtures::PassLines({2004, 75, 36'000'000}, 300);
        std::vector<fixtures::GacLine> second = fixtures::PassLines({2004, 75, 37'800'000}, 200);
        first[4].qualityIndicators = 1U << 31U;
        second[100].qualityIndicators = 1U << 27U;
        m_recipe.lines = fixtures::Joined(first, second);
        fixtures::WriteRealisticGacFile(Input(), m_recipe);
    }

    std::string Input() const { return m_dir.File("joined.GC"); }

    testsupport::TempDir m_dir;
    fixtures::GacFileRecipe m_recipe;
};

TEST_F(DropBadLinesTest, TrimAndSplitLeaveOutTheBadLinesAndCountWhatTheyKept)
{
    const testsupport::TempDir out;
    const struct
    {
        Args args;
        std::string output;
        std::int32_t kept;
        std::uint16_t missing; ///< scan-line numbers skipped between kept lines
        std::size_t firstLine; ///< index of the first kept line in the input
        std::size_t lastLine;
    } cases[] = {
        {{"trim", Input(), "--lines", "2:30"}, "joined.gc-2-30-crop.gac", 27, 1, 1, 28},
        {{"trim", Input(), "--lines", "5:30"}, "joined.gc-5-30-crop.gac", 24, 0, 5, 28},
        {{"split", Input()}, "joined.gc-a.gac", 299, 1, 0, 299},
        {{"split", Input()}, "joined.gc-b.gac", 199, 1, 300, 499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        Args args = c.args;
        args.insert(args.end(), {"--whole-lines", "--drop-bad-lines", "--output-dir", out.Path()});
        const testsupport::ProgramRun run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string written = ReadWholeFile(out.File(c.output));
        ASSERT_EQ(written.size(), gac::kArchiveHeaderSize + kLine * std::size_t(c.kept + 1));
        const gac::KlmHeader header = HeaderOf(written);
        EXPECT_EQ(header.dataRecords, c.kept);
        EXPECT_EQ(header.missingLines, c.missing);
        EXPECT_EQ(header.start, m_recipe.lines[c.firstLine].time);
        EXPECT_EQ(header.end, m_recipe.lines[c.lastLine].time);
    }
}

TEST_F(DropBadLinesTest, WritesNothingWhereEveryLineOfTheRangeIsBad)
{
    const testsupport::TempDir out;
    const testsupport::ProgramRun run = RunCli({"trim", Input(), "--lines", "5:6", "--whole-lines",
                                                "--drop-bad-lines", "--output-dir", out.Path()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "tolvane-cli: " + Input() +
                           ": every line from 5 to 5 is judged bad: nothing written\n");
    EXPECT_TRUE(testsupport::FilesIn(out).empty());
}

TEST_F(DropBadLinesTest, RefusesAFileThatCannotHaveWholeLines)
{
    const testsupport::TempDir out;
    const std::string notGac = out.File("plain.GC");
    testsupport::WriteWholeFile(notGac, std::string(3 * kLine, 'x'));
    const testsupport::ProgramRun run =
        RunCli({"trim", notGac, "--lines", "1:2", "--whole-lines", "--drop-bad-lines", "--force"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tolvane-cli: " + notGac +
                           ": Whole scan lines are written for KLM and POD GAC files only\n");
}

} // namespace
