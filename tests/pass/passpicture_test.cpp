#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/bigendian.h"
#include "gac/fileformat.h"
#include "gac/scanline.h"
#include "pass/continuity.h"
#include "pass/contrast.h"
#include "pass/linequality.h"
#include "pass/linescan.h"
#include "pass/passpicture.h"
#include "pass/picturereading.h"
#include "tests/support/childprocess.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <tuple>
#include <utility>

namespace pass {
namespace {

using fixtures::GacFileRecipe;
using testsupport::TempDir;

constexpr gac::UtcTime kTenTwenty{2004, 75, 37'200'000};
constexpr std::size_t kRecordSize = 4608;

/// Gives every count of the given lines (1 for the first) one value, in all five channels.
void SetCounts(const std::string& path, const std::map<std::int32_t, std::uint16_t>& counts)
{
    std::string bytes = testsupport::ReadWholeFile(path);
    for (const auto& [line, count] : counts) {
        const std::uint32_t word =
            (std::uint32_t{count} << 20U) | (std::uint32_t{count} << 10U) | std::uint32_t{count};
        const std::size_t start = gac::kArchiveHeaderSize + gac::kRecordSize * line;
        const auto writable = std::as_writable_bytes(std::span(bytes));
        for (std::size_t w = 0; w < gac::scanfield::kSensorWords; ++w) {
            gac::PutU32(writable, start + gac::scanfield::kSensorData + 4 * w, word);
        }
    }
    testsupport::WriteWholeFile(path, bytes);
}

PassPicture Made(const std::string& path, std::int32_t maxRows = kMaxPictureRows)
{
    std::optional<PassPicture> picture = MakePassPicture(path, {}, {.maxRows = maxRows});
    EXPECT_TRUE(picture.has_value());
    return picture.value_or(PassPicture{});
}

std::uint8_t GreyOfRow(const PassPicture& picture, std::int32_t row)
{
    return picture.grey[static_cast<std::size_t>(row) * gac::kPixelsPerLine + 200];
}

TEST(PassPicture, CombinesLinesIntoRowsWithoutLosingAnyAndIgnoresMissingCounts)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, 10)});
    // Ten lines on four rows: lines 1-3, 4-5, 6-8 and 9-10. Line 9 has no data at all.
    SetCounts(path, {{1, 100},
                     {2, 100},
                     {3, 100},
                     {4, 100},
                     {5, 900},
                     {6, 900},
                     {7, 900},
                     {8, 900},
                     {9, 0},
                     {10, 900}});
    const PassPicture picture = Made(path, 4);

    ASSERT_EQ(picture.rows, 4);
    ASSERT_EQ(picture.grey.size(), 4 * gac::kPixelsPerLine);
    const std::vector<std::int32_t> firstLines = {1, 4, 6, 9, 11};
    for (std::int32_t row = 0; row <= 4; ++row) {
        EXPECT_EQ(picture.FirstLineOfRow(row), firstLines[static_cast<std::size_t>(row)]) << row;
    }
    // Stretched from the 1st percentile (100, black) to the 99th (900, white).
    EXPECT_EQ(GreyOfRow(picture, 0), 0);
    EXPECT_EQ(GreyOfRow(picture, 1), 128); // the mean of 100 and 900
    EXPECT_EQ(GreyOfRow(picture, 2), 255);
    EXPECT_EQ(GreyOfRow(picture, 3), 255); // the missing line takes nothing from its row
    ASSERT_EQ(picture.LineCount(), 10);
    EXPECT_EQ(picture.Line(10)->line, 10);
    EXPECT_FALSE(picture.Line(0));
    EXPECT_FALSE(picture.Line(11));
}

