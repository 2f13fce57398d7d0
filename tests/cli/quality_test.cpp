#include "fixtures/realisticgac.h"
#include "tests/cli/clirun.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using clitest::Lines;
using clitest::RunCli;

/// 60 lines from 10:20 with flags on chosen lines (counted from 1): 3 do not use; 5 reflected
/// sunlight on channel 4 and a marginal PRT for channel 5; 8 bit 21 of the quality word, whose
/// meaning depends on the format version; 21 and 22 lines 19 and 20 sent again; 31 after five
/// missing lines, marked as following a gap.
fixtures::GacFileRecipe FlaggedRecipe(std::uint16_t formatVersion)
{
    fixtures::GacFileRecipe recipe;
    recipe.formatVersion = formatVersion;
    std::vector<fixtures::GacLine> lines = fixtures::PassLines({2004, 75, 37'200'000}, 63);
    lines[2].qualityIndicators = 1U << 31U;
    lines[4].qualityIndicators = 1U << 4U;
    lines[4].calibrationQuality = {0, 0, 0x01};
    lines[7].qualityIndicators = 1U << 21U;
    lines = fixtures::WithRepeat(std::move(lines), 20, 2);
    recipe.lines = fixtures::WithGap(std::move(lines), 30, 5);
    return recipe;
}

class QualityTest : public ::testing::Test
{
protected:
    std::string Write(std::uint16_t formatVersion)
    {
        std::string name = std::to_string(formatVersion);
        name.insert(0, 1, 'v');
        name += ".GC";
        const std::string path = m_dir.File(name);
        fixtures::WriteRealisticGacFile(path, FlaggedRecipe(formatVersion));
        return path;
    }

    testsupport::TempDir m_dir;
};

std::vector<std::string> Fields(const std::string& row)
{
    std::istringstream stream(row);
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) {
        fields.push_back(field);
    }
    return fields;
}

TEST_F(QualityTest, LinesGivesEachScanLineARowOfNumbersTimeVerdictAndFlags)
{
    const std::string file = Write(5);
    const testsupport::ProgramRun run = RunCli({"lines", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 61u);
    EXPECT_EQ(rows[0], "   line  number  time                      verdict  flags");
    EXPECT_EQ(rows[1], "      1       1  2004-03-15T10:20:00.000Z  good     -");
    EXPECT_EQ(rows[3], "      3       3  2004-03-15T10:20:01.000Z  bad      do-not-use");
    EXPECT_EQ(rows[5],
              "      5       5  2004-03-15T10:20:02.000Z  suspect  sunlight-4,ch5-marginal-prt");
    const struct
    {
        std::size_t line;
        std::vector<std::string> fields;
    } expected[] = {
        {8, {"8", "8", "2004-03-15T10:20:03.500Z", "suspect", "frame-sync-invalid"}},
        {20, {"20", "20", "2004-03-15T10:20:09.500Z", "good", "-"}},
        {21, {"21", "19", "2004-03-15T10:20:09.000Z", "bad", "repeat"}},
        {22, {"22", "20", "2004-03-15T10:20:09.500Z", "bad", "repeat"}},
        {23, {"23", "21", "2004-03-15T10:20:10.000Z", "good", "-"}},
        {31, {"31", "34", "2004-03-15T10:20:16.500Z", "suspect", "gap-before,gap"}},
        {60, {"60", "63", "2004-03-15T10:20:31.000Z", "good", "-"}},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Fields(rows[row.line]), row.fields);
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(Fields(rows[i]).size(), 5u) << rows[i];
        ASSERT_EQ(Fields(rows[i])[0], std::to_string(i));
    }
}

TEST_F(QualityTest, LinesJsonGivesOneObjectPerScanLine)
{
    const std::string file = Write(5);
    const testsupport::ProgramRun run = RunCli({"lines", "--json", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 60u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto object = nlohmann::json::parse(rows[i]);
        ASSERT_EQ(object["line"], i + 1);
        ASSERT_EQ(object["file"], file);
    }
    EXPECT_EQ(rows[4], nlohmann::ordered_json(
                           {{"file", file},
                            {"line", 5},
                            {"scan_line_number", 5},
                            {"time", "2004-03-15T10:20:02.000Z"},
                            {"verdict", "suspect"},
                            {"flags", {"sunlight-4", "ch5-marginal-prt"}},
                            {"southbound", true}, // 10:20 finds the satellite flying south
                            {"clock_drift_corrected", false},
                            {"channel3", "3b"}})
                           .dump());
    const auto repeat = nlohmann::json::parse(rows[20]);
    EXPECT_EQ(repeat["verdict"], "bad");
    EXPECT_EQ(repeat["flags"], nlohmann::json({"repeat"}));
}

TEST_F(QualityTest, ReadsTheQualityWordAsTheFilesFormatVersionLaysItOut)
{
    const struct
    {
        std::uint16_t version;
        const char* bit21;
    } cases[] = {{2, "flywheeling"}, {3, "frame-sync-invalid"}, {5, "frame-sync-invalid"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string file = Write(c.version);
        const std::vector<std::string> rows = Lines(RunCli({"lines", file}).out);
        ASSERT_GT(rows.size(), 8u);
        EXPECT_EQ(Fields(rows[8]).back(), c.bit21);
        const auto info = nlohmann::json::parse(RunCli({"info", "--json", file}).out);
        EXPECT_EQ(info["quality"]["flags"][c.bit21], 1);
    }
}

TEST_F(QualityTest, InfoAndScanCountTheLinesByVerdictAndByFlag)
{
    const std::string file = Write(5);
    const testsupport::ProgramRun info = RunCli({"info", file});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    const std::string counts = "Quality: 54 good, 3 suspect, 3 bad\n"
                               "  do-not-use: 1\n"
                               "  gap-before: 1\n"
                               "  frame-sync-invalid: 1\n"
                               "  sunlight-4: 1\n"
                               "  ch5-marginal-prt: 1\n"
                               "  gap: 1\n"
                               "  repeat: 2\n"
                               "Split offered:";
    EXPECT_NE(info.out.find(counts), std::string::npos) << info.out;

    const testsupport::ProgramRun scan = RunCli({"scan", file});
    EXPECT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_NE(scan.out.find(", quality: 54 good, 3 suspect, 3 bad (do-not-use 1, gap-before 1, "
                            "frame-sync-invalid 1, sunlight-4 1, ch5-marginal-prt 1, gap 1, "
                            "repeat 2), "),
              std::string::npos)
        << scan.out;

    const auto json = nlohmann::json::parse(RunCli({"scan", "--json", file}).out);
    EXPECT_EQ(json["quality"], nlohmann::json::parse(R"({"good": 54, "suspect": 3, "bad": 3,
        "flags": {"do-not-use": 1, "gap-before": 1, "frame-sync-invalid": 1, "sunlight-4": 1,
                  "ch5-marginal-prt": 1, "gap": 1, "repeat": 2}})"));
}

TEST_F(QualityTest, LinesOfAFileWithoutScanLinesIsTheHeadingAlone)
{
    fixtures::GacFileRecipe recipe;
    const std::string file = m_dir.File("empty.GC");
    fixtures::WriteRealisticGacFile(file, recipe);
    const testsupport::ProgramRun run = RunCli({"lines", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u);
    EXPECT_EQ(RunCli({"lines", "--json", file}).out, "");
}

} // namespace
