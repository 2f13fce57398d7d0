#include "fixtures/gacwriter.h"
#include "fixtures/podgac.h"
#include "gac/ioerror.h"
#include "gac/recordbatch.h"
#include "pass/continuity.h"
#include "pass/recordfeed.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace pass {
namespace {

using fixtures::Joined;
using fixtures::Pass;
using testsupport::ExpectErrorWithCode;
using testsupport::TempDir;
using Lines = std::vector<std::uint16_t>;

TEST(ScanFirstPass, EndsAtTheFirstBreakAndOffersASplitOnlyForALongFirstPassWithMoreAfterIt)
{
    TempDir dir;
    const struct
    {
        const char* name;
        Lines lines;
        std::int32_t firstLine;
        std::int32_t length;
        bool offered;
    } rows[] = {
        {"unbroken to the last record", Pass(1, 10), 1, 10, false},
        {"F 1, break at record 5", Joined(Pass(1, 4), Pass(1, 6)), 1, 4, true},
        {"F 1, break at record 4", Joined(Pass(1, 3), Pass(1, 6)), 1, 3, false},
        {"F 500, first pass of 400", Joined(Pass(500, 400), Pass(1, 10)), 500, 400, false},
        {"F 500, first pass of 502", Joined(Pass(500, 502), Pass(1, 10)), 500, 502, false},
        {"F 500, first pass of 503", Joined(Pass(500, 503), Pass(1, 10)), 500, 503, true},
        {"F 500, first pass of 600", Joined(Pass(500, 600), Pass(1, 10)), 500, 600, true},
        {"F 0 counts like any other", Joined(Pass(0, 5), Pass(0, 3)), 0, 5, true},
        {"repeated line", {1, 2, 3, 4, 5, 5, 6, 7}, 1, 5, true},
        {"single missing line", {1, 2, 3, 4, 5, 7, 8}, 1, 5, true},
        {"jump backwards by one", {1, 2, 3, 4, 5, 4, 5}, 1, 5, true},
        {"break at the last record", Joined(Pass(1, 8), {1}), 1, 8, true},
        {"numbers do not wrap after 65535", {65534, 65535, 0, 1, 2}, 65534, 2, false},
        {"only record 1", {7}, 7, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("in.gac");
        fixtures::WriteGacFile(path, "HEADER", row.lines);
        const auto recordCount = static_cast<std::int32_t>(row.lines.size() + 1);
        const FirstPass pass = ScanFirstPass(path, recordCount);
        EXPECT_EQ(pass.firstLine, row.firstLine);
        EXPECT_EQ(pass.length, row.length);
        EXPECT_EQ(IsSplitOffered(pass, recordCount), row.offered);
    }
}

TEST(ScanFirstPass, ReadsNothingAfterTheBreakOrFromRecordCountOn)
{
    TempDir dir;
    // In both files the record after the last whole one is cut short: reading it would fail.
    const std::string unbroken = dir.File("unbroken.gac");
    fixtures::WriteGacFile(unbroken, "HEADER", Pass(1, 6), 4000);
    EXPECT_EQ(ScanFirstPass(unbroken, 7).length, 6);
    EXPECT_EQ(ScanFirstPass(unbroken, 4).length, 3);

    const std::string broken = dir.File("broken.gac");
    fixtures::WriteGacFile(broken, "HEADER", Joined(Pass(1, 6), {1}), 4000);
    EXPECT_EQ(ScanFirstPass(broken, 20).length, 6);
}

/// Lengths of a first pass, or of a file, that put its end at every place in the first few
/// batches: before, at and after each batch's end.
constexpr std::int32_t kEveryPlace = 2 * gac::kRecordsPerBatch + 3;

TEST(ScanFirstPass, FindsTheBreakWhereverItFallsInABatch)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    for (std::int32_t length = 1; length <= kEveryPlace; ++length) {
        SCOPED_TRACE(length);
        // The second pass repeats the first one's numbers, so only the break tells them apart.
        fixtures::WriteGacFile(path, "HEADER", Joined(Pass(1, length), Pass(1, length + 3)));
        const FirstPass pass = ScanFirstPass(path, 2 * length + 4);
        EXPECT_EQ(pass.firstLine, 1);
        EXPECT_EQ(pass.length, length);
    }
}

TEST(ScanFirstPass, StopsAtTheCallersCountWhereverItFalls)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    fixtures::WriteGacFile(path, "HEADER", Pass(1, kEveryPlace + 5));
    for (std::int32_t recordCount = 2; recordCount <= kEveryPlace; ++recordCount) {
        SCOPED_TRACE(recordCount);
        EXPECT_EQ(ScanFirstPass(path, recordCount).length, recordCount - 1);
    }
}

