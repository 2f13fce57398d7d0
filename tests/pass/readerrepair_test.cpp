#include "pass/readername.h"
#include "pass/readerrepair.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace pass {
namespace {

constexpr std::int64_t kStart = 1'079'345'600'000; // 2004-03-15 10:20:00 UTC

/// Lines numbered 1, 2, ... `count`, 0.5 s apart from kStart, edited by `edit`.
std::vector<NumberedLine> Numbered(std::int32_t count,
                                   const std::function<void(std::vector<NumberedLine>&)>& edit = {})
{
    std::vector<NumberedLine> lines;
    for (std::int32_t i = 0; i < count; ++i) {
        lines.push_back({i + 1, static_cast<std::uint16_t>(i + 1), kStart + 500 * i});
    }
    if (edit) {
        edit(lines);
    }
    return lines;
}

TEST(ReadersRepair, DropsRetimesAndFindsTheNumberingRunningBackwardsAsReadersDo)
{
    const auto shiftNumbers = [](std::size_t from, std::size_t to, int by) {
        return [=](std::vector<NumberedLine>& lines) {
            for (std::size_t i = from; i < to; ++i) {
                lines[i].number = static_cast<std::uint16_t>(lines[i].number + by);
            }
        };
    };
    const struct
    {
        const char* name;
        std::vector<NumberedLine> lines;
        std::int64_t headerStart;
        std::int32_t tooHigh, astray, kept, retimed;
        std::int32_t backwardsAt; ///< the line where the numbering runs backwards; 0 for none
        bool anchored;
    } cases[] = {
        {"sound lines", Numbered(100), kStart, 0, 0, 100, 0, 0, true},
        {"one number of 15000 or more", Numbered(100, [](auto& l) { l[50].number = 40000; }),
         kStart, 1, 0, 99, 0, 0, true},
        {"number 15000 itself", Numbered(100, [](auto& l) { l[50].number = 15000; }), kStart, 1, 0,
         99, 0, 0, true},
        {"one number far off the run", Numbered(100, [](auto& l) { l[50].number = 5000; }), kStart,
         0, 1, 99, 0, 0, true},
        {"a number 400 off stays, runs the numbering backwards and is re-timed",
         Numbered(100, [](auto& l) { l[50].number = 451; }), kStart, 0, 0, 100, 1, 52, true},
        {"49 strays of 3000 are dropped", Numbered(2000, shiftNumbers(1000, 1049, 3000)), kStart, 0,
         49, 1951, 0, 0, true},
        {"60 equal strays set their own limit and stay",
         Numbered(2000, shiftNumbers(1000, 1060, 3000)), kStart, 0, 0, 2000, 60, 1061, true},
        {"a gap of 300 lines drops and re-times nothing",
         Numbered(2000,
                  [&](auto& l) {
                      shiftNumbers(1000, 2000, 300)(l);
                      for (std::size_t i = 1000; i < 2000; ++i) {
                          l[i].ms += 150'000;
                      }
                  }),
         kStart, 0, 0, 2000, 0, 0, true},
        {"numbering that starts again re-times the lines after it",
         Numbered(100, shiftNumbers(60, 100, -60)), kStart, 0, 0, 100, 40, 61, true},
        {"a repeat of the numbering with its times re-times nothing",
         Numbered(100,
                  [](auto& l) {
                      for (std::size_t i = 60; i < 100; ++i) {
                          l[i].number = static_cast<std::uint16_t>(i - 59);
                          l[i].ms = kStart + 500 * static_cast<std::int64_t>(i - 60);
                      }
                  }),
         kStart, 0, 0, 100, 0, 61, true},
        {"a time 20 s off is replaced", Numbered(100, [](auto& l) { l[50].ms += 20'000; }), kStart,
         0, 0, 100, 1, 0, true},
        // Readers first put back a line whose time jumps more than a second from the line
        // before's, to the first line's time moved on by its number.
        {"a time 5 s off is put back for its jump",
         Numbered(100, [](auto& l) { l[50].ms += 5'000; }), kStart, 0, 0, 100, 1, 0, true},
        {"a time 0.4 s off stays", Numbered(100, [](auto& l) { l[50].ms += 400; }), kStart, 0, 0,
         100, 0, 0, true},
        {"header start 6 minutes off still anchors", Numbered(100), kStart + 360'000, 0, 0, 100, 0,
         0, true},
        {"header start 7 minutes off anchors nothing", Numbered(100), kStart + 420'000, 0, 0, 100,
         0, 0, false},
        {"one line in a hundred near the header start anchors",
         Numbered(100,
                  [](auto& l) {
                      for (std::size_t i = 1; i < 100; ++i) {
                          l[i].ms += 3'600'000;
                      }
                  }),
         kStart, 0, 0, 100, 99, 0, true},
        {"no lines", {}, kStart, 0, 0, 0, 0, 0, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const ReadersRepair repair = FollowReadersRepair(row.lines, row.headerStart);
        EXPECT_EQ(repair.tooHigh.count, row.tooHigh);
        EXPECT_EQ(repair.astray.count, row.astray);
        EXPECT_EQ(repair.kept, row.kept);
        EXPECT_EQ(repair.anchored, row.anchored);
        EXPECT_EQ(repair.retimed.count, row.retimed);
        EXPECT_EQ(repair.backwards ? repair.backwards->second.line : 0, row.backwardsAt);
    }
}

TEST(ReadersRepair, PodReadersAlsoDropNegativeZeroAndLeadingLinesAndGiveUpOnBackwards)
{
    const NumberedLine unused{0, 0, 0};
    const struct
    {
        const char* name;
        std::vector<NumberedLine> lines;
        std::int32_t negative, beforeLowest, zero, kept, retimed;
        bool rotated, backwards, anchored;
    } cases[] = {
        {"sound lines", Numbered(100), 0, 0, 0, 100, 0, false, false, true},
        {"a negative number", Numbered(100, [](auto& l) { l[50].number = -25536; }), 1, 0, 0, 99, 0,
         false, false, true},
        {"a number 0 drops the lines ahead of it too",
         Numbered(100, [](auto& l) { l[29].number = 0; }), 0, 29, 1, 70, 0, false, false, true},
        {"behind a blocked file's unused record, a number 0 drops that line alone",
         Numbered(100,
                  [&](auto& l) {
                      l[29].number = 0;
                      l.insert(l.begin(), unused);
                  }),
         0, 0, 1, 99, 0, false, false, true},
        {"the unused records of a blocked file are no lines",
         Numbered(99,
                  [&](auto& l) {
                      l.insert(l.begin(), unused);
                      l.push_back(unused);
                  }),
         0, 0, 0, 99, 0, false, false, true},
        {"a first number above the lowest drops the lines ahead of the lowest",
         Numbered(100, [](auto& l) { l[0].number = 7; }), 0, 1, 0, 99, 0, false, false, true},
        // The line turned round to the end is then put back for its jump in time.
        {"a first number that follows the last turns the lines round",
         Numbered(100, [](auto& l) { l[0].number = 101; }), 0, 1, 0, 100, 1, true, false, true},
        {"a numbering that starts again: no repair but for the jump",
         Numbered(100,
                  [](auto& l) {
                      for (std::size_t i = 60; i < 100; ++i) {
                          l[i].number = static_cast<std::int32_t>(i - 59);
                          l[i].ms += 60'000;
                      }
                  }),
         0, 0, 0, 100, 1, false, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const ReadersRepair repair = FollowReadersRepair(row.lines, kStart, Numbering::Pod);
        EXPECT_EQ(repair.negative.count, row.negative);
        EXPECT_EQ(repair.beforeLowest.count, row.beforeLowest);
        EXPECT_EQ(repair.rotated, row.rotated);
        EXPECT_EQ(repair.zero.count, row.zero);
        EXPECT_EQ(repair.kept, row.kept);
        EXPECT_EQ(repair.retimed.count, row.retimed);
        EXPECT_EQ(repair.backwards.has_value(), row.backwards);
        EXPECT_EQ(repair.anchored, row.anchored);
    }
}

TEST(ReadersRepair, TellsTheFirstLineOfEachOutcome)
{
    const ReadersRepair repair = FollowReadersRepair(Numbered(100,
                                                              [](auto& l) {
                                                                  l[10].number = 30000;
                                                                  l[20].number = 30001;
                                                                  l[30].number = 9000;
                                                              }),
                                                     kStart);
    EXPECT_EQ(repair.tooHigh.count, 2);
    EXPECT_EQ(repair.tooHigh.first.line, 11);
    EXPECT_EQ(repair.tooHigh.first.number, 30000);
    EXPECT_EQ(repair.astray.first.line, 31);
}

TEST(ReadersName, MatchesThePatternReadersMatch)
{
    const struct
    {
        std::string text;
        bool starts;
    } cases[] = {
        {"NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC", true},
        {"NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC  trailing", true},
        {"NSS.GHRR.NLxD04075.S1020.E1029.B1793030.GC", true}, // any one character there
        {"NSS.GHRR.NL\nD04075.S1020.E1029.B1793030.GC", false},
        {"N_S.GHRR.NL.D04075.S1020.E1029.B1793030.GC", true}, // underscore is a word character
        {"NSS.GHRR.NL.D04075.S1020.E1029.B1793030.G", false},
        {"NSS.GHRR.NL.D0407A.S1020.E1029.B1793030.GC", false},
        {"NSS-GHRR.NL.D04075.S1020.E1029.B1793030.GC", false},
        {"NSS.GHRR.N\xc3\xa9.D04075.S1020.E1029.B1793030.GC", false},
        {" NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC", false},
        {"", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StartsWithReadersName(row.text), row.starts);
    }
}

TEST(ReadersName, FindsANameAnywhereInAPathAndCutsItAtItsDots)
{
    EXPECT_EQ(FindReadersName("/a/b.GC/NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC.gz"),
              std::optional<std::string_view>("NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC"));
    EXPECT_EQ(FindReadersName("/archive/pass.GC"), std::nullopt);
    const ReadersNameParts parts = SplitReadersName("NSS.LHRR.M2.D04075.S1020.E1208.B1234567.GC");
    EXPECT_EQ(parts.dataType, "LHRR");
    EXPECT_EQ(parts.satellite, "M2");
    EXPECT_EQ(SplitReadersName("NSS.GHRR.NLxD04075.S1020.E1029.B1793030.GC").satellite,
              "NLxD04075");
    EXPECT_EQ(SplitReadersName("NSS").dataType, "");
}

} // namespace
} // namespace pass
