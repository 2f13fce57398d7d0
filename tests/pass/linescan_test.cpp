#include "fixtures/passgeometry.h"
#include "fixtures/passscene.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/ioerror.h"
#include "gac/podline.h"
#include "gac/recordbatch.h"
#include "pass/linescan.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pass {
namespace {

using fixtures::GacFileRecipe;
using testsupport::TempDir;

GacFileRecipe AcrossTheNewYear(bool archiveHeader)
{
    GacFileRecipe recipe;
    recipe.archiveHeader = archiveHeader;
    // 150 lines, 75 s: the new year comes 30 s after the first line.
    recipe.lines = fixtures::PassLines({2004, 366, 86'370'000}, 150, 41);
    return recipe;
}

TEST(ScanLines, ReadsEachLineAtItsOwnOffsetWithAndWithoutAnArchiveHeader)
{
    TempDir dir;
    for (const bool archiveHeader : {true, false}) {
        SCOPED_TRACE(archiveHeader ? "archive header" : "no archive header");
        const GacFileRecipe recipe = AcrossTheNewYear(archiveHeader);
        const std::string path = dir.File("in.gac");
        fixtures::WriteRealisticGacFile(path, recipe);
        const gac::FileFormat format = gac::DetectFileFormat(path);
        ASSERT_TRUE(format.CanDraw()) << format.noPicture;

        std::vector<gac::LineSummary> lines;
        std::vector<std::vector<std::uint16_t>> counts;
        EXPECT_TRUE(ScanLines(path, format, {.channel = 4},
                              [&](const gac::LineSummary& line, std::span<const std::uint16_t> c) {
                                  lines.push_back(line);
                                  counts.emplace_back(c.begin(), c.end());
                              }));
        ASSERT_EQ(lines.size(), 150U);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const fixtures::GacLine& written = recipe.lines[i];
            const fixtures::SwathLine swath =
                fixtures::SwathAt(gac::MillisecondsSinceEpoch(written.time), 17930 % 97 / 97.0);
            const fixtures::LineCounts scene = fixtures::SceneCounts(
                swath, static_cast<std::uint32_t>(gac::MillisecondsSinceEpoch(written.time)));
            ASSERT_EQ(lines[i].line, static_cast<std::int32_t>(i + 1));
            ASSERT_EQ(lines[i].scanLineNumber, 41 + i);
            ASSERT_EQ(lines[i].time, written.time);
            ASSERT_EQ(lines[i].nadir, swath.tiePoints[25]);
            ASSERT_EQ(lines[i].southbound, swath.southbound);
            ASSERT_EQ(counts[i].size(), gac::kPixelsPerLine);
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
                ASSERT_EQ(counts[i][pixel], scene[pixel * 5 + 3]) << "pixel " << pixel;
            }
        }
        EXPECT_EQ(gac::TimeText(lines[59].time), "2004-12-31 23:59:59");
        EXPECT_EQ(gac::TimeText(lines[60].time), "2005-01-01 00:00:00");
    }
}

// The same lines written in either format must reach a sink alike: POD is only another decoder.
TEST(ScanLines, ReadsPodLinesInEachLayoutAsTheSameLinesOfAKlmFile)
{
    TempDir dir;
    // A gap, then a second pass, each line's quality bits set where both formats have them.
    std::vector<fixtures::GacLine> lines =
        fixtures::Joined(fixtures::WithGap(fixtures::PassLines({1996, 144, 37'200'000}, 60), 20, 7),
                         fixtures::PassLines({1996, 144, 43'260'000}, 30));
    lines[3].qualityIndicators = 1U << 31U;
    const std::string klmPath = dir.File("klm.gac");
    GacFileRecipe klm;
    klm.satellite = "NK";
    klm.orbit = "04567";
    klm.lines = lines;
    lines[3].qualityIndicators = gac::podquality::kFatal;
    fixtures::WriteRealisticGacFile(klmPath, klm);
    const auto read = [](const std::string& path, std::int32_t firstLine) {
        std::vector<std::pair<gac::LineSummary, std::vector<std::uint16_t>>> got;
        EXPECT_TRUE(ScanLines(
            path, gac::DetectFileFormat(path), {.channel = 4, .firstLine = firstLine},
            [&got](const gac::LineSummary& summary, std::span<const std::uint16_t> counts) {
                got.emplace_back(summary, std::vector<std::uint16_t>(counts.begin(), counts.end()));
            }));
        return got;
    };
    const auto expected = read(klmPath, 1);
    ASSERT_EQ(expected.size(), lines.size());

    for (const bool blocked : {true, false}) {
        for (const fixtures::PodArchive archive :
             {fixtures::PodArchive::Ascii, fixtures::PodArchive::None}) {
            SCOPED_TRACE(std::string(blocked ? "blocked" : "not blocked") +
                         (archive == fixtures::PodArchive::None ? ", no archive header" : ""));
            fixtures::PodFileRecipe pod;
            pod.lines = lines;
            pod.blocked = blocked;
            pod.archive = archive;
            const std::string podPath = dir.File("pod.gac");
            fixtures::WritePodGacFile(podPath, pod);
            for (const std::int32_t firstLine : {1, 70}) {
                SCOPED_TRACE(firstLine);
                const auto got = read(podPath, firstLine);
                ASSERT_EQ(got.size(), expected.size() - static_cast<std::size_t>(firstLine - 1));
                for (std::size_t i = 0; i < got.size(); ++i) {
                    const auto& [summary, counts] = got[i];
                    const auto& [want, wantCounts] =
                        expected[i + static_cast<std::size_t>(firstLine - 1)];
                    SCOPED_TRACE(want.line);
                    EXPECT_EQ(summary.line, want.line);
                    EXPECT_EQ(summary.scanLineNumber, want.scanLineNumber);
                    EXPECT_EQ(summary.time, want.time);
                    EXPECT_EQ(summary.gapBefore, want.gapBefore);
                    EXPECT_EQ(summary.southbound, want.southbound);
                    EXPECT_EQ(summary.qualityIndicators, want.qualityIndicators);
                    EXPECT_NEAR(summary.nadir.latitude, want.nadir.latitude, 40);
                    EXPECT_NEAR(summary.nadir.longitude, want.nadir.longitude, 40);
                    EXPECT_EQ(counts, wantCounts);
                }
            }
        }
    }
}