TEST(PassPicture, EachRowIsTheMeanOfItsOwnLinesWhereverTheReadingSharesThemOut)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    for (const std::int32_t lines : {2, 7, 11, 13, 129}) {
        // Three counts in turn, so that every row's mean differs from its neighbours'.
        const auto countOf = [](std::int32_t line) {
            return static_cast<std::uint16_t>(100 + 400 * (line % 3));
        };
        fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, lines)});
        std::map<std::int32_t, std::uint16_t> counts;
        for (std::int32_t line = 1; line <= lines; ++line) {
            counts[line] = countOf(line);
        }
        SetCounts(path, counts);
        for (const std::int32_t rows : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::to_string(lines) + " lines on " + std::to_string(rows) + " rows");
            const PassPicture picture = Made(path, rows);
            ASSERT_EQ(picture.rows, std::min(rows, lines));
            for (std::int32_t row = 0; row < picture.rows; ++row) {
                std::uint64_t sum = 0;
                std::uint64_t counted = 0;
                for (std::int32_t line = picture.FirstLineOfRow(row);
                     line < picture.FirstLineOfRow(row + 1); ++line, ++counted) {
                    sum += countOf(line);
                }
                EXPECT_EQ(GreyOfRow(picture, row), picture.stretch[MeanCount(sum, counted)])
                    << "row " << row;
            }
        }
    }
}

TEST(PassPicture, StretchesTheContrastOnTheFilesCountsAsAQuicklookDoes)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, 4)});
    // Two rows of two lines each, whose means are 200 and 600: the counts 100 and 700, not
    // the means, are the ends of the stretch, so neither row is black or white.
    SetCounts(path, {{1, 100}, {2, 300}, {3, 500}, {4, 700}});
    CountHistogram histogram;
    const std::uint16_t counts[] = {100, 300, 500, 700};
    for (const std::uint16_t count : counts) {
        const std::vector<std::uint16_t> line(gac::kPixelsPerLine, count);
        histogram.Add(line);
    }
    const GreyMap ofTheFile = StretchContrast(histogram);
    const PassPicture picture = Made(path, 2);
    ASSERT_EQ(picture.rows, 2);
    EXPECT_EQ(GreyOfRow(picture, 0), ofTheFile[200]);
    EXPECT_EQ(GreyOfRow(picture, 1), ofTheFile[600]);
    EXPECT_NE(GreyOfRow(picture, 0), 0);
    EXPECT_NE(GreyOfRow(picture, 1), 255);
}

TEST(PassPicture, ShortPassesTakeOneRowALineAndColdIsWhite)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, 3)});
    SetCounts(path, {{1, 300}, {2, 1000}, {3, 0}});
    const PassPicture picture = Made(path);
    ASSERT_EQ(picture.rows, 3);
    EXPECT_EQ(GreyOfRow(picture, 0), 0);
    EXPECT_EQ(GreyOfRow(picture, 1), 255); // thermal counts rise as the scene gets colder
    EXPECT_EQ(GreyOfRow(picture, 2), 0);   // no data is black
}

constexpr std::uint32_t kDoNotUse = 1U << 31U;
constexpr std::uint32_t kInsufficientCalibration = 1U << 28U;

/// 40 lines from 10:20:00: lines 5 to 7 (1 for the first) suspect, 8 and 30 bad.
std::vector<fixtures::GacLine> FlaggedLines()
{
    std::vector<fixtures::GacLine> lines = fixtures::PassLines(kTenTwenty, 40);
    for (const std::size_t index : {4, 5, 6}) {
        lines[index].qualityIndicators = kInsufficientCalibration;
    }
    lines[7].qualityIndicators = kDoNotUse | kInsufficientCalibration;
    lines[29].qualityIndicators = kDoNotUse;
    return lines;
}

