#include "fixtures/gacwriter.h"
#include "gac/headerdetails.h"
#include "tests/cli/archivetest.h"
#include "tests/cli/clirun.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using clitest::Lines;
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
        {{"frob"},
         1,
         "tolvane-cli: 'frob' is not a command: info, lines, trim, split, scan, dedupe, "
         "quicklook, pixels or check"},
        {{"info"}, 1, "FILE is required"},
        {{"lines"}, 1, "FILE is required"},
        {{"lines", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"lines", broken}, 2, "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"lines", pass, "--json"},
         2,
         "tolvane-cli: " + pass +
             ": scan lines not decoded: not a GAC file: the header record is not Level 1b"},
        {{"scan"}, 1, "PATH is required"},
        {{"trim", pass}, 1, "tolvane-cli: trim: --lines or --time is required"},
        {{"trim", pass, "--lines", "1:5", "--time", "10:00-11:00"}, 1, "--lines excludes --time"},
        {{"trim", pass, "--time", "10:00"},
         1,
         "--time: '10:00' is not H:MM[:SS]-H:MM[:SS] or "
         "YYYY-MM-DDTHH:MM[:SS]Z/YYYY-MM-DDTHH:MM[:SS]Z"},
        {{"trim", pass, "--time", "24:00-01:00"}, 1, "is not H:MM[:SS]-H:MM[:SS] or"},
        {{"trim", pass, "--time", "10:00-11:00"},
         2,
         "tolvane-cli: " + pass +
             ": --time needs the scan-line times: not a GAC file: the header record is not "
             "Level 1b"},
        {{"dedupe"}, 1, "FILE is required"},
        {{"check"}, 1, "FILE is required"},
        {{"check", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"check", m_dir.File("broken.GC")},
         2,
         "tolvane-cli: " + m_dir.File("broken.GC") + ": Read beyond end of file"},
        {{"dedupe", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"dedupe", pass},
         2,
         "tolvane-cli: " + pass + ": dedupe needs the scan-line times: not a GAC file"},
        {{"quicklook", pass}, 1, "--output is required"},
        {{"quicklook", pass, "-o", m_dir.File("q.png"), "--channel", "6"},
         1,
         "--channel: 6 not in {1,2,3,4,5,rgb}"},
        {{"quicklook", pass, "-o", m_dir.File("q.png"), "--width", "0"},
         1,
         "--width: Value 0 not in range 1 to 409"},
        {{"quicklook", pass, "-o", m_dir.File("q.png"), "--width", "410"},
         1,
         "--width: Value 410 not in range 1 to 409"},
        {{"quicklook", gone, "-o", m_dir.File("q.png")}, 2, gone + ": File not found"},
        {{"quicklook", broken, "-o", m_dir.File("q.png")},
         2,
         "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"pixels", broken, "--lines", "1:2"},
         2,
         "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"quicklook", pass, "-o", m_dir.File("q.png")},
         2,
         "tolvane-cli: " + pass +
             ": no picture: not a GAC file: the header record is not Level 1b"},
        {{"trim", pass, "--force", "--lines", "5"}, 1, "--lines: '5' is not START:END"},
        {{"trim", pass, "--force", "--lines", "-1:5"}, 1, "is not START:END"},
        {{"trim", pass, "--force", "--lines", "1:x"}, 1, "is not START:END"},
        {{"trim", pass, "--force", "--lines", "0:5"},
         1,
         "tolvane-cli: " + pass + ": --lines 0:5 must satisfy 1 <= START < END <= 1000"},
        {{"trim", pass, "--force", "--lines", "5:5"}, 1, "must satisfy"},
        {{"trim", pass, "--force", "--lines", "1:1001"}, 1, "must satisfy"},
        {{"trim", gone, "--lines", "1:2"}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"split", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"trim", broken, "--lines", "1:2"},
         2,
         "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"split", broken}, 2, "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"info", broken}, 2, "tolvane-cli: " + broken + ": Read beyond end of file"},
        {{"info", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"scan", gone}, 2, "tolvane-cli: " + gone + ": File not found"},
        {{"split", pass, "--force"},
         3,
         "tolvane-cli: " + pass +
             ": no split: the scan-line numbering does not break, the file holds one pass of "
             "999 lines"},
        {{"split", m_dir.File("short.GC"), "--force"},
         3,
         "no split: the first pass (30 lines) is not longer than its first scan-line number "
         "(50) plus 2"},
        {{"trim", pass, "--force", "--lines", "1:2", "--output-dir", pass + "/sub"},
         4,
         "tolvane-cli: " + pass + "/sub: Invalid filename"},
        {{"split", Joined(), "--force", "--output-dir", pass + "/sub"},
         4,
         "tolvane-cli: " + pass + "/sub: Invalid filename"},
        {{"trim", pass, "--lines", "1:2"},
         2,
         "tolvane-cli: " + pass +
             ": format unknown (not a GAC file: the header record is not Level 1b): nothing "
             "written; --force copies its records anyway"},
        {{"split", Joined()}, 2, "tolvane-cli: " + Joined() + ": format unknown (not a GAC file"},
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
    for (const std::string command :
         {"", "info", "lines", "trim", "split", "scan", "dedupe", "quicklook"}) {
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
    // Its scan lines hold nothing but their numbers: nothing to decode.
    for (const char* line :
         {"Format: unknown", "Satellite: NOAA-18", "First scan line: unknown",
          "Last scan line: unknown", "Passes: 0", "Breaks: 0", "Split offered: no",
          "Warning: the last 100 bytes are not a whole record and are left out",
          "Warning: scan lines not decoded: not a GAC file: the header record is not Level 1b"}) {
        expected.emplace_back(line);
    }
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
    EXPECT_EQ(pass["format"], "unknown");
    EXPECT_EQ(pass["first_time"], nullptr);
    EXPECT_EQ(pass["passes"], nlohmann::json::array());
    EXPECT_EQ(pass["quality"], nullptr);
    EXPECT_EQ(pass["warnings"],
              nlohmann::json::array(
                  {"the last 100 bytes are not a whole record and are left out",
                   "scan lines not decoded: not a GAC file: the header record is not Level 1b"}));
    EXPECT_FALSE(pass.contains("error"));

    EXPECT_EQ(nlohmann::json::parse(lines[1]),
              nlohmann::json({{"file", gone}, {"error", "File not found"}}));
    const auto joined = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(joined["split_offered"], true);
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
        {{"trim", Pass(), "--force", "--lines", "1:2"}, m_dir.File("pass.gc-1-2-crop.gac"), 1, 2},
        {{"trim", "--lines", "998:1000", "--force", Pass()},
         m_dir.File("pass.gc-998-1000-crop.gac"),
         998,
         1000},
        {{"trim", Pass(), "--force", "--lines", "1:1000", "--output-dir",
          elsewhere.File("new/deeper")},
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
    const testsupport::ProgramRun run =
        RunCli({"split", Joined(), "--force", "--output-dir", out.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, out.File("joined.wi-a.gac") + "\n" + out.File("joined.wi-b.gac") + "\n");
    EXPECT_TRUE(Holds(out.File("joined.wi-a.gac"), ExpectedCopy(input, 1, 601)));
    EXPECT_TRUE(Holds(out.File("joined.wi-b.gac"), ExpectedCopy(input, 601, 1001)));
    EXPECT_EQ(testsupport::FilesIn(out),
              (std::vector<std::string>{"joined.wi-a.gac", "joined.wi-b.gac"}));
}

using ScanTest = clitest::ArchiveTest;

TEST_F(ScanTest, ListsEveryGacFileOnALineAndReportsTheBrokenOneOnStderr)
{
    const std::string am = m_dir.File("am/");
    const std::string pm = m_dir.File("pm/");
    const testsupport::ProgramRun run = RunCli({"scan", m_dir.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tolvane-cli: " + pm + "broken.GC: Read beyond end of file\n");
    const std::string day = "2004-03-15T";
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{
            am + "NSS.GHRR.NN.D04075.S0102.E0126.B1234567.GC: NOAA-18, 3000 lines, " + day +
                "01:02:00.000Z to " + day +
                "01:26:59.500Z, 1 pass, breaks: none, quality: 3000 good, 0 suspect, 0 bad, "
                "no split",
            am + "NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI: NOAA-18, 3500 lines, " + day +
                "01:20:00.000Z to " + day +
                "02:12:29.500Z, 2 passes, breaks: 1 new-pass, quality: 3499 good, 1 suspect, 0 "
                "bad (new-pass 1), split offered",
            am + "short.SV: NOAA-18, 2020 lines, " + day + "04:30:00.000Z to " + day +
                "04:47:39.500Z, 2 passes, breaks: 1 new-pass, quality: 2019 good, 1 suspect, 0 "
                "bad (new-pass 1), no split",
            m_dir.File("other/") +
                "NSS.GHRR.NL.D04075.S0900.E0920.B1793030.GC: NOAA-16, 2400 lines, " + day +
                "09:00:00.000Z to " + day +
                "09:19:59.500Z, 1 pass, breaks: none, quality: 2400 good, 0 suspect, 0 bad, "
                "no split",
            pm + "gap.GAC: NOAA-18, 2400 lines, " + day + "14:20:00.000Z to " + day +
                "14:40:04.500Z, 1 pass, breaks: 1 gap, quality: 2399 good, 1 suspect, 0 bad "
                "(gap-before 1, gap 1), split offered, warning: split offered "
                "at line "
                "1001: numbering jumps by 11",
            pm + "headeronly.DU: NOAA-18, 0 lines, no split, warning: no scan lines: the "
                 "file holds no "
                 "record after the header",
            pm + "plain.Mo: NOAA-18, 2500 lines, " + day + "17:00:00.000Z to " + day +
                "17:20:49.500Z, 1 pass, breaks: none, quality: 2500 good, 0 suspect, 0 bad, "
                "no split",
            pm + "repeat.CF: NOAA-18, 2420 lines, " + day + "15:00:00.000Z to " + day +
                "15:24:59.500Z, 1 pass, breaks: 1 repeat, 1 time-jump, quality: 2399 good, 1 "
                "suspect, 20 bad (repeat 20, time-jump 1), split offered",
            pm + "within.HO: NOAA-18, 600 lines, " + day + "17:05:00.000Z to " + day +
                "17:09:59.500Z, 1 pass, breaks: none, quality: 600 good, 0 suspect, 0 bad, "
                "no split",
        }));
}

TEST_F(ScanTest, JsonGivesOneObjectPerFileWithoutDetails)
{
    const testsupport::ProgramRun run = RunCli({"scan", "--json", m_dir.File("pm")});
    EXPECT_EQ(run.exitCode, 2);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              nlohmann::json(
                  {{"file", m_dir.File("pm/broken.GC")}, {"error", "Read beyond end of file"}}));
    const auto time = [](const char* hhmmss) { return std::string("2004-03-15T") + hhmmss + "Z"; };
    EXPECT_EQ(lines[1], nlohmann::ordered_json(
                            {{"file", m_dir.File("pm/gap.GAC")},
                             {"records", 2401},
                             {"format", "klm-gac"},
                             {"satellite", "NOAA-18"},
                             {"scan_lines", 2400},
                             {"first_time", time("14:20:00.000")},
                             {"last_time", time("14:40:04.500")},
                             {"passes",
                              {{{"first_line", 1},
                                {"last_line", 2400},
                                {"first_time", time("14:20:00.000")},
                                {"last_time", time("14:40:04.500")}}}},
                             {"breaks", {{{"line", 1001}, {"kind", "gap"}, {"missing", 10}}}},
                             {"quality",
                              {{"good", 2399},
                               {"suspect", 1},
                               {"bad", 0},
                               {"flags", {{"gap-before", 1}, {"gap", 1}}}}},
                             {"split_offered", true},
                             {"warnings", {"split offered at line 1001: numbering jumps by 11"}}})
                            .dump());
    const auto repeat = nlohmann::json::parse(lines[4]);
    EXPECT_EQ(repeat["file"], m_dir.File("pm/repeat.CF"));
    EXPECT_EQ(repeat["breaks"],
              nlohmann::json({{{"line", 1501}, {"kind", "repeat"}, {"missing", 0}},
                              {{"line", 2001}, {"kind", "time-jump"}, {"missing", 0}}}));
}

} // namespace
