#include "fixtures/podgac.h"
#include "gac/bigendian.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/podcopy.h"
#include "gac/podline.h"
#include "gac/recordcopier.h"
#include "pass/usablelines.h"
#include "tests/gac/progressrecorder.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace gac {
namespace {

using fixtures::PodArchive;
using fixtures::PodFileRecipe;
using testsupport::ReadWholeFile;

constexpr std::size_t kLine = kPodRecordSize;

std::string Text(const std::vector<std::byte>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Where line 1 of a file of `recipe` starts: what stands before it is its head.
std::size_t HeadSize(const PodFileRecipe& recipe)
{
    return (recipe.archive == PodArchive::None ? 0 : kPodArchiveHeaderSize) + kLine +
           (recipe.blocked ? kLine : 0);
}

/// Line `n` (from 1) of the bytes of a file of `recipe`.
std::string LineOf(const std::string& bytes, const PodFileRecipe& recipe, std::size_t n)
{
    return bytes.substr(HeadSize(recipe) + (n - 1) * kLine, kLine);
}

/// `recipe` with lines first to end - 1 alone: the file whose headers the fixture writer makes
/// for those lines, as a whole-line output's are to be.
PodFileRecipe KeptRecipe(PodFileRecipe recipe, std::vector<std::size_t> keep)
{
    std::vector<fixtures::GacLine> lines;
    for (const std::size_t n : keep) {
        lines.push_back(recipe.lines.at(n - 1));
    }
    recipe.lines = lines;
    return recipe;
}

std::vector<std::size_t> Range(std::size_t first, std::size_t end)
{
    std::vector<std::size_t> lines;
    for (std::size_t n = first; n < end; ++n) {
        lines.push_back(n);
    }
    return lines;
}

/// The archive header's places as a whole-line output writes them: the nadir of the first and
/// last kept line, in whole degrees.
std::string PlacesText(const PodFileRecipe& kept)
{
    const auto nadir = [&kept](const fixtures::GacLine& line) {
        return SummarisePodLine(fixtures::PodScanLineBytes(kept, line), 1).nadir;
    };
    const GeoPoint first = nadir(kept.lines.front());
    const GeoPoint last = nadir(kept.lines.back());
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%+03ld%+03ld%+04ld%+04ld",
                  std::lround(first.latitude / 1e4), std::lround(last.latitude / 1e4),
                  std::lround(first.longitude / 1e4), std::lround(last.longitude / 1e4));
    return text.data();
}

/// The head the fixture writer makes for the kept lines, with the places a whole-line output
/// writes into a named archive header (the writer's are made up).
std::string ExpectedHead(const PodFileRecipe& kept)
{
    std::string head = Text(fixtures::PodFileBytes(kept)).substr(0, HeadSize(kept));
    if (kept.archive == PodArchive::Ascii || kept.archive == PodArchive::Ebcdic) {
        const std::string places = PlacesText(kept);
        head.replace(podarchive::kFirstLatitude, places.size(),
                     kept.archive == PodArchive::Ebcdic ? AsciiToEbcdic(places) : places);
    }
    return head;
}

std::vector<fixtures::GacLine> AcrossMidnight(std::int32_t count)
{
    return fixtures::PassLines({1996, 144, kMsPerDay - 120'000}, count);
}

TEST(PodCopy, WholeLinesRewriteCountsTimesPlacesAndNamesInEachHeadOfTheFilesOwnLayout)
{
    const struct
    {
        const char* name;
        PodArchive archive;
        bool ebcdicHeaderName;
        bool blocked;
    } cases[] = {
        {"ASCII archive header, blocked", PodArchive::Ascii, false, true},
        {"ASCII archive header, not blocked", PodArchive::Ascii, false, false},
        {"EBCDIC archive header", PodArchive::Ebcdic, false, true},
        {"EBCDIC name in the header record, no archive header", PodArchive::None, true, false},
        {"an empty archive header stays empty", PodArchive::Empty, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir dir;
        PodFileRecipe recipe;
        recipe.archive = c.archive;
        recipe.ebcdicHeaderName = c.ebcdicHeaderName;
        recipe.blocked = c.blocked;
        // 23:58:00 to 00:02:59.5; lines 301 to 401 are 00:00:30 to 00:01:20 of the next day.
        recipe.lines = AcrossMidnight(600);
        fixtures::WritePodGacFile(dir.File("in.GC"), recipe);
        const std::string input = ReadWholeFile(dir.File("in.GC"));
        gactest::ProgressRecorder progress;
        for (const OutputLayout layout : {OutputLayout::WholeLines, OutputLayout::Records}) {
            CopyRecords(dir.File("in.GC"), 301, 402, dir.File("out.gac"), progress, layout);
            const std::string output = ReadWholeFile(dir.File("out.gac"));
            const PodFileRecipe kept = KeptRecipe(recipe, Range(301, 402));
            // 101 lines: a blocked file's last block is filled with an unused record.
            const std::size_t fill = c.blocked ? kLine : 0;
            ASSERT_EQ(output.size(), HeadSize(recipe) + 101 * kLine + fill);
            EXPECT_EQ(output.substr(0, HeadSize(recipe)), layout == OutputLayout::WholeLines
                                                              ? ExpectedHead(kept)
                                                              : input.substr(0, HeadSize(recipe)));
            for (std::size_t n = 1; n <= 101; ++n) {
                ASSERT_EQ(LineOf(output, recipe, n), LineOf(input, recipe, 300 + n)) << n;
            }
            EXPECT_EQ(output.substr(output.size() - fill), std::string(fill, '\0'));
        }
        const FileFormat format = DetectFileFormat(dir.File("out.gac"));
        EXPECT_EQ(format.format, GacFormat::PodGac);
        EXPECT_EQ(format.pod.blocked, c.blocked);
    }
}

TEST(PodCopy, WholeLinesNameTheDayStartAndEndOfTheKeptLines)
{
    // The check above compares with the fixture writer's names; this says them outright.
    const testsupport::TempDir dir;
    PodFileRecipe recipe;
    recipe.archive = PodArchive::Ebcdic;
    recipe.ebcdicHeaderName = true;
    recipe.lines = AcrossMidnight(600);
    fixtures::WritePodGacFile(dir.File("in.GC"), recipe);
    gactest::ProgressRecorder progress;
    CopyRecords(dir.File("in.GC"), 301, 402, dir.File("out.gac"), progress,
                OutputLayout::WholeLines);
    const std::string output = ReadWholeFile(dir.File("out.gac"));
    EXPECT_EQ(EbcdicToAscii(output.substr(podarchive::kDataSetName, 42)),
              "NSS.GHRR.NJ.D96145.S0000.E0001.B0456767.GC");
    EXPECT_EQ(EbcdicToAscii(output.substr(kPodArchiveHeaderSize + podfield::kDataSetName, 42)),
              "NSS.GHRR.NJ.D96145.S0000.E0001.B0456767.GC");
    EXPECT_EQ(EbcdicToAscii(output.substr(podarchive::kStartHour, 7)), "0000001");
}

TEST(PodCopy, ChosenLinesLeaveOutTheBadAndCountTheGapsKept)
{
    const testsupport::TempDir dir;
    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "not blocked");
        PodFileRecipe recipe;
        recipe.blocked = blocked;
        // 55 lines, 5 missing before line 21; lines 3 and 41 fatal: bad.
        recipe.lines = fixtures::WithGap(fixtures::PassLines({1996, 144, 37'200'000}, 60), 20, 5);
        recipe.lines[2].qualityIndicators = podquality::kFatal;
        recipe.lines[40].qualityIndicators = podquality::kFatal;
        fixtures::WritePodGacFile(dir.File("in.GC"), recipe);
        const std::string input = ReadWholeFile(dir.File("in.GC"));
        const RecordFile file(dir.File("in.GC"));
        const LineRun all{1, 56};
        const ChosenLines chosen =
            pass::ChooseUsableLines(file, DetectFileFormat(file), std::span(&all, 1)).front();
        EXPECT_EQ(chosen.Runs(), (std::vector<LineRun>{{1, 3}, {4, 41}, {42, 56}}));
        gactest::ProgressRecorder progress;
        CopyChosenLines(file, chosen, dir.File("out.gac"), progress);

        std::vector<std::size_t> keep = Range(1, 56);
        std::erase_if(keep, [](std::size_t n) { return n == 3 || n == 41; });
        std::string head = ExpectedHead(KeptRecipe(recipe, keep));
        // The one gap kept; the fixture writer counts none.
        const std::size_t gaps = kPodArchiveHeaderSize + podfield::kDataGaps;
        head[gaps] = '\0';
        head[gaps + 1] = '\1';
        const std::string output = ReadWholeFile(dir.File("out.gac"));
        const std::size_t fill = blocked ? kLine : 0; // 53 lines
        ASSERT_EQ(output.size(), HeadSize(recipe) + 53 * kLine + fill);
        EXPECT_EQ(output.substr(0, HeadSize(recipe)), head);
        for (std::size_t i = 0; i < keep.size(); ++i) {
            ASSERT_EQ(LineOf(output, recipe, i + 1), LineOf(input, recipe, keep[i])) << keep[i];
        }
        EXPECT_EQ(progress.log.back(), "progress 0");
    }
}

TEST(PodCopy, LinesOfSeveralFilesGoWholeIntoTheLayoutOfTheFirst)
{
    const testsupport::TempDir dir;
    PodFileRecipe first;
    first.lines = fixtures::PassLines({1996, 144, 37'200'000}, 12);
    PodFileRecipe second = first;
    second.archive = PodArchive::None;
    second.blocked = false;
    second.station = "WI";
    for (fixtures::GacLine& line : second.lines) {
        line.qualityIndicators = podquality::kSolarChannel4; // so that its copies differ
    }
    fixtures::WritePodGacFile(dir.File("a.GC"), first);
    fixtures::WritePodGacFile(dir.File("a.WI"), second);
    const RecordFile a(dir.File("a.GC"));
    const RecordFile b(dir.File("a.WI"));
    const FileFormat formatA = DetectFileFormat(a);
    const FileFormat formatB = DetectFileFormat(b);
    const std::vector<PodInputLines> runs{PodLinesOf(a, formatA, {1, 6}),
                                          PodLinesOf(b, formatB, {6, 9}),
                                          PodLinesOf(a, formatA, {9, 12})};
    const KeptLines kept = ReadPodKeptLines(runs);
    EXPECT_EQ(kept.Count(), 11);
    EXPECT_EQ(kept.Last().time, first.lines[10].time);
    gactest::ProgressRecorder progress;
    WritePodLinesUnnamed(a, formatA, runs, &kept, dir.File("out.gac"), progress)->Commit();

    const std::string output = ReadWholeFile(dir.File("out.gac"));
    const std::string inputA = ReadWholeFile(dir.File("a.GC"));
    const std::string inputB = ReadWholeFile(dir.File("a.WI"));
    ASSERT_EQ(output.size(), HeadSize(first) + 12 * kLine);
    EXPECT_EQ(output.substr(0, HeadSize(first)), ExpectedHead(KeptRecipe(first, Range(1, 12))));
    for (std::size_t n = 1; n <= 11; ++n) {
        const bool fromB = n >= 6 && n < 9;
        EXPECT_EQ(LineOf(output, first, n),
                  fromB ? LineOf(inputB, second, n) : LineOf(inputA, first, n))
            << n;
    }
    EXPECT_EQ(LineOf(output, first, 12), std::string(kLine, '\0')) << "the filling record";
    EXPECT_EQ(progress.log.size(), 1 + 2 * 11);
    EXPECT_EQ(progress.log.at(progress.log.size() - 2), "progress 100");

    const std::vector<PodInputLines> beyond{PodLinesOf(a, formatA, {1, 6}),
                                            PodLinesOf(b, formatB, {6, 14})};
    testsupport::ExpectErrorMessage<IoError>(
        [&] { WritePodLinesUnnamed(a, formatA, beyond, nullptr, dir.File("bad.gac"), progress); },
        "Read beyond end of file");
    EXPECT_FALSE(std::filesystem::exists(dir.File("bad.gac")));
    const std::vector<PodInputLines> headerRecord{PodLinesOf(a, formatA, {0, 3})};
    EXPECT_THROW(
        WritePodLinesUnnamed(a, formatA, headerRecord, nullptr, dir.File("bad.gac"), progress),
        std::invalid_argument);
}

TEST(AsciiToEbcdic, EncodesWhatEbcdicToAsciiDecodes)
{
    for (const std::string& text :
         std::vector<std::string>{"NSS.GHRR.NJ.D96145.S0000.E0001.B0456767.GC",
                                  "+35-010 abcxyz_,:/", std::string(3, '\0')}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EbcdicToAscii(AsciiToEbcdic(text)), text);
    }
    EXPECT_EQ(AsciiToEbcdic("09AZ."), "\xF0\xF9\xC1\xE9\x4B");
    EXPECT_EQ(AsciiToEbcdic("#"), "\x6F") << "EBCDIC's question mark";
}

} // namespace
} // namespace gac