TEST(ScanLines, HandsNoCountsWithoutAChannelAndRefusesAnotherChannel)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    fixtures::WriteRealisticGacFile(path, AcrossTheNewYear(true));
    const gac::FileFormat format = gac::DetectFileFormat(path);
    std::size_t calls = 0;
    ScanLines(path, format, {},
              [&calls](const gac::LineSummary&, std::span<const std::uint16_t> c) {
                  EXPECT_TRUE(c.empty());
                  ++calls;
              });
    EXPECT_EQ(calls, 150U);
    EXPECT_EQ(CollectLines(path, format).size(), 150U);
    const auto ignore = [](const gac::LineSummary&, std::span<const std::uint16_t>) {};
    EXPECT_THROW(ScanLines(path, format, {.channel = 6}, ignore), std::invalid_argument);
    EXPECT_THROW(ScanLines(path, format, {.channel = -1}, ignore), std::invalid_argument);
}

TEST(ScanLines, DigestsTellCopiesOfALineApartByTheirBytesInEitherLayout)
{
    TempDir dir;
    const GacFileRecipe recipe = AcrossTheNewYear(true);
    GacFileRecipe changed = AcrossTheNewYear(false);
    changed.lines[70].gapBefore = true;
    fixtures::WriteRealisticGacFile(dir.File("a.gac"), recipe);
    fixtures::WriteRealisticGacFile(dir.File("b.gac"), changed);
    const auto digests = [&](const std::string& name, bool asked) {
        const std::string path = dir.File(name);
        std::vector<std::uint64_t> found;
        ScanLines(path, gac::DetectFileFormat(path), {.digests = asked},
                  [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                      found.push_back(line.digest);
                  });
        return found;
    };
    const std::vector<std::uint64_t> a = digests("a.gac", true);
    const std::vector<std::uint64_t> b = digests("b.gac", true);
    ASSERT_EQ(a.size(), 150U);
    ASSERT_EQ(b.size(), 150U);
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i] == b[i], i != 70);
        EXPECT_NE(a[i], i > 0 ? a[i - 1] : 0);
    }
    EXPECT_EQ(digests("a.gac", false), std::vector<std::uint64_t>(150, 0));
}

TEST(ScanLines, StopsBetweenBatchesWhenAskedTo)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2009, 132, 0}, 3 * gac::kRecordsPerBatch);
    fixtures::WriteRealisticGacFile(path, recipe);
    const gac::FileFormat format = gac::DetectFileFormat(path);

    std::stop_source stop;
    std::int32_t seen = 0;
    EXPECT_FALSE(ScanLines(path, format, {.stop = stop.get_token()},
                           [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                               seen = line.line;
                               if (line.line == 10) {
                                   stop.request_stop();
                               }
                           }));
    EXPECT_EQ(seen, gac::kRecordsPerBatch);

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(CollectLines(path, format, stopped.get_token()).empty());
}

TEST(ScanLines, ReadsOnlyTheLinesOfARange)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2009, 132, 0}, 150); // lines 1 to 150
    fixtures::WriteRealisticGacFile(path, recipe);
    const gac::FileFormat format = gac::DetectFileFormat(path);

    struct Case
    {
        std::int32_t firstLine;
        std::int32_t endLine;
        std::int32_t expectedFirst;
        std::int32_t expectedLast; // 0: no line read
    };
    // Ranges inside one batch, across batches, up to the end, beyond it and empty.
    for (const Case& c :
         {Case{1, 0, 1, 150}, Case{5, 9, 5, 8}, Case{60, 131, 60, 130}, Case{140, 0, 140, 150},
          Case{140, 500, 140, 150}, Case{20, 20, 0, 0}, Case{151, 0, 0, 0}}) {
        std::vector<std::int32_t> seen;
        EXPECT_TRUE(
            ScanLines(path, format, {.firstLine = c.firstLine, .endLine = c.endLine},
                      [&seen](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                          seen.push_back(line.line);
                      }));
        std::vector<std::int32_t> expected;
        for (std::int32_t n = c.expectedFirst; c.expectedLast != 0 && n <= c.expectedLast; ++n) {
            expected.push_back(n);
        }
        EXPECT_EQ(seen, expected) << c.firstLine << " to " << c.endLine;
    }
    EXPECT_THROW(ScanLines(path, format, {.firstLine = 0}, {}), std::invalid_argument);
}

TEST(ScanLines, FailsLikeEveryFileAccess)
{
    TempDir dir;
    testsupport::ExpectErrorWithCode<gac::IoError>(
        [&dir] { ScanLines(dir.File("missing.gac"), {}, {}, {}); }, gac::kFileNotFound,
        "File not found");
}

} // namespace
} // namespace pass
