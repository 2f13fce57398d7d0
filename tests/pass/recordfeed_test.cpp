#include "fixtures/gacwriter.h"
#include "gac/ioerror.h"
#include "pass/continuity.h"
#include "pass/recordfeed.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <thread>

namespace pass {
namespace {

using fixtures::Joined;
using fixtures::Pass;
using testsupport::TempDir;

std::vector<std::byte> Buffer(std::int32_t records)
{
    return std::vector<std::byte>(static_cast<std::size_t>(records) * gac::kRecordBytes);
}

/// The scan-line numbers of a fed batch's records.
std::vector<std::uint16_t> NumbersOf(const RecordFeed::Batch& batch)
{
    std::vector<std::uint16_t> numbers;
    for (std::int32_t i = 0; i < batch.count; ++i) {
        numbers.push_back(gac::ScanLineNumber(batch[i]));
    }
    return numbers;
}

/// A file of ten records after the header, numbered 101 to 110.
std::string WriteTenRecords(const TempDir& dir)
{
    const std::string path = dir.File("in.gac");
    fixtures::WriteGacFile(path, "HEADER", Pass(101, 10));
    return path;
}

class RecordFeedTest : public ::testing::Test
{
protected:
    TempDir m_dir;
    gac::RecordFile m_file{WriteTenRecords(m_dir)};
};

TEST_F(RecordFeedTest, HandsOverBatchesInOrderWithoutCopyingAndOnlyIntoBuffersGiven)
{
    RecordFeed feed;
    gac::RecordBatch batch(4);
    batch.Read(m_file, 1, 4);
    feed.Offer(1, batch); // no buffer yet: nothing is handed over, the batch keeps its records
    EXPECT_EQ(gac::ScanLineNumber(batch[0]), 101);

    feed.GiveBack(Buffer(4));
    feed.GiveBack(Buffer(2)); // made to fit when used
    feed.Offer(1, batch);
    batch.Read(m_file, 5, 4);
    feed.Offer(5, batch);
    batch.Read(m_file, 9, 4); // the last two
    feed.Offer(9, batch);     // no buffer left
    EXPECT_EQ(gac::ScanLineNumber(batch[1]), 110);

    std::optional<RecordFeed::Batch> first = feed.Next({});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->first, 1);
    EXPECT_EQ(NumbersOf(*first), (std::vector<std::uint16_t>{101, 102, 103, 104}));
    const std::optional<RecordFeed::Batch> second = feed.Next({});
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->first, 5);
    EXPECT_EQ(NumbersOf(*second), (std::vector<std::uint16_t>{105, 106, 107, 108}));

    feed.GiveBack(std::move(first->bytes));
    feed.Offer(9, batch);
    feed.Close();
    feed.Offer(9, batch); // closed: ignored
    const std::optional<RecordFeed::Batch> third = feed.Next({});
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(NumbersOf(*third), (std::vector<std::uint16_t>{109, 110}));
    EXPECT_FALSE(feed.Next({}).has_value()); // closed and empty
}

TEST_F(RecordFeedTest, WaitsForABatchUntilOneComesTheFeedClosesOrAStopIsAsked)
{
    RecordFeed feed;
    feed.GiveBack(Buffer(4));
    std::jthread reader([&feed, this] {
        gac::RecordBatch batch(4);
        batch.Read(m_file, 3, 4);
        feed.Offer(3, batch);
        feed.Close();
    });
    const std::optional<RecordFeed::Batch> fed = feed.Next({});
    ASSERT_TRUE(fed.has_value());
    EXPECT_EQ(NumbersOf(*fed), (std::vector<std::uint16_t>{103, 104, 105, 106}));
    EXPECT_FALSE(feed.Next({}).has_value());

    RecordFeed idle;
    std::stop_source stop;
    std::jthread stopper([&stop] { stop.request_stop(); });
    EXPECT_FALSE(idle.Next(stop.get_token()).has_value()); // nothing offered, never closed
}

TEST_F(RecordFeedTest, HoldsNoMoreBuffersThanItsOwnFromReadingToReading)
{
    RecordFeed feed;
    gac::RecordBatch batch(4);
    batch.Read(m_file, 1, 4);
    const auto offerAndCount = [&] {
        for (std::size_t i = 0; i < RecordFeed::kBuffers + 3; ++i) {
            feed.Offer(1, batch);
            feed.Provide(batch.ByteSize()); // while batches wait, no new buffer is made
        }
        feed.Close();
        std::size_t taken = 0;
        while (feed.Next({})) {
            ++taken;
        }
        return taken;
    };
    feed.Provide(batch.ByteSize());
    EXPECT_EQ(offerAndCount(), RecordFeed::kBuffers);

    // The batches taken are gone with their buffers; a new reading gets new ones, and those
    // of batches never taken come back.
    feed.Reopen();
    feed.Provide(batch.ByteSize());
    for (std::size_t i = 0; i < 5; ++i) {
        feed.Offer(1, batch);
    }
    feed.Reopen();
    feed.Provide(batch.ByteSize());
    EXPECT_EQ(offerAndCount(), RecordFeed::kBuffers);
}

TEST(ScanFirstPassFeed, OffersEveryBatchItReadsAndClosesTheFeedHoweverItEnds)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    // 100 records of a first pass, then a second: the break is inside the second batch.
    fixtures::WriteGacFile(path, "HEADER", Joined(Pass(1, 100), Pass(1, 50)));
    RecordFeed feed;
    for (std::size_t i = 0; i < RecordFeed::kBuffers; ++i) {
        feed.GiveBack(Buffer(gac::kRecordsPerBatch));
    }
    EXPECT_EQ(ScanFirstPass(path, 151, &feed).length, 100);
    std::vector<std::int32_t> firsts;
    while (const std::optional<RecordFeed::Batch> batch = feed.Next({})) {
        firsts.push_back(batch->first);
        EXPECT_EQ(gac::ScanLineNumber((*batch)[0]),
                  batch->first <= 100 ? batch->first : batch->first - 100);
    }
    EXPECT_EQ(firsts, (std::vector<std::int32_t>{1, 65})); // closed: Next ends

    RecordFeed failing;
    EXPECT_THROW(ScanFirstPass(dir.File("missing.gac"), 10, &failing), gac::IoError);
    EXPECT_FALSE(failing.Next({}).has_value());
}

} // namespace
} // namespace pass
