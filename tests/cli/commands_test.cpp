#include "fixtures/gacwriter.h"
#include "gac/headerdetails.h"
#include "tests/cli/clirun.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using clitest::RunCli;
using testsupport::ExpectedCopy;
using testsupport::ReadWholeFile;
using Args = std::vector<std::string>;

/// Whether the file at `path` holds exactly `expected`; files are too long to print.
::testing::AssertionResult Holds(const std::string& path, const std::string& expected)
{
    const std::string bytes = ReadWholeFile(path);
    if (bytes == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << path << " holds " << bytes.size() << " bytes that differ from the " << expected.size()
           << " expected";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

/// A folder with a single pass of 1000 records ("pass.GC", 999 scan lines), a joined file
/// (passes of 600 and 400 lines), a file with a first pass too short to split off and a file
/// that is too short to hold a record.
class CliTest : public ::testing::Test
{
protected:
    CliTest()
    {
        const std::string header = fixtures::RealisticHeader().Text();
        fixtures::WriteGacFile(Pass(), header, fixtures::Pass(1, 999), 100);
        fixtures::WriteGacFile(Joined(), header,
                               fixtures::Joined(fixtures::Pass(1, 600), fixtures::Pass(1, 400)));
        fixtures::WriteGacFile(m_dir.File("short.GC"), header,
                               fixtures::Joined(fixtures::Pass(50, 30), fixtures::Pass(1, 400)));
        testsupport::WriteWholeFile(m_dir.File("broken.GC"), "not a GAC file");
    }

    std::string Pass() const { return m_dir.File("pass.GC"); }
    std::string Joined() const { return m_dir.File("Joined.WI"); }

    testsupport::TempDir m_dir;
};

TEST_F(CliTest, WrongUsageAndFailuresEndWithTheirCodeAndAMessage)
{
    const std::string pass = Pass();
    const std::string gone = m_dir.File("gone.GC");
    const std::string broken = m_dir.File("broken.GC");
    const struct
    {
        Args args;
        int exitCode;
        std::string message; ///< a part of what stderr says
    } cases[] = {
        {{}, 1, "A subcommand is required"},
        {{"frob"}, 1, "tolvane-cli: 'frob' is not a command: info, trim, split or scan"},
        {{"info"}, 1, "FILE is required"},
        {{"scan"}, 1, "PATH is required"},
        {{"trim", pass}, 1, "--lines is required"},
        {{"trim", pass, "--lines", "5"}, 1, "--lines: '5' is not START:END"},
        {{"trim", pass, "--lines", "-1:5"}, 1, "is not START:END"},
        {{"trim", pass, "--lines", "1:x"}, 1, "is not START:END"},
        {{"trim", pass, "--lines", "0:5"},
         1,
         "tolvane-cli: " + pass + ": --lines 0:5 must satisfy 1 <= START < END <= 1000"},
        {{"trim", pass, "--lines", "5:5"}, 1, "must satisfy"},
        {{"trim", pass, "--lines", "1:1001"}, 1, "must satisfy"},
        {{"trim", gone, "--lines", "1:2"}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"split", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"trim", broken, "--lines", "1:2"},
         2,
         "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"split", broken}, 2, "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"info", broken}, 2, "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"info", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"scan", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"split", pass},
         3,
         "tolvane-cli: " + pass +
             ": no split: the scan-line numbering does not break, the file holds one pass of "
             "999 lines"},
        {{"split", m_dir.File("short.GC")},
         3,
         "no split: the first pass (30 lines) is not longer than its first scan-line number "
         "(50) plus 2"},
        {{"trim", pass, "--lines", "1:2", "--output-dir", pass + "/sub"},
         4,
         "tolvane-cli: " + pass + ": "},
        {{"split", Joined(), "--output-dir", pass + "/sub"}, 4, "tolvane-cli: " + Joined() + ": "},
    };
    for (const auto& c : cases) {
        const testsupport::ProgramRun run = RunCli(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(testsupport::FilesIn(m_dir),
              (std::vector<std::string>{"Joined.WI", "broken.GC", "pass.GC", "short.GC"}));
}

TEST_F(CliTest, EveryCommandHasHelpWithExamples)
{
    for (const std::string command : {"", "info", "trim", "split", "scan"}) {
        SCOPED_TRACE(command);
        const testsupport::ProgramRun run =
            RunCli(command.empty() ? Args{"--help"} : Args{command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Examples:\n  tolvane-cli " + command), std::string::npos)
            << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CliTest, InfoListsTheWindowsDetailsLines)
{
    const testsupport::ProgramRun run = RunCli({"info", Pass()});
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> expected = gac::HeaderDetailLines(fixtures::RealisticHeader().Text());
    expected.push_back("No of records: 1000");
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(CliTest, InfoJsonGivesOneObjectPerFileAndGoesOnPastAFailure)
{
    const std::string gone = m_dir.File("gone.GC");
    const testsupport::ProgramRun run = RunCli({"info", "--json", Pass(), gone, Joined()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tolvane-cli: " + gone + ": File not found\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);

    const auto pass = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(pass["file"], Pass());
    EXPECT_EQ(pass["records"], 1000);
    EXPECT_EQ(pass["scan_lines"], 999);
    EXPECT_EQ(pass["details"].size(), 26u);
    EXPECT_EQ(pass["details"][25], "No of records: 1000");
    EXPECT_EQ(pass["split_offered"], false);
    EXPECT_EQ(
        pass["warnings"],
        nlohmann::json::array({"the last 100 bytes are not a whole record and are left out"}));
    EXPECT_FALSE(pass.contains("error"));

    EXPECT_EQ(nlohmann::json::parse(lines[1]),
              nlohmann::json({{"file", gone}, {"error", "File not found"}}));
    const auto joined = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(joined["split_offered"], true);
    EXPECT_EQ(joined["warnings"], nlohmann::json::array());
}

TEST_F(CliTest, TrimWritesTheRangeNamedAsTheWindowNamesACrop)
{
    const std::string input = ReadWholeFile(Pass());
    const testsupport::TempDir elsewhere;
    const struct
    {
        Args args;
        std::string output;
        std::int32_t first;
        std::int32_t end;
    } cases[] = {
        {{"trim", Pass(), "--lines", "1:2"}, m_dir.File("pass.gc-1-2-crop.gac"), 1, 2},
        {{"trim", "--lines", "998:1000", Pass()},
         m_dir.File("pass.gc-998-1000-crop.gac"),
         998,
         1000},
        {{"trim", Pass(), "--lines", "1:1000", "--output-dir", elsewhere.File("new/deeper")},
         elsewhere.File("new/deeper/pass.gc-1-1000-crop.gac"),
         1,
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const testsupport::ProgramRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.output + "\n");
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(Holds(c.output, ExpectedCopy(input, c.first, c.end)));
    }
}

TEST_F(CliTest, SplitWritesBothPassesAsTheWindowsYesDoes)
{
    const std::string input = ReadWholeFile(Joined());
    const testsupport::TempDir out;
    const testsupport::ProgramRun run = RunCli({"split", Joined(), "--output-dir", out.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, out.File("joined.wi-a.gac") + "\n" + out.File("joined.wi-b.gac") + "\n");
    EXPECT_TRUE(Holds(out.File("joined.wi-a.gac"), ExpectedCopy(input, 1, 601)));
    EXPECT_TRUE(Holds(out.File("joined.wi-b.gac"), ExpectedCopy(input, 601, 1001)));
    EXPECT_EQ(testsupport::FilesIn(out),
              (std::vector<std::string>{"joined.wi-a.gac", "joined.wi-b.gac"}));
}

/// The archive of the parallel and cluster runs: two folders, one broken file among them.
class ScanTest : public ::testing::Test
{
protected:
    ScanTest()
    {
        const testsupport::ProgramRun made =
            testsupport::RunProgram(CLI_TEST_ARCHIVE, {m_dir.Path()});
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }
    testsupport::TempDir m_dir;
};

TEST_F(ScanTest, ListsEveryGacFileOnALineAndReportsTheBrokenOneOnStderr)
{
    const std::string am = m_dir.File("am/");
    const std::string pm = m_dir.File("pm/");
    const testsupport::ProgramRun run = RunCli({"scan", m_dir.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tolvane-cli: " + pm + "broken.GC: Read beyond end of file\n");
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  am + "NSS.GHRR.NN.D04075.S0102.E0250.B1234567.GC: 3000 lines, no split",
                  am + "NSS.GHRR.NN.D04075.S0243.E0437.B1234667.WI: 3500 lines, split offered, "
                       "warning: the last 100 bytes are not a whole record and are left out",
                  am + "short.SV: 2020 lines, no split",
                  pm + "gap.GAC: 2400 lines, split offered",
                  pm + "headeronly.DU: 0 lines, no split, warning: no scan lines: the file holds "
                       "no record after the header",
                  pm + "plain.Mo: 2500 lines, no split",
              }));
}

TEST_F(ScanTest, JsonGivesOneObjectPerFileWithoutDetails)
{
    const testsupport::ProgramRun run = RunCli({"scan", "--json", m_dir.File("pm")});
    EXPECT_EQ(run.exitCode, 2);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              nlohmann::json(
                  {{"file", m_dir.File("pm/broken.GC")}, {"error", "Read beyond end of file"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1]),
              nlohmann::json({{"file", m_dir.File("pm/gap.GAC")},
                              {"records", 2401},
                              {"scan_lines", 2400},
                              {"split_offered", true},
                              {"warnings", nlohmann::json::array()}}));
}

} // namespace
