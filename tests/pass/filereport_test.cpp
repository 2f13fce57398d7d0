#include "fixtures/realisticgac.h"
#include "gac/bigendian.h"
#include "gac/record.h"
#include "pass/continuity.h"
#include "pass/filereport.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pass {
namespace {

constexpr gac::UtcTime kFirstLine{2004, 75, (10 * 60 + 20) * 60'000};

/// The bytes 512 into each record from record 1 on, where the continuity check reads the
/// scan-line numbers: inside the lines themselves where no archive header shifts them.
using NumbersAt512 = std::function<std::uint16_t(std::int32_t record)>;

void WriteFile(const std::string& path, const fixtures::GacFileRecipe& recipe,
               const NumbersAt512& numbers)
{
    fixtures::WriteRealisticGacFile(path, recipe);
    if (!numbers) {
        return;
    }
    std::string bytes = testsupport::ReadWholeFile(path);
    for (std::int32_t record = 1;
         static_cast<std::size_t>(record + 1) * gac::kRecordSize <= bytes.size(); ++record) {
        const std::uint16_t number = numbers(record);
        const std::size_t at = static_cast<std::size_t>(record) * gac::kRecordSize + 512;
        bytes[at] = static_cast<char>(number >> 8U);
        bytes[at + 1] = static_cast<char>(number & 0xFFU);
    }
    testsupport::WriteWholeFile(path, bytes);
}

// The continuity check's first pass comes from the same reading of the file as the decoded
// lines, with or without an archive header, and gives what a reading of its own gives.
TEST(FileReport, TakesTheContinuityChecksNumbersFromTheReadingThatDecodesTheLines)
{
    testsupport::TempDir dir;
    const auto gap = fixtures::WithGap(fixtures::PassLines(kFirstLine, 610), 400, 10);
    const auto joined = fixtures::Joined(fixtures::PassLines(kFirstLine, 400),
                                         fixtures::PassLines({2004, 75, 37'500'000}, 200));
    const struct
    {
        const char* name;
        std::vector<fixtures::GacLine> lines;
        bool archiveHeader;
        NumbersAt512 numbers;
        bool splitOffered;
        std::vector<std::string> warnings;
    } cases[] = {
        {"one pass behind an archive header",
         fixtures::PassLines(kFirstLine, 600),
         true,
         {},
         false,
         {}},
        {"two passes joined behind an archive header", joined, true, {}, true, {}},
        {"a gap behind an archive header",
         gap,
         true,
         {},
         true,
         {"split offered at line 401: numbering jumps by 11"}},
        // The numbers the check reads are other bytes of the lines, whatever the lines'.
        {"one pass without an archive header",
         fixtures::PassLines(kFirstLine, 600),
         false,
         {},
         false,
         {}},
        {"a gap without an archive header", gap, false, {}, false, {}},
        {"two passes joined without an archive header, the bytes read as numbers in one run",
         joined,
         false,
         [](std::int32_t record) { return static_cast<std::uint16_t>(record); },
         false,
         {}},
        {"one pass without an archive header, the bytes read as numbers starting again",
         fixtures::PassLines(kFirstLine, 600),
         false,
         [](std::int32_t record) { return static_cast<std::uint16_t>(record % 300 + 1); },
         true,
         {}},
        {"a gap without an archive header, the bytes read as numbers jumping",
         gap,
         false,
         [](std::int32_t record) {
             return static_cast<std::uint16_t>(record + (record > 250) * 5);
         },
         true,
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        fixtures::GacFileRecipe recipe;
        recipe.lines = row.lines;
        recipe.archiveHeader = row.archiveHeader;
        const std::string path = dir.File("pass.gac");
        WriteFile(path, recipe, row.numbers);
        const FileReport report = MakeFileReport(path);
        ASSERT_FALSE(report.error);
        EXPECT_TRUE(report.decoded);
        EXPECT_EQ(report.ScanLines(), static_cast<std::int32_t>(row.lines.size()));
        EXPECT_EQ(report.splitOffered, row.splitOffered);
        EXPECT_EQ(report.splitOffered,
                  IsSplitOffered(ScanFirstPass(path, report.records), report.records));
        EXPECT_EQ(report.warnings, row.warnings);
    }
}

// Whether an archive header shifts the lines changes nothing of what is made of them.
TEST(FileReport, ReportsTheLinesOfAFileWithoutArchiveHeaderAsBehindOne)
{
    testsupport::TempDir dir;
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::WithGap(fixtures::PassLines(kFirstLine, 610), 400, 10);
    recipe.lines[100].qualityIndicators = 1U << 31U;
    WriteFile(dir.File("archive.gac"), recipe, {});
    recipe.archiveHeader = false;
    WriteFile(dir.File("plain.gac"), recipe, {});
    const FileReport archive = MakeFileReport(dir.File("archive.gac"));
    const FileReport plain = MakeFileReport(dir.File("plain.gac"));
    ASSERT_FALSE(archive.error);
    ASSERT_FALSE(plain.error);
    EXPECT_EQ(plain.records, archive.records);
    EXPECT_EQ(plain.format, archive.format);
    EXPECT_EQ(plain.satellite, archive.satellite);
    EXPECT_EQ(plain.FirstTime(), archive.FirstTime());
    EXPECT_EQ(plain.LastTime(), archive.LastTime());
    EXPECT_EQ(plain.passes.passes.size(), archive.passes.passes.size());
    EXPECT_EQ(plain.passes.breaks, archive.passes.breaks);
    EXPECT_EQ(plain.quality.verdicts, archive.quality.verdicts);
    EXPECT_EQ(plain.quality.flags, archive.quality.flags);
    EXPECT_EQ(plain.quality.Of(Verdict::Bad), 1);
}

} // namespace
} // namespace pass