TEST(PassPicture, KeepsTheLinesJudgedSuspectOrBadInRuns)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(path, {.lines = FlaggedLines()});
    const PassPicture picture = Made(path);
    ASSERT_EQ(picture.flagged.size(), 3U);
    const std::vector<std::tuple<std::int32_t, std::int32_t, Verdict>> runs = {
        {5, 8, Verdict::Suspect}, {8, 9, Verdict::Bad}, {30, 31, Verdict::Bad}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [first, end, verdict] = runs[i];
        EXPECT_EQ(picture.flagged[i].first, first);
        EXPECT_EQ(picture.flagged[i].end, end);
        EXPECT_EQ(picture.flagged[i].verdict, verdict);
    }
    EXPECT_EQ(picture.CountOf(Verdict::Good), 35);
    EXPECT_EQ(picture.CountOf(Verdict::Suspect), 3);
    EXPECT_EQ(picture.CountOf(Verdict::Bad), 2);
    for (const auto& [n, verdict] :
         std::vector<std::pair<std::int32_t, Verdict>>{{0, Verdict::Good},
                                                       {4, Verdict::Good},
                                                       {5, Verdict::Suspect},
                                                       {7, Verdict::Suspect},
                                                       {8, Verdict::Bad},
                                                       {9, Verdict::Good},
                                                       {30, Verdict::Bad},
                                                       {41, Verdict::Good}}) {
        EXPECT_EQ(picture.VerdictOf(n), verdict) << "line " << n;
    }
    const struct
    {
        std::int32_t first;
        std::int32_t end;
        std::optional<std::int32_t> worst;
    } rows[] = {
        {1, 5, std::nullopt}, {1, 6, 5},  {6, 20, 8}, {9, 30, std::nullopt},
        {9, 31, 30},          {1, 41, 8}, {7, 8, 7},  {31, 41, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(picture.WorstLine(row.first, row.end), row.worst)
            << "lines " << row.first << " to " << row.end - 1;
    }
}

TEST(PassPicture, SumsUpTheFile)
{
    struct Case
    {
        const char* name;
        std::vector<fixtures::GacLine> lines;
        std::string summary;
    };
    const std::vector<Case> cases = {
        {"one pass", fixtures::PassLines(kTenTwenty, 1200),
         "KLM GAC · NOAA-16 · 1200 lines · 10:20:00–10:29:59 UTC · 1 pass"},
        {"two passes",
         fixtures::Joined(fixtures::PassLines(kTenTwenty, 300),
                          fixtures::PassLines({2004, 75, 43'000'000}, 2)),
         "KLM GAC · NOAA-16 · 302 lines · 10:20:00–11:56:40 UTC · 2 passes · 1 suspect"},
        {"across midnight", fixtures::PassLines({2004, 366, 86'399'000}, 4),
         "KLM GAC · NOAA-16 · 4 lines · 23:59:59–00:00:00 UTC · 1 pass"},
        {"a split offered at a gap",
         fixtures::WithGap(fixtures::PassLines(kTenTwenty, 1210), 1000, 10),
         "KLM GAC · NOAA-16 · 1200 lines · 10:20:00–10:30:04 UTC · 1 pass · split offered at "
         "line 1001: numbering jumps by 11 · 1 suspect"},
        {"a gap too early for a split",
         fixtures::WithGap(fixtures::PassLines(kTenTwenty, 20), 2, 5),
         "KLM GAC · NOAA-16 · 15 lines · 10:20:00–10:20:09 UTC · 1 pass · 1 suspect"},
        {"lines flagged by their own fields", FlaggedLines(),
         "KLM GAC · NOAA-16 · 40 lines · 10:20:00–10:20:19 UTC · 1 pass · 3 suspect · 2 bad"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("pass.gac");
        fixtures::WriteRealisticGacFile(path, {.lines = c.lines});
        EXPECT_EQ(SummaryText(Made(path)), c.summary);
    }
}

TEST(PassPicture, AFileThatCannotBeDrawnGivesItsReasonAndNoLines)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(
        path, {.wordSize = "08", .lines = fixtures::PassLines(kTenTwenty, 300)});
    const PassPicture picture = Made(path);
    EXPECT_EQ(picture.format.noPicture, gac::nopicture::kEightOrSixteenBit);
    EXPECT_EQ(picture.LineCount(), 0);
    EXPECT_EQ(picture.rows, 0);
    EXPECT_EQ(SummaryText(picture), "KLM GAC · NOAA-16");

    testsupport::WriteWholeFile(path, std::string(3 * gac::kRecordSize, 'x'));
    EXPECT_EQ(SummaryText(Made(path)), "unknown format");
}