TEST(ScanFirstPass, CountBeyondTheFileFailsOnlyWhereTheNumberingReachesTheMissingRecord)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    for (std::int32_t lines = 1; lines <= kEveryPlace; ++lines) {
        SCOPED_TRACE(lines);
        // The last batch comes back short: whole records, then a piece, then nothing.
        fixtures::WriteGacFile(path, "HEADER", Pass(1, lines), 100);
        ExpectErrorWithCode<gac::IoError>([&] { ScanFirstPass(path, lines + 10); }, 100,
                                          "Read beyond end of file");
        // With the break in the file's last record, the missing ones are never reached.
        fixtures::WriteGacFile(path, "HEADER", Joined(Pass(7, lines), {1}), 100);
        const FirstPass pass = ScanFirstPass(path, lines + 10);
        EXPECT_EQ(pass.firstLine, 7);
        EXPECT_EQ(pass.length, lines);
    }
}

TEST(ScanFirstPass, FileWithoutARecordOneIsReadBeyondEnd)
{
    TempDir dir;
    const struct
    {
        const char* name;
        std::size_t trailingBytes;
    } rows[] = {
        {"header record only", 0},
        {"header record and a piece", 4607},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("in.gac");
        fixtures::WriteGacFile(path, "HEADER", {}, row.trailingBytes);
        ExpectErrorWithCode<gac::IoError>([&] { ScanFirstPass(path, 1); }, 100,
                                          "Read beyond end of file");
    }
    const std::string empty = dir.File("empty.gac");
    testsupport::WriteWholeFile(empty, "");
    ExpectErrorWithCode<gac::IoError>([&] { ScanFirstPass(empty, 0); }, 100,
                                      "Read beyond end of file");
    ExpectErrorWithCode<gac::IoError>([&] { ScanFirstPass(dir.File("gone.gac"), 5); }, 2,
                                      "File not found");
}

/// A scan that two threads read: more batches than they need, the last of them short.
constexpr std::int32_t kLongScan = kBatchesForTwoReaders * gac::kRecordsPerBatch + 5;

TEST(SecondReaderStart, SplitsALongScanAtABatchNearItsMiddle)
{
    constexpr std::int32_t kBatch = gac::kRecordsPerBatch;
    constexpr std::int32_t kFewest = kBatchesForTwoReaders;
    const struct
    {
        std::int32_t end;
        std::int32_t start;
    } rows[] = {
        {0, 1},
        {1, 1},
        {2, 2},
        {(kFewest - 1) * kBatch + 1, (kFewest - 1) * kBatch + 1}, // one batch too few
        {(kFewest - 1) * kBatch + 2, 1 + kFewest / 2 * kBatch},   // a last batch of one record
        {kFewest * kBatch + 1, 1 + kFewest / 2 * kBatch},
        {(kFewest + 1) * kBatch + 1, 1 + (kFewest / 2 + 1) * kBatch}, // the first half larger
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.end);
        EXPECT_EQ(SecondReaderStart(row.end), row.start);
    }
}

