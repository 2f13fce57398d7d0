#include "fixtures/realisticgac.h"
#include "tests/cli/clirun.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using clitest::Lines;
using clitest::RunCli;
using Args = std::vector<std::string>;

constexpr gac::UtcTime kFirstLine{2004, 75, (10 * 60 + 20) * 60'000};

/// A sound pass, one whose header counts two lines too few (a warning), and two passes
/// joined (an error: readers give the second wrong times).
class CheckCommandTest : public ::testing::Test
{
protected:
    CheckCommandTest()
    {
        fixtures::GacFileRecipe recipe;
        recipe.lines = fixtures::PassLines(kFirstLine, 600);
        fixtures::WriteRealisticGacFile(Sound(), recipe);
        recipe.dataRecords = 598;
        fixtures::WriteRealisticGacFile(Miscounted(), recipe);
        recipe.dataRecords.reset();
        recipe.lines = fixtures::Joined(fixtures::PassLines(kFirstLine, 400),
                                        fixtures::PassLines({2004, 75, 37'500'000}, 200));
        fixtures::WriteRealisticGacFile(Joined(), recipe);
    }
    std::string Sound() const { return m_dir.File("sound.GC"); }
    std::string Miscounted() const { return m_dir.File("miscounted.GC"); }
    std::string Joined() const { return m_dir.File("joined.GC"); }

    testsupport::TempDir m_dir;
};

TEST_F(CheckCommandTest, PrintsOneLinePerFindingAndEndsWithFiveOnlyForAnError)
{
    const std::string gone = m_dir.File("gone.GC");
    const struct
    {
        const char* name;
        Args files;
        int exitCode;
        std::vector<std::string> codes; ///< of the lines printed, in order
    } cases[] = {
        {"nothing found", {Sound()}, 0, {}},
        {"a warning", {Miscounted()}, 0, {"record-count-mismatch"}},
        {"an error", {Joined()}, 5, {"numbering-backwards"}},
        {"an error among others",
         {Sound(), Joined(), Miscounted()},
         5,
         {"numbering-backwards", "record-count-mismatch"}},
        {"a file that cannot be read", {gone, Miscounted()}, 2, {"record-count-mismatch"}},
        {"both: the higher", {gone, Joined()}, 5, {"numbering-backwards"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Args args{"check"};
        args.insert(args.end(), row.files.begin(), row.files.end());
        const testsupport::ProgramRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        std::vector<std::string> codes;
        for (const std::string& line : Lines(run.out)) {
            // FILE: SEVERITY: CODE: sentence
            const auto severityAt = line.find(": ") + 2;
            const auto codeAt = line.find(": ", severityAt) + 2;
            codes.push_back(line.substr(codeAt, line.find(": ", codeAt) - codeAt));
        }
        EXPECT_EQ(codes, row.codes);
    }

    const testsupport::ProgramRun run = RunCli({"check", Miscounted(), gone});
    EXPECT_EQ(run.out, Miscounted() +
                           ": warning: record-count-mismatch: the header record counts 598 data "
                           "records, but readers find 600 lines: they warn of an unexpected "
                           "number of scan lines\n");
    EXPECT_EQ(run.err, "tolvane-cli: " + gone + ": File not found\n");
}

TEST_F(CheckCommandTest, JsonHasOneObjectPerFileWithItsFindingsOrItsError)
{
    const std::string gone = m_dir.File("gone.GC");
    const testsupport::ProgramRun run = RunCli({"check", "--json", Sound(), Joined(), gone});
    EXPECT_EQ(run.exitCode, 5);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              nlohmann::json({{"file", Sound()}, {"findings", nlohmann::json::array()}}));
    const auto joined = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(joined["file"], Joined());
    ASSERT_EQ(joined["findings"].size(), 1U);
    EXPECT_EQ(joined["findings"][0]["code"], "numbering-backwards");
    EXPECT_EQ(joined["findings"][0]["severity"], "error");
    EXPECT_TRUE(joined["findings"][0]["text"].get<std::string>().starts_with(
        "the numbering runs backwards at line 401 (1 after 400)"));
    EXPECT_EQ(nlohmann::json::parse(lines[2]),
              nlohmann::json({{"file", gone}, {"error", "File not found"}}));
}

TEST_F(CheckCommandTest, NamesTakenFromAFileReachTheTerminalEscaped)
{
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines(kFirstLine, 600);
    recipe.archiveDataSetName = "\x1b]0;owned\x07";
    const std::string path = m_dir.File("escape.GC");
    fixtures::WriteRealisticGacFile(path, recipe);
    const testsupport::ProgramRun run = RunCli({"check", path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("archive-data-set-name-form: the archive header's data set name "
                           "\"\\x1b]0;owned\\x07"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

} // namespace
