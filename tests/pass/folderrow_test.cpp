#include "fixtures/gacfolder.h"
#include "pass/filereport.h"
#include "pass/folderrow.h"
#include "tests/support/passrow.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using fixtures::DayTime;
using pass::BreakKind;
using pass::FolderRow;
using pass::Overlap;
using testsupport::PassRow;

class FolderRowTest : public ::testing::Test
{
protected:
    FolderRowTest() { fixtures::WriteGacFolder(m_dir.Path()); }

    FolderRow Row(const std::string& name) const
    {
        return pass::MakeFolderRow(pass::MakeFileReport(m_dir.File(name)));
    }

    testsupport::TempDir m_dir;
};

TEST_F(FolderRowTest, HoldsTheFiguresOfTheFilesReport)
{
    const FolderRow c = Row("c.GC");
    EXPECT_EQ(c.path, m_dir.File("c.GC"));
    EXPECT_EQ(c.satellite, "NOAA-19");
    EXPECT_EQ(c.scanLines, 800);
    ASSERT_EQ(c.passes.size(), 1U);
    EXPECT_EQ(c.FirstTime(), DayTime(10, 2));
    // 809 lines of half a second after the first, ten of them missing.
    EXPECT_EQ(c.LastTime(), (gac::UtcTime{2010, 74, DayTime(10, 8, 44).msOfDay + 500}));
    EXPECT_EQ(c.breaks, (pass::BreakCounts{0, 1, 0, 0}));
    EXPECT_TRUE(c.splitOffered);
    EXPECT_EQ(c.suspect, 1);
    EXPECT_EQ(c.bad, 0);
    EXPECT_FALSE(c.error);
}

TEST_F(FolderRowTest, AFileThatCannotBeReadHasItsReasonAndNoFigures)
{
    const FolderRow broken = Row("broken.GC");
    EXPECT_EQ(broken.error, "Read beyond end of file");
    EXPECT_FALSE(broken.FirstTime());
    EXPECT_FALSE(broken.suspect);
    EXPECT_EQ(broken.breaks, pass::BreakCounts{});
}

TEST(FolderOverlaps, EachFileAgainstThePreviousOfItsSatelliteByFirstTime)
{
    FolderRow noTimes;
    noTimes.path = "x/unread.GC";
    noTimes.satellite = "NOAA-18";
    FolderRow failed = PassRow("x/failed.GC", "NOAA-18", DayTime(10, 1), 700);
    failed.error = "Read beyond end of file";
    // Given out of time order, as a folder lists them by name.
    const std::vector<FolderRow> rows = {
        PassRow("x/late.GC", "NOAA-18", DayTime(10, 5), 700),    // 100 lines in early's time
        PassRow("x/early.GC", "NOAA-18", DayTime(10, 0), 700),   // first of its satellite
        PassRow("x/early.WI", "NOAA-18", DayTime(10, 0), 700),   // a copy: wholly within
        PassRow("x/other.GC", "NOAA-19", DayTime(10, 2), 700),   // first of another satellite
        PassRow("x/later.GC", "NOAA-18", DayTime(10, 20), 700),  // after a gap
        PassRow("x/inside.GC", "NOAA-18", DayTime(10, 21), 100), // wholly within later.GC
        noTimes,
        failed,
    };
    const std::vector<std::optional<Overlap>> overlaps = pass::OverlapsWithPrevious(rows);
    const std::vector<std::optional<Overlap>> expected = {
        Overlap{49'500, 100}, std::nullopt,         Overlap{349'500, 700}, std::nullopt,
        Overlap{0, 0},        Overlap{49'500, 100}, std::nullopt,          std::nullopt,
    };
    ASSERT_EQ(overlaps.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].path);
        EXPECT_EQ(overlaps[i], expected[i]);
    }
}

TEST(FolderOverlaps, LinesAreCountedPassByPass)
{
    // Two passes of 200 lines an hour apart; the earlier file ends 10 s into the second.
    FolderRow joined = PassRow("x/joined.GC", "NOAA-18", DayTime(10, 0), 200);
    joined.passes.push_back(PassRow("", "", DayTime(11, 0), 200).passes.front());
    const FolderRow earlier = PassRow("x/earlier.GC", "NOAA-18", DayTime(9, 30), 10'821);
    const std::vector<FolderRow> rows = {earlier, joined};
    const std::vector<std::optional<Overlap>> overlaps = pass::OverlapsWithPrevious(rows);
    // 09:30 + 10820 * 0.5 s = 11:00:10: all of the first pass, 21 lines of the second.
    EXPECT_EQ(overlaps[1], (Overlap{3'610'000, 221}));
}

} // namespace