/// A pass of 100 lines whose file then claims `claimedLines` lines in all, the rest of
/// nothing but zeros: written, or left as holes of a sparse file.
void WriteClaimingMore(const std::string& path, std::int64_t claimedLines, bool sparse)
{
    fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, 100)});
    const auto size =
        static_cast<std::uint64_t>(gac::kArchiveHeaderSize + (claimedLines + 1) * kRecordSize);
    if (sparse) {
        std::filesystem::resize_file(path, size);
    } else {
        std::string bytes = testsupport::ReadWholeFile(path);
        bytes.resize(size, '\0');
        testsupport::WriteWholeFile(path, bytes);
    }
}

TEST(PassPicture, StopsWithItsNoteWhereTheFileHoldsNoScanLines)
{
    const struct
    {
        const char* name;
        std::int64_t claimedLines;
        bool sparse;
    } cases[] = {
        {"zeros written after the lines", 150, false},
        {"a hole of a sparse file, a few lines' worth", 3000, true},
        {"a hole of a sparse file of 92 GB", 20'000'000, true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("sparse.gac");
        WriteClaimingMore(path, c.claimedLines, c.sparse);
        const PassPicture picture = Made(path);
        EXPECT_EQ(picture.format.noPicture, gac::nopicture::kNoScanLines);
        EXPECT_EQ(picture.LineCount(), 0);
        EXPECT_EQ(picture.rows, 0);
        EXPECT_EQ(SummaryText(picture), "KLM GAC · NOAA-16");

        // As the window makes it: the continuity check hands over what it reads.
        RecordFeed feed;
        std::jthread check(
            [&] { ScanFirstPass(path, static_cast<std::int32_t>(c.claimedLines + 1), &feed); });
        const std::optional<PassPicture> fed = MakePassPicture(path, {}, {.feed = &feed});
        ASSERT_TRUE(fed.has_value());
        EXPECT_EQ(fed->format.noPicture, gac::nopicture::kNoScanLines);
        EXPECT_EQ(fed->LineCount(), 0);
    }
}

/// This process's figure `field` of /proc/self/status ("VmHWM:", "VmRSS:"), in KiB.
std::int64_t StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == field) {
            std::int64_t kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

TEST(PassPicture, ASparseFileOf92GBCostsUnder64MiBAtItsPeak)
{
    TempDir dir;
    const std::string path = dir.File("sparse.gac");
    WriteClaimingMore(path, 20'000'000, true);
    // In a child, whose peak starts from what it holds now: "5" to clear_refs resets it.
    const std::string result = testsupport::RunInChild(
        [] {
            std::ofstream("/proc/self/clear_refs") << "5";
            return std::string();
        },
        [&path] {
            const std::int64_t before = StatusKiB("VmRSS:");
            const std::optional<PassPicture> picture = MakePassPicture(path);
            const std::int64_t grown = StatusKiB("VmHWM:") - before;
            if (!picture || picture->format.noPicture != gac::nopicture::kNoScanLines) {
                return std::string("no note");
            }
            return grown < 64 * 1024 ? std::string("ok")
                                     : "peak grew by " + std::to_string(grown) + " KiB";
        });
    EXPECT_EQ(result, "ok");
}

TEST(PassPicture, KeepsTheBreaksAndStopsWhenAsked)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(
        path, {.lines = fixtures::WithGap(fixtures::PassLines(kTenTwenty, 400), 100, 5)});
    const PassPicture picture = Made(path);
    ASSERT_EQ(picture.LineCount(), 395);
    ASSERT_EQ(picture.analysis.breaks.size(), 1U);
    EXPECT_EQ(picture.analysis.breaks[0], (Break{101, BreakKind::Gap, 5}));

    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(MakePassPicture(path, stop.get_token()).has_value());
}

