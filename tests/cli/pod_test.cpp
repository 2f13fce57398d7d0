#include "fixtures/podgac.h"
#include "gac/fileformat.h"
#include "gac/podline.h"
#include "gac/record.h"
#include "tests/cli/clirun.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using clitest::Lines;
using clitest::RunCli;
using Args = std::vector<std::string>;

/// Two joined passes of NOAA-14 in a blocked file behind an archive header: the first of 40
/// lines with 6 missing after line 12, line 3 flagged fatal and line 5 with channel 4's solar
/// contamination; the second of 21 lines. Channel 1 carries coefficients, channel 2 none.
fixtures::PodFileRecipe JoinedPod()
{
    fixtures::PodFileRecipe recipe;
    std::vector<fixtures::GacLine> first =
        fixtures::WithGap(fixtures::PassLines({1996, 144, 37'200'000}, 40), 12, 6);
    first[2].qualityIndicators = gac::podquality::kFatal;
    first[4].qualityIndicators = gac::podquality::kSolarChannel4;
    recipe.lines = fixtures::Joined(first, fixtures::PassLines({1996, 144, 43'260'000}, 21));
    recipe.calibration = std::array<std::int32_t, 10>{1 << 27, -(1 << 22), 0, 0};
    return recipe;
}

class PodTest : public ::testing::Test
{
protected:
    PodTest() : m_file(m_dir.File("pod.GC")) { fixtures::WritePodGacFile(m_file, JoinedPod()); }

    testsupport::TempDir m_dir;
    std::string m_file;
};

TEST_F(PodTest, InfoTellsFormatSatelliteTimesPassesBreaksAndQuality)
{
    const testsupport::ProgramRun run = RunCli({"info", m_file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected : {
             "\nSatellite: NOAA-14\n",
             "\nNo of records: 56\nFormat: pod-gac\nSatellite: NOAA-14\n"
             "First scan line: 1996-05-23T10:20:00.000Z\n"
             "Last scan line: 1996-05-23T12:01:10.000Z\n",
             // pygac's tables put NOAA-14's clock error near +0.03 s in late May 1996.
             "Last scan line: 1996-05-23T12:01:10.000Z\nClock drift: +0.03 s at the first "
             "line, +0.03 s at the last (pygac's clock error tables); times as the file holds "
             "them\nPasses: 2\n",
             "  line 13: gap, 6 lines missing\n",
             "Quality: 51 good, 3 suspect, 1 bad\n  do-not-use: 1\n  gap-before: 1\n"
             "  sunlight-4: 1\n  new-pass: 1\n  gap: 1\n",
             "\nSplit offered: yes\n",
         }) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\nin\n" << run.out;
    }
    EXPECT_EQ(run.out.find("Warning: the last"), std::string::npos) << run.out;
}

