#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/klmheader.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"
#include "pass/usablelines.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace pass {
namespace {

using gac::LineRun;
using Runs = std::vector<LineRun>;

constexpr std::size_t kLine = 4608;

class Silent : public gac::CopyObserver
{
public:
    void SetProgress(int percent) override { last = percent; }
    void HandlePendingEvents() override { ++events; }
    int last = -1;
    int events = 0;
};

/// 62 lines, 0.5 s apart: line 1 marked do not use, line 8 without earth location (both bad),
/// line 20 after an instrument status change (suspect, kept), and lines 41 and 42 sending lines
/// 39 and 40 again (repeats: bad only as the lines before them show).
class UsableLinesTest : public ::testing::Test
{
protected:
    UsableLinesTest()
    {
        m_recipe.lines = fixtures::PassLines({2004, 75, 36'000'000}, 60);
        m_recipe.lines[0].qualityIndicators = 1U << 31U;
        m_recipe.lines[7].qualityIndicators = 1U << 27U;
        m_recipe.lines[19].qualityIndicators = 1U << 25U;
        m_recipe.lines = fixtures::WithRepeat(m_recipe.lines, 40, 2);
        fixtures::WriteRealisticGacFile(Input(), m_recipe);
    }

    std::string Input() const { return m_dir.File("in.gac"); }

    std::vector<gac::ChosenLines> Choose(const Runs& ranges) const
    {
        const gac::RecordFile file(Input());
        return ChooseUsableLines(file, gac::DetectFileFormat(file), ranges);
    }

    testsupport::TempDir m_dir;
    fixtures::GacFileRecipe m_recipe;
};

TEST_F(UsableLinesTest, LeavesOutTheBadLinesOfEachRangeJudgedFromLineOne)
{
    const struct
    {
        const char* name;
        Runs ranges;
        std::vector<Runs> kept;
    } cases[] = {
        {"the whole file", {{1, 63}}, {{{2, 8}, {9, 41}, {43, 63}}}},
        {"a range starting at the repeat still knows it for one", {{41, 50}}, {{{43, 50}}}},
        {"a range of one bad line keeps nothing", {{8, 9}}, {{}}},
        {"two halves in one reading",
         {{1, 30}, {30, 63}},
         {{{2, 8}, {9, 30}}, {{30, 41}, {43, 63}}}},
        {"ranges in any order", {{50, 63}, {5, 10}}, {{{50, 63}}, {{5, 8}, {9, 10}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<gac::ChosenLines> chosen = Choose(c.ranges);
        ASSERT_EQ(chosen.size(), c.kept.size());
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            EXPECT_EQ(chosen[i].Runs(), c.kept[i]) << "range " << i;
            std::int32_t count = 0;
            for (const LineRun& run : c.kept[i]) {
                count += run.end - run.first;
            }
            EXPECT_EQ(chosen[i].Kept().Count(), count) << "range " << i;
        }
    }
}

TEST_F(UsableLinesTest, OutputHoldsTheKeptLinesWholeUnderHeadersThatCountThem)
{
    const gac::RecordFile input(Input());
    const LineRun all{1, 63};
    const gac::ChosenLines chosen =
        ChooseUsableLines(input, gac::DetectFileFormat(input), std::span(&all, 1)).front();
    Silent progress;
    gac::CopyChosenLines(input, chosen, m_dir.File("out.gac"), progress);

    const std::string in = testsupport::ReadWholeFile(Input());
    const std::string out = testsupport::ReadWholeFile(m_dir.File("out.gac"));
    const std::size_t head = gac::kArchiveHeaderSize + kLine;
    std::string lines;
    for (const LineRun& run : chosen.Runs()) {
        lines += in.substr(gac::kArchiveHeaderSize + kLine * static_cast<std::size_t>(run.first),
                           kLine * static_cast<std::size_t>(run.end - run.first));
    }
    ASSERT_EQ(out.size(), head + 58 * kLine);
    EXPECT_TRUE(out.substr(head) == lines) << "the kept lines, whole and in order";
    EXPECT_EQ(progress.events, 58);
    EXPECT_EQ(progress.last, 0);

    const gac::KlmHeader header =
        gac::ReadKlmHeader(std::as_bytes(std::span(out)).subspan(gac::kArchiveHeaderSize, kLine));
    EXPECT_EQ(header.dataRecords, 58);
    EXPECT_EQ(header.missingLines, 1) << "line 8, number 8, left out";
    EXPECT_EQ(header.dataGaps, 0);
    EXPECT_EQ(header.start, m_recipe.lines[1].time) << "line 1 left out";
    EXPECT_EQ(header.end, m_recipe.lines[61].time);
    EXPECT_EQ(out.substr(30 + 12, 18), "D04075.S1000.E1000");
    EXPECT_EQ(out.substr(187, 6), "000059") << "the archive header's record count";
}

TEST(UsableLines, RefusesAFileWhoseLinesAreNotThoseOfAKlmGacFile)
{
    testsupport::TempDir dir;
    testsupport::WriteWholeFile(dir.File("plain.gac"), std::string(3 * kLine, 'x'));
    const gac::RecordFile file(dir.File("plain.gac"));
    const LineRun range{1, 2};
    EXPECT_THROW(ChooseUsableLines(file, gac::DetectFileFormat(file), std::span(&range, 1)),
                 gac::WholeLinesUnsupported);
}

} // namespace
} // namespace pass