/// Writes a file of two passes, the first with a gap and a repeat, 2996 lines in all.
std::string WriteTwoPasses(const TempDir& dir)
{
    const std::string path = dir.File("passes.gac");
    auto lines = fixtures::WithGap(fixtures::PassLines(kTenTwenty, 2000), 700, 9);
    lines = fixtures::WithRepeat(lines, 1500, 4);
    lines = fixtures::Joined(lines, fixtures::PassLines({2004, 75, 43'000'000}, 1001));
    // Flagged lines in batches that a reader hands over and in those it does not.
    for (const std::size_t index : {100, 1300, 1301, 2500}) {
        lines[index].qualityIndicators = index == 1300 ? kDoNotUse : kInsufficientCalibration;
    }
    fixtures::WriteRealisticGacFile(path, {.lines = lines});
    return path;
}

void ExpectSamePicture(const PassPicture& made, const PassPicture& expected)
{
    ASSERT_EQ(made.rows, expected.rows);
    EXPECT_EQ(made.grey, expected.grey);
    ASSERT_EQ(made.LineCount(), expected.LineCount());
    for (std::int32_t n = 1; n <= expected.LineCount(); ++n) {
        ASSERT_EQ(made.Line(n)->line, n);
        ASSERT_EQ(made.Line(n)->scanLineNumber, expected.Line(n)->scanLineNumber);
        ASSERT_EQ(gac::TimeText(made.Line(n)->time), gac::TimeText(expected.Line(n)->time));
    }
    EXPECT_EQ(made.analysis.breaks, expected.analysis.breaks);
    EXPECT_EQ(made.analysis.passes.size(), expected.analysis.passes.size());
    EXPECT_EQ(made.verdictCounts, expected.verdictCounts);
    ASSERT_EQ(made.flagged.size(), expected.flagged.size());
    for (std::size_t i = 0; i < expected.flagged.size(); ++i) {
        EXPECT_EQ(made.flagged[i].first, expected.flagged[i].first);
        EXPECT_EQ(made.flagged[i].end, expected.flagged[i].end);
        EXPECT_EQ(made.flagged[i].verdict, expected.flagged[i].verdict);
    }
}

TEST(PassPicture, JudgesEveryLineAsTheLinesOfTheFileAreJudged)
{
    TempDir dir;
    const std::string path = WriteTwoPasses(dir);
    const PassPicture picture = MakePassPicture(path, {}, {.maxRows = 250}).value();
    const gac::FileFormat format = gac::DetectFileFormat(path);
    LineJudge judge(format.header.formatVersion);
    std::array<std::int32_t, 3> counts{};
    for (const gac::LineSummary& line : CollectLines(path, format)) {
        const Verdict verdict = judge.Judge(line).verdict;
        ++counts[static_cast<std::size_t>(verdict)];
        ASSERT_EQ(picture.VerdictOf(line.line), verdict) << "line " << line.line;
    }
    EXPECT_EQ(picture.verdictCounts, counts);
    // The gap and the new pass, the flagged lines, and the four lines sent again.
    EXPECT_EQ(picture.CountOf(Verdict::Suspect), 5);
    EXPECT_EQ(picture.CountOf(Verdict::Bad), 5);
}