TEST_F(PodTest, LinesJudgeEachLineFromPodQualityBits)
{
    const testsupport::ProgramRun run = RunCli({"lines", m_file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 56u);
    EXPECT_EQ(rows[3], "      3       3  1996-05-23T10:20:01.000Z  bad      do-not-use");
    EXPECT_EQ(rows[5], "      5       5  1996-05-23T10:20:02.000Z  suspect  sunlight-4");
    EXPECT_EQ(rows[13], "     13      19  1996-05-23T10:20:09.000Z  suspect  gap-before,gap");
    EXPECT_EQ(rows[35], "     35       1  1996-05-23T12:01:00.000Z  suspect  new-pass");
}

TEST_F(PodTest, PixelsPlaceTiePointsAndCalibrateOnlyWhatTheLinesCarry)
{
    const testsupport::ProgramRun run = RunCli({"pixels", m_file, "--lines", "1:2", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto line = nlohmann::json::parse(Lines(run.out).at(0));
    const gac::ScanLine decoded =
        gac::DecodePodScanLine(fixtures::PodScanLineBytes(JoinedPod(), JoinedPod().lines[0]));
    // Pixel 205 is the nadir tie point: its place is the tie point's.
    EXPECT_NEAR(line["lat"][204].get<double>(), decoded.Nadir().latitude / 1e4, 1e-4);
    EXPECT_NEAR(line["lon"][204].get<double>(), decoded.Nadir().longitude / 1e4, 1e-4);
    std::array<std::uint16_t, gac::kPixelsPerLine> counts{};
    gac::UnpackPodChannel(fixtures::PodScanLineBytes(JoinedPod(), JoinedPod().lines[0]), 1, counts);
    // Slope 1/8 and intercept -1, as the line stores them.
    EXPECT_NEAR(line["channels"]["1"][100].get<double>(), counts[100] / 8.0 - 1.0, 1e-3);
    for (const char* none : {"2", "3b", "4", "5"}) {
        SCOPED_TRACE(none);
        EXPECT_TRUE(line["channels"][none][100].is_null());
    }
}

TEST_F(PodTest, TrimAndSplitWritePodRecordsInTheFilesOwnLayout)
{
    const std::string out = m_dir.File("out");
    ASSERT_EQ(RunCli({"trim", m_file, "--lines", "2:9", "--output-dir", out}).exitCode, 0);
    const std::string crop = out + "/pod.gc-2-9-crop.gac";
    // Archive header, header record, the unused record, 7 lines and the record filling the block.
    EXPECT_EQ(std::filesystem::file_size(crop), 122U + 3220U * (2 + 7 + 1));
    const gac::FileFormat format = gac::DetectFileFormat(crop);
    EXPECT_EQ(format.format, gac::GacFormat::PodGac);
    EXPECT_TRUE(format.pod.blocked);
    EXPECT_EQ(gac::CountLines(gac::RecordFile(crop), format), 7);

    const testsupport::ProgramRun split = RunCli({"split", m_file, "--output-dir", out});
    ASSERT_EQ(split.exitCode, 0) << split.err;
    // The split falls at the first break of the numbering: the gap.
    for (const auto& [half, lines] : {std::pair{"a", 12}, std::pair{"b", 43}}) {
        SCOPED_TRACE(half);
        const std::string path = out + "/pod.gc-" + half + ".gac";
        EXPECT_EQ(gac::CountLines(gac::RecordFile(path), gac::DetectFileFormat(path)), lines);
    }
    const std::vector<std::string> first = Lines(RunCli({"lines", out + "/pod.gc-b.gac"}).out);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[1], "      1      19  1996-05-23T10:20:09.000Z  suspect  gap-before");
}

TEST_F(PodTest, QuicklookDraws)
{
    const std::string png = m_dir.File("pod.png");
    const testsupport::ProgramRun quicklook =
        RunCli({"quicklook", m_file, "-o", png, "--channel", "4", "--grid"});
    EXPECT_EQ(quicklook.exitCode, 0) << quicklook.err;
    EXPECT_GT(std::filesystem::file_size(png), 0U);
}

TEST_F(PodTest, TrimAndSplitDropBadLinesAndTheHeadersTellWhatWasKept)
{
    const std::string out = m_dir.File("out");
    const std::string input = testsupport::ReadWholeFile(m_file);
    const gac::FileFormat in = gac::DetectFileFormat(m_file);
    const auto lineOf = [](const std::string& bytes, const gac::FileFormat& format,
                           std::int32_t n) {
        return bytes.substr(static_cast<std::size_t>(format.LineBase() + n * format.LineSize()),
                            gac::kPodRecordSize);
    };
    const struct
    {
        Args args;
        std::string output;
        std::vector<std::int32_t> lines; ///< of the input, in order
        std::uint16_t gaps;
        std::string name;
    } cases[] = {
        // Line 3 is bad; line 13 follows the gap.
        {{"trim", m_file, "--lines", "2:16"},
         "pod.gc-2-16-crop.gac",
         {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         1,
         "NSS.GHRR.NJ.D96144.S1020.E1020.B0456767.GC"},
        {{"split", m_file},
         "pod.gc-a.gac",
         {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         0,
         "NSS.GHRR.NJ.D96144.S1020.E1020.B0456767.GC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        Args args = c.args;
        args.insert(args.end(), {"--whole-lines", "--drop-bad-lines", "--output-dir", out});
        const testsupport::ProgramRun run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string path = out + "/" + c.output;
        const std::string bytes = testsupport::ReadWholeFile(path);
        const gac::FileFormat made = gac::DetectFileFormat(path);
        const auto count = static_cast<std::int32_t>(c.lines.size());
        EXPECT_EQ(made.podHeader.scanCount, count);
        EXPECT_EQ(made.podHeader.dataGaps, c.gaps);
        EXPECT_EQ(made.podHeader.dataSetName, c.name);
        EXPECT_EQ(made.pod.archiveHeader.text.substr(gac::podarchive::kDataSetName, 42), c.name);
        EXPECT_EQ(made.podHeader.start, JoinedPod().lines.at(c.lines.front() - 1).time);
        EXPECT_EQ(made.podHeader.end, JoinedPod().lines.at(c.lines.back() - 1).time);
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>(made.LineBase()) +
                                    gac::kPodRecordSize * (c.lines.size() + 1 + count % 2));
        for (std::int32_t i = 0; i < count; ++i) {
            ASSERT_EQ(lineOf(bytes, made, i + 1), lineOf(input, in, c.lines[i])) << i;
        }
        const std::string info = RunCli({"info", path}).out;
        EXPECT_NE(info.find("\nNo of records: " + std::to_string(count + 1) + "\n"),
                  std::string::npos)
            << info;
    }
}

} // namespace
