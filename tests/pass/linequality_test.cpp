#include "fixtures/realisticgac.h"
#include "pass/linequality.h"
#include "pass/linescan.h"
#include "tests/pass/summarylines.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pass {
namespace {

std::vector<std::string> Names(const LineFlags& flags)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kFlagCount; ++i) {
        if (flags.test(i)) {
            names.emplace_back(FlagName(static_cast<LineFlag>(i)));
        }
    }
    return names;
}

LineFlags Flags(std::initializer_list<LineFlag> flags)
{
    LineFlags set;
    for (const LineFlag flag : flags) {
        set.set(static_cast<std::size_t>(flag));
    }
    return set;
}

TEST(LineFlags, HaveOneNameEachThatLeadsBackToThem)
{
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < kFlagCount; ++i) {
        const auto flag = static_cast<LineFlag>(i);
        const std::string_view name = FlagName(flag);
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << "named twice";
        EXPECT_EQ(FlagByName(name), flag);
        EXPECT_NE(FlagVerdict(flag), Verdict::Good);
    }
    EXPECT_EQ(FlagByName("no-such-flag"), std::nullopt);
    EXPECT_EQ(VerdictName(Verdict::Good), "good");
    EXPECT_EQ(VerdictName(Verdict::Suspect), "suspect");
    EXPECT_EQ(VerdictName(Verdict::Bad), "bad");
}