/// Writes a KLM or a POD file whose scan lines carry `numbers`, in that order.
void WriteNumberedFile(const std::string& path, bool pod, const Lines& numbers)
{
    if (!pod) {
        fixtures::WriteGacFile(path, "HEADER", numbers);
        return;
    }
    fixtures::PodFileRecipe recipe;
    recipe.lines = fixtures::PassLines({1996, 144, 0}, static_cast<std::int32_t>(numbers.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        recipe.lines[i].number = numbers[i];
    }
    fixtures::WritePodGacFile(path, recipe);
}

/// The numbers of a pass of `length` lines with `next` after it, then on to `kLongScan` lines.
Lines BrokenAfter(std::int32_t length, std::uint16_t next)
{
    Lines numbers = Pass(1, length);
    for (auto n = static_cast<std::int32_t>(numbers.size()); n < kLongScan; ++n) {
        numbers.push_back(static_cast<std::uint16_t>(next + n - length));
    }
    return numbers;
}

TEST(ScanFirstPass, TwoReadersJoinTheirNumberingWhereverTheBreakFalls)
{
    TempDir dir;
    const std::int32_t middle = SecondReaderStart(kLongScan + 1);
    ASSERT_LT(middle, kLongScan + 1);
    const auto at = [](std::int32_t record) { return static_cast<std::uint16_t>(record); };
    const struct
    {
        const char* name;
        Lines numbers;
        std::int32_t length;
    } rows[] = {
        {"unbroken", Pass(1, kLongScan), kLongScan},
        {"break at record 2", BrokenAfter(1, 1), 1},
        {"break at the first reader's last record", BrokenAfter(middle - 2, 1), middle - 2},
        {"the second reader's first record starts again", BrokenAfter(middle - 1, 1), middle - 1},
        {"the second reader's first record repeats", BrokenAfter(middle - 1, at(middle - 1)),
         middle - 1},
        {"the second reader's first record jumps", BrokenAfter(middle - 1, at(middle + 1)),
         middle - 1},
        {"break at the second reader's second record", BrokenAfter(middle, 1), middle},
        {"break at the last record", BrokenAfter(kLongScan - 1, 1), kLongScan - 1},
    };
    for (const bool pod : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(pod ? "POD, " : "KLM, ") + row.name);
            const std::string path = dir.File("in.gac");
            WriteNumberedFile(path, pod, row.numbers);
            EXPECT_EQ(ScanFirstPass(path, kLongScan + 1).length, row.length);

            // Whichever thread reads a batch offers it, and no line twice.
            RecordFeed feed;
            std::vector<int> offered(kLongScan + 1);
            std::jthread taker([&](std::stop_token stop) {
                feed.Provide(gac::kRecordsPerBatch * gac::kRecordBytes);
                while (std::optional<RecordFeed::Batch> batch = feed.Next(stop)) {
                    for (std::int32_t i = 0; i < batch->count; ++i) {
                        ++offered.at(static_cast<std::size_t>(batch->first + i));
                    }
                    feed.GiveBack(std::move(batch->bytes));
                }
            });
            EXPECT_EQ(ScanFirstPass(path, kLongScan + 1, &feed).length, row.length);
            taker.join();
            EXPECT_EQ(std::ranges::count_if(offered, [](int times) { return times > 1; }), 0);
        }
    }
}

TEST(ScanFirstPass, TwoReadersFailOnlyWhereTheNumberingReachesAMissingRecord)
{
    TempDir dir;
    const std::int32_t middle = SecondReaderStart(kLongScan + 1);
    for (const bool pod : {false, true}) {
        SCOPED_TRACE(pod ? "POD" : "KLM");
        const std::string path = dir.File("in.gac");
        WriteNumberedFile(path, pod, Pass(1, kLongScan));
        // The count claims more records than the file holds.
        ExpectErrorWithCode<gac::IoError>([&] { ScanFirstPass(path, kLongScan + 100); }, 100,
                                          "Read beyond end of file");
        // Even records the second reader should have started on.
        ExpectErrorWithCode<gac::IoError>([&] { ScanFirstPass(path, 3 * kLongScan); }, 100,
                                          "Read beyond end of file");
        for (const std::int32_t length : {10, middle + 10}) {
            SCOPED_TRACE(length);
            WriteNumberedFile(path, pod, BrokenAfter(length, 1));
            EXPECT_EQ(ScanFirstPass(path, kLongScan + 100).length, length);
        }
    }
}

} // namespace
} // namespace pass