TEST(PassPicture, RecordsFedByAnotherReaderMakeThePictureTheFileMakes)
{
    TempDir dir;
    const std::string path = WriteTwoPasses(dir);
    constexpr std::int32_t kRecords = 2997;
    const PassPicture plain = MakePassPicture(path, {}, {.maxRows = 250}).value();
    ASSERT_EQ(plain.LineCount(), 2996);
    ASSERT_EQ(plain.analysis.breaks.size(), 3U); // the gap, the repeat and the second pass

    // Each reader offers some of the file's batches and closes the feed; the picture reads
    // the rest itself.
    constexpr std::int32_t kBatch = gac::kRecordsPerBatch;
    const auto offeringFrom = [&](std::int32_t first, std::int32_t step) {
        return [&path, first, step](RecordFeed& feed) {
            const gac::RecordFile file(path);
            gac::RecordBatch batch(kBatch);
            for (std::int32_t at = first; at >= 1 && at < kRecords; at += step) {
                batch.Read(file, at, kRecords - at);
                feed.Offer(at, batch);
            }
            feed.Close();
        };
    };
    const std::vector<std::pair<const char*, std::function<void(RecordFeed&)>>> readers = {
        {"the continuity check, to the gap",
         [&](RecordFeed& feed) { EXPECT_EQ(ScanFirstPass(path, kRecords, &feed).length, 700); }},
        {"every other batch", offeringFrom(1, 2 * kBatch)},
        {"backwards, the last batch first",
         offeringFrom(1 + (kRecords - 2) / kBatch * kBatch, -kBatch)},
        {"batches that overlap by half", offeringFrom(1, kBatch / 2)},
        {"nothing", [](RecordFeed& feed) { feed.Close(); }},
    };
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        RecordFeed feed;
        feed.Provide(gac::kRecordsPerBatch * gac::kRecordBytes); // before the first batch
        std::jthread reader([&feed, &read] { read(feed); });
        ExpectSamePicture(MakePassPicture(path, {}, {.maxRows = 250, .feed = &feed}).value(),
                          plain);
    }
}

TEST(PassPicture, PodLinesFedByTheContinuityCheckMakeThePictureTheFileMakes)
{
    TempDir dir;
    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "not blocked");
        fixtures::PodFileRecipe recipe;
        recipe.blocked = blocked;
        // Two passes, so that the check stops at the second and the picture reads on itself.
        recipe.lines = fixtures::Joined(fixtures::PassLines({1996, 144, 0}, 700),
                                        fixtures::PassLines({1996, 144, 600'000}, 301));
        const std::string path = dir.File(blocked ? "blocked.gac" : "plain.gac");
        fixtures::WritePodGacFile(path, recipe);
        const PassPicture plain = MakePassPicture(path, {}, {.maxRows = 250}).value();
        ASSERT_EQ(plain.LineCount(), 1001);
        RecordFeed feed;
        feed.Provide(gac::kRecordsPerBatch * gac::kRecordBytes); // before the check's first batch
        std::jthread reader(
            [&] { EXPECT_EQ(ScanFirstPass(path, plain.LineCount() + 1, &feed).length, 700); });
        ExpectSamePicture(MakePassPicture(path, {}, {.maxRows = 250, .feed = &feed}).value(),
                          plain);
    }
}

TEST(PassPicture, TellsALineAsPointingShowsIt)
{
    gac::LineSummary line;
    line.line = 1234;
    line.time = {2004, 75, 37'200'999};
    line.nadir = {512'345, -104'000};
    EXPECT_EQ(UtcText(line), "2004-03-15 10:20:00 UTC");
    EXPECT_EQ(PointedLineText(line), "Line 1234 · 2004-03-15 10:20:00 UTC · 51.2°N 10.4°W");
    EXPECT_EQ(PointedLineText(line, Verdict::Suspect),
              "Line 1234 · 2004-03-15 10:20:00 UTC · 51.2°N 10.4°W · suspect");
    EXPECT_EQ(PointedLineText(line, Verdict::Bad),
              "Line 1234 · 2004-03-15 10:20:00 UTC · 51.2°N 10.4°W · bad");
}

} // namespace
} // namespace pass
