#include "pass/linetable.h"

#include <gtest/gtest.h>

namespace pass {
namespace {

gac::LineSummary LineAt(std::int32_t n, std::uint16_t number, gac::UtcTime time)
{
    gac::LineSummary line;
    line.line = n;
    line.scanLineNumber = number;
    line.time = time;
    line.nadir = {n * 10, -n * 20};
    return line;
}

void ExpectKept(const LineTable& table, const gac::LineSummary& line)
{
    const std::optional<gac::LineSummary> kept = table.Get(line.line);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->line, line.line);
    EXPECT_EQ(kept->scanLineNumber, line.scanLineNumber);
    EXPECT_EQ(kept->time, line.time);
    EXPECT_EQ(kept->nadir, line.nadir);
}

TEST(LineTable, GivesBackEveryLineAsSetInWhateverOrder)
{
    constexpr gac::UtcTime kStart{2004, 366, 86'399'500};
    const std::int64_t startMs = gac::MillisecondsSinceEpoch(kStart);
    const struct
    {
        const char* name;
        gac::LineSummary line;
    } rows[] = {
        {"the first time set", LineAt(5, 5, kStart)},
        {"later, past midnight and the year's end", LineAt(6, 6, {2005, 1, 0})},
        {"earlier than the first", LineAt(1, 1, gac::TimeFromMilliseconds(startMs - 2'000))},
        {"in a chunk of its own, set before those between",
         LineAt(3 * LineTable::kChunkLines + 7, 9, gac::TimeFromMilliseconds(startMs + 60'000))},
        {"not a real time: kept whole", LineAt(7, 7, {2004, 0, 99'999'999})},
        {"a zero time, as a hole in a file reads", LineAt(8, 0, {})},
        {"too far from the first for milliseconds in 32 bits", LineAt(9, 9, {2031, 100, 1})},
        {"the largest number", LineAt(10, 65535, kStart)},
        // A calendar that counts years in 16 bits takes 67540 for 2004.
        {"a year no calendar reads back: kept whole", LineAt(11, 11, {67540, 366, 1'000})},
        {"and so on the same day", LineAt(12, 12, {67540, 366, 86'399'000})},
        {"the first day again, just after", LineAt(13, 13, {2004, 366, 86'399'999})},
    };
    LineTable table;
    for (const auto& row : rows) {
        table.Set(row.line);
    }
    EXPECT_EQ(table.Count(), 3 * LineTable::kChunkLines + 7);
    const LineTable copy = table;
    table.Set(LineAt(5, 1, {2004, 1, 0})); // the copy keeps its own lines
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectKept(copy, row.line);
    }
}

TEST(LineTable, SettingALineAgainReplacesIt)
{
    LineTable table;
    table.Set(LineAt(2, 2, {2004, 0, 99'999'999})); // kept whole
    table.Set(LineAt(1, 1, {2004, 75, 1000}));
    const gac::LineSummary replaced = LineAt(2, 3, {2004, 75, 1500});
    table.Set(replaced, Verdict::Bad);
    ExpectKept(table, replaced);
    EXPECT_EQ(table.OwnVerdict(2), Verdict::Bad);
    table.Set(replaced, Verdict::Suspect);
    EXPECT_EQ(table.OwnVerdict(2), Verdict::Suspect);
    EXPECT_EQ(table.OwnVerdict(1), Verdict::Good);
}

TEST(LineTable, HasNoLineOutsideOneToTheHighestSet)
{
    LineTable table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Get(1));
    table.Set(LineAt(2 * LineTable::kChunkLines + 1, 4, {2004, 75, 1000}));
    EXPECT_FALSE(table.Get(0));
    EXPECT_FALSE(table.Get(2 * LineTable::kChunkLines + 2));
    // Lines never set below the highest, as a reading that failed halfway leaves them.
    for (const std::int32_t n : {1, LineTable::kChunkLines + 1, 2 * LineTable::kChunkLines}) {
        SCOPED_TRACE(n);
        const std::optional<gac::LineSummary> unset = table.Get(n);
        ASSERT_TRUE(unset);
        EXPECT_EQ(unset->line, n);
        EXPECT_EQ(unset->scanLineNumber, 0);
        EXPECT_EQ(table.OwnVerdict(n), Verdict::Good);
    }
    EXPECT_EQ(table.OwnVerdict(0), Verdict::Good);
    EXPECT_EQ(table.OwnVerdict(2 * LineTable::kChunkLines + 2), Verdict::Good);
    EXPECT_THROW(table.Set(LineAt(0, 1, {2004, 75, 0})), std::invalid_argument);
}

} // namespace
} // namespace pass
