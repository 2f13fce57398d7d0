#include "fixtures/gacwriter.h"
#include "gac/recordbatch.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace gac {
namespace {

using testsupport::TempDir;

/// Whether `record` holds record n of a file written by WriteGacFile with the given line.
void ExpectRecord(RecordView record, std::int64_t n, std::uint16_t line)
{
    SCOPED_TRACE(n);
    EXPECT_EQ(ScanLineNumber(record), line);
    EXPECT_EQ(record[0], fixtures::FillByte(n, 0));
    EXPECT_EQ(record[4607], fixtures::FillByte(n, 4607));
}

TEST(RecordBatch, HoldsTheRecordsReadInOrderAndOnlyWholeOnes)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    // Records 0 to 10, scan lines 101 to 110, then a piece of a record.
    fixtures::WriteGacFile(path, "HEADER", fixtures::Pass(101, 10), 100);
    const RecordFile file(path);
    const struct
    {
        const char* name;
        std::int32_t capacity;
        std::int32_t first;
        std::int32_t count;
        std::int32_t held;
    } rows[] = {
        {"fewer than it holds", 4, 2, 3, 3},
        {"as many as it holds", 4, 2, 4, 4},
        {"more than it holds: only as many", 4, 2, 9, 4},
        {"up to the last record", 4, 7, 4, 4},
        {"short at the end: the piece is not counted", 4, 9, 4, 2},
        {"from the last record on", 4, 10, 4, 1},
        {"from the piece on", 4, 11, 4, 0},
        {"beyond the end", 4, 20, 4, 0},
        {"before the start", 4, -1, 4, 0},
        {"nothing asked", 4, 2, 0, 0},
        {"room for none is room for one", 0, 3, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordBatch batch(row.capacity);
        EXPECT_EQ(batch.Read(file, row.first, row.count), row.held);
        ASSERT_EQ(batch.Size(), row.held);
        for (std::int32_t i = 0; i < batch.Size(); ++i) {
            ExpectRecord(batch[i], row.first + i, static_cast<std::uint16_t>(100 + row.first + i));
        }
    }
}

TEST(RecordFile, ReadRecordsFillsWholeRecordsOnly)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteGacFile(path, "HEADER", fixtures::Pass(1, 4), 100);
    const RecordFile file(path);
    // Room for two records and a half: the half is left alone.
    std::vector<std::byte> room(2 * kRecordBytes + kRecordBytes / 2, std::byte{0xAA});
    EXPECT_EQ(file.ReadRecords(3, room), 2);
    ExpectRecord(RecordView(room.data(), kRecordBytes), 3, 3);
    ExpectRecord(RecordView(room.data() + kRecordBytes, kRecordBytes), 4, 4);
    EXPECT_EQ(room.back(), std::byte{0xAA});
}

TEST(ReadBatches, HandsEveryWholeRecordOnceInOrderUntilToldToStop)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    // Records 0 to 10, scan lines 101 to 110, then a piece of a record.
    fixtures::WriteGacFile(path, "HEADER", fixtures::Pass(101, 10), 100);
    const RecordFile file(path);
    const struct
    {
        const char* name;
        std::int32_t first;
        std::int32_t end;
        std::int32_t stopAfter; ///< the sink says stop once this record is handed; 0: never
        bool stopAsked;
        std::int32_t next;
    } rows[] = {
        {"every record, in batches of 4", 1, 11, 0, false, 11},
        {"a range inside", 3, 6, 0, false, 6},
        {"past the end: what is whole", 1, 20, 0, false, 11},
        {"the sink stops: nothing after its batch", 1, 11, 2, false, 5},
        {"a stop asked: nothing read", 1, 11, 0, true, 1},
        {"nothing asked", 5, 5, 0, false, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordBatch batch(4);
        std::stop_source stop;
        if (row.stopAsked) {
            stop.request_stop();
        }
        std::int32_t expected = row.first;
        const std::int32_t next = ReadBatches(
            file, row.first, row.end, batch, stop.get_token(),
            [&](std::int32_t first, const RecordBatch& read) {
                EXPECT_EQ(first, expected);
                for (std::int32_t i = 0; i < read.Size(); ++i) {
                    ExpectRecord(read[i], first + i, static_cast<std::uint16_t>(100 + first + i));
                }
                expected += read.Size();
                return row.stopAfter == 0 || expected <= row.stopAfter;
            });
        EXPECT_EQ(next, row.next);
        EXPECT_EQ(expected, row.next);
    }
}

} // namespace
} // namespace gac