TEST(OwnFlags, ReadEachQualityFieldAsTheFormatVersionLaysItOut)
{
    const struct
    {
        const char* name;
        std::uint32_t indicators = 0;
        std::uint32_t scanLineQuality = 0;
        std::array<std::uint16_t, 3> calibration{};
        std::uint16_t version = 5;
        std::vector<std::string> flags;
    } rows[] = {
        {.name = "nothing set", .flags = {}},
        {.name = "do not use", .indicators = 1U << 31U, .flags = {"do-not-use"}},
        {.name = "bits 30 to 25",
         .indicators = 0x7EU << 24U,
         .flags = {"time-sequence-error", "gap-before", "insufficient-calibration",
                   "no-earth-location", "clock-update", "instrument-status-changed"}},
        {.name = "bit 22, version 2",
         .indicators = 1U << 22U,
         .version = 2,
         .flags = {"frame-sync-lock-dropped"}},
        {.name = "bit 22, version 3",
         .indicators = 1U << 22U,
         .version = 3,
         .flags = {"frame-sync-relocked"}},
        {.name = "bit 21, version 2",
         .indicators = 1U << 21U,
         .version = 2,
         .flags = {"flywheeling"}},
        {.name = "bit 21, version 5", .indicators = 1U << 21U, .flags = {"frame-sync-invalid"}},
        {.name = "bits 24, 23, 20 mean the same in both",
         .indicators = (1U << 24U) | (1U << 23U) | (1U << 20U),
         .version = 2,
         .flags = {"sync-lock-dropped", "frame-sync-error", "bit-slip"}},
        {.name = "zero fill 19 to 9 ignored", .indicators = 0xFFEU << 8U, .flags = {}},
        {.name = "tip parity, resync, pseudo-noise",
         .indicators = 0x103U,
         .flags = {"tip-parity", "resync", "pseudo-noise"}},
        {.name = "sunlight: 1 an anomaly, 3 unsure, 2 nothing",
         .indicators = 0b01'11'10'00U,
         .flags = {"sunlight-3b", "sunlight-4-unsure"}},
        {.name = "sunlight on channel 5", .indicators = 0b00'00'01'00U, .flags = {"sunlight-5"}},
        {.name = "time problem codes",
         .scanLineQuality = 0xFU << 20U,
         .flags = {"time-inferred", "time-bad", "time-discontinuity", "time-repeated"}},
        {.name = "calibration problem codes",
         .scanLineQuality = 0xF8U << 8U,
         .flags = {"uncalibrated-bad-time", "calibrated-few-lines", "uncalibrated-bad-prt",
                   "calibrated-marginal-prt", "uncalibrated-channels"}},
        {.name = "earth location problem codes",
         .scanLineQuality = 0xF0U,
         .flags = {"not-located-bad-time", "location-time-questionable", "location-marginal",
                   "location-fails-check"}},
        {.name = "scan-line quality zero fill ignored",
         .scanLineQuality = 0xFF0F'070FU,
         .flags = {}},
        {.name = "calibration quality of each channel",
         .calibration = {0x20, 0x09, 0x01},
         .flags = {"ch3b-all-bad-blackbody", "ch4-all-bad-prt", "ch4-marginal-prt",
                   "ch5-marginal-prt"}},
        {.name = "calibration quality of channel 5 alone",
         .calibration = {0, 0, 0x02},
         .flags = {"ch5-marginal-space-view"}},
        {.name = "calibration quality, every bit of 3B",
         .calibration = {0x3F, 0, 0},
         .flags = {"ch3b-all-bad-blackbody", "ch3b-all-bad-space-view", "ch3b-all-bad-prt",
                   "ch3b-marginal-blackbody", "ch3b-marginal-space-view", "ch3b-marginal-prt"}},
        {.name = "calibration quality zero fill ignored",
         .calibration = {0xFFC0, 0xFFC0, 0xFFC0},
         .flags = {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gac::LineSummary line;
        line.qualityIndicators = row.indicators;
        line.scanLineQuality = row.scanLineQuality;
        line.calibrationQuality = row.calibration;
        EXPECT_EQ(Names(OwnFlags(line, row.version)), row.flags);
    }
}

TEST(JudgeLine, TakesTheWorstFlagAndReadsTheBitField)
{
    using enum LineFlag;
    const struct
    {
        const char* name;
        std::uint32_t indicators;
        LineFlags continuity;
        Verdict verdict;
    } rows[] = {
        {"no flag", 0, {}, Verdict::Good},
        {"a gap before it", 1U << 29U, {}, Verdict::Suspect},
        {"sunlight on 3B", 1U << 6U, {}, Verdict::Suspect},
        {"do not use", 1U << 31U, {}, Verdict::Bad},
        {"time sequence error", 1U << 30U, {}, Verdict::Bad},
        {"no earth location among suspect flags", (1U << 27U) | (1U << 29U), {}, Verdict::Bad},
        {"numbering gap", 0, Flags({Gap}), Verdict::Suspect},
        {"new pass", 0, Flags({NewPass}), Verdict::Suspect},
        {"out of sequence", 0, Flags({OutOfSequence}), Verdict::Suspect},
        {"time leaps on", 0, Flags({TimeJump}), Verdict::Suspect},
        {"repeated line", 0, Flags({Repeat}), Verdict::Bad},
        {"time runs backward", 0, Flags({TimeBackward}), Verdict::Bad},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gac::LineSummary line;
        line.qualityIndicators = row.indicators;
        const LineQuality quality = JudgeLine(line, row.continuity, 5);
        EXPECT_EQ(quality.verdict, row.verdict);
        EXPECT_EQ(quality.flags, OwnFlags(line, 5) | row.continuity);
    }

    const struct
    {
        std::uint16_t bitField;
        bool southbound;
        bool corrected;
        Channel3 channel3;
        std::string_view channelName;
    } bits[] = {
        {0x0000, false, false, Channel3::B, "3b"},
        {0x8001, true, false, Channel3::A, "3a"},
        {0x4002, false, true, Channel3::Transition, "transition"},
        {0xC003, true, true, Channel3::Unknown, "unknown"},
        {0x3FFC, false, false, Channel3::B, "3b"}, // zero fill
    };
    for (const auto& row : bits) {
        SCOPED_TRACE(row.bitField);
        gac::LineSummary line;
        line.bitField = row.bitField;
        const LineQuality quality = JudgeLine(line, {}, 5);
        EXPECT_EQ(quality.southbound, row.southbound);
        EXPECT_EQ(quality.clockDriftCorrected, row.corrected);
        EXPECT_EQ(quality.channel3, row.channel3);
        EXPECT_EQ(Channel3Name(quality.channel3), row.channelName);
        EXPECT_EQ(quality.verdict, Verdict::Good) << "the bit field holds no fault";
    }
}

using testlines::Lines;

TEST(LineJudge, NamesHowEachLineFollowsTheOneBefore)
{
    const struct
    {
        const char* name;
        std::vector<gac::LineSummary> lines;
        std::vector<std::vector<std::string>> flags; // per line
        std::vector<Verdict> verdicts;
    } rows[] = {
        {"unbroken",
         Lines({{1, 0}, {2, 0.5}, {3, 1}}),
         {{}, {}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Good}},
        {"the same line twice",
         Lines({{1, 0}, {2, 0.5}, {2, 0.5}, {3, 1}}),
         {{}, {}, {"repeat"}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Bad, Verdict::Good}},
        {"lines sent again: every one of them",
         Lines({{10, 0}, {11, 0.5}, {12, 1}, {11, 0.5}, {12, 1}, {13, 1.5}}),
         {{}, {}, {}, {"repeat"}, {"repeat"}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Good, Verdict::Bad, Verdict::Bad, Verdict::Good}},
        {"a second pass may use the first one's numbers and times",
         Lines({{1, 600}, {2, 600.5}, {1, 0}, {2, 0.5}, {3, 1}}),
         {{}, {}, {"new-pass"}, {}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect, Verdict::Good, Verdict::Good}},
        {"one corrupt number, the times going on",
         Lines({{100, 0}, {101, 0.5}, {5000, 1}, {103, 1.5}, {104, 2}}),
         {{}, {}, {"gap"}, {"out-of-sequence"}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect, Verdict::Suspect, Verdict::Good}},
        {"a number repeated at a later time",
         Lines({{1, 0}, {2, 0.5}, {2, 1}, {3, 1.5}}),
         {{}, {}, {"out-of-sequence"}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect, Verdict::Good}},
        {"gap with the time to match",
         Lines({{1, 0}, {2, 0.5}, {6, 2.5}}),
         {{}, {}, {"gap"}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect}},
        {"time running backward",
         Lines({{1, 10}, {2, 10.5}, {3, 4}, {4, 4.5}}),
         {{}, {}, {"time-backward"}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Bad, Verdict::Good}},
        {"time leaping on",
         Lines({{1, 0}, {2, 0.5}, {3, 300}}),
         {{}, {}, {"time-jump"}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect}},
        {"gap and time leap on one line",
         Lines({{1, 0}, {2, 0.5}, {4, 500}}),
         {{}, {}, {"gap", "time-jump"}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect}},
        {"a second pass",
         Lines({{1, 0}, {2, 0.5}, {1, 6000}, {2, 6000.5}}),
         {{}, {}, {"new-pass"}, {}},
         {Verdict::Good, Verdict::Good, Verdict::Suspect, Verdict::Good}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LineJudge judge(5);
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const LineQuality quality = judge.Judge(row.lines[i]);
            EXPECT_EQ(Names(quality.flags), row.flags[i]);
            EXPECT_EQ(quality.verdict, row.verdicts[i]);
        }
        EXPECT_EQ(judge.Passes().breaks, AnalysePasses(row.lines).breaks)
            << "the judge's passes are the analyser's";
    }
}

TEST(LineJudge, JudgesTheLinesOfAFileWithFlagsOnChosenLines)
{
    testsupport::TempDir dir;
    fixtures::GacFileRecipe recipe;
    recipe.formatVersion = 2;
    recipe.lines = fixtures::PassLines({2004, 75, 36'000'000}, 40);
    recipe.lines[4].qualityIndicators = 1U << 31U;            // line 5: do not use
    recipe.lines[9].qualityIndicators = 1U << 21U;            // line 10: flywheeling in version 2
    recipe.lines[14].calibrationQuality = {0, 0x10, 0};       // line 15: channel 4 space view
    recipe.lines[19].scanLineQuality = 1U << 13U;             // line 20: no PRT calibration
    recipe.lines[24].bitField = 0x4001;                       // line 25: corrected clock, 3A
    recipe.lines = fixtures::WithRepeat(recipe.lines, 30, 2); // lines 31, 32: 29, 30 again
    const std::string path = dir.File("flags.gac");
    fixtures::WriteRealisticGacFile(path, recipe);
    const gac::FileFormat format = gac::DetectFileFormat(path);
    ASSERT_EQ(format.header.formatVersion, 2);

    LineJudge judge(format.header.formatVersion);
    QualityCounts counts;
    std::vector<LineQuality> judged;
    ScanLines(path, format, {}, [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
        judged.push_back(judge.Judge(line));
        counts.Add(judged.back());
    });
    ASSERT_EQ(judged.size(), 42U);
    const auto flagsOf = [&](std::size_t line) { return Names(judged[line - 1].flags); };
    EXPECT_EQ(flagsOf(5), std::vector<std::string>{"do-not-use"});
    EXPECT_EQ(flagsOf(10), std::vector<std::string>{"flywheeling"});
    EXPECT_EQ(flagsOf(15), std::vector<std::string>{"ch4-all-bad-space-view"});
    EXPECT_EQ(flagsOf(20), std::vector<std::string>{"uncalibrated-bad-prt"});
    EXPECT_EQ(flagsOf(25), std::vector<std::string>{});
    EXPECT_TRUE(judged[24].clockDriftCorrected);
    EXPECT_EQ(judged[24].channel3, Channel3::A);
    EXPECT_EQ(flagsOf(31), std::vector<std::string>{"repeat"});
    EXPECT_EQ(flagsOf(32), std::vector<std::string>{"repeat"});
    EXPECT_EQ(flagsOf(33), std::vector<std::string>{});

    EXPECT_EQ(counts.Of(Verdict::Bad), 3);
    EXPECT_EQ(counts.Of(Verdict::Suspect), 3);
    EXPECT_EQ(counts.Of(Verdict::Good), 36);
    EXPECT_EQ(counts.flags[static_cast<std::size_t>(LineFlag::Repeat)], 2);
    EXPECT_EQ(counts.flags[static_cast<std::size_t>(LineFlag::Flywheeling)], 1);
    EXPECT_EQ(counts.flags[static_cast<std::size_t>(LineFlag::FrameSyncInvalid)], 0);
}

} // namespace
} // namespace pass
