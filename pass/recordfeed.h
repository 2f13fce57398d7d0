#pragma once

#include "gac/recordbatch.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace pass {

/// Hands the batches of records that some threads read to other threads that want the same
/// records, so that a file read for one purpose is not read again for another. The takers
/// provide the buffers (Provide), so the readers spend nothing on them, and a reader never
/// waits for a taker: when no buffer is free, a batch is not handed over, and the takers read
/// those records themselves. Each batch goes to one taker.
class RecordFeed
{
public:
    /// Buffers the takers provide: enough for them to keep up with the readers.
    static constexpr std::size_t kBuffers = 32;

    /// Records first, first + 1, ... as one read brought them: the program's 4608-byte
    /// records, or a POD file's lines, `stride` bytes each.
    struct Batch
    {
        std::int32_t first = 0;
        std::int32_t count = 0;
        std::vector<std::byte> bytes;
        std::size_t stride = gac::kRecordBytes;

        /// Record `first` + i, 0 <= i < count, of a batch of 4608-byte records.
        gac::RecordView operator[](std::int32_t i) const;

        /// The `stride` bytes of record or line `first` + i, 0 <= i < count.
        std::span<const std::byte> Line(std::int32_t i) const;
    };

    /// Reader: hands over the records `batch` holds, the first of them record `first`. The
    /// batch gets a free buffer in exchange for its bytes, so nothing is copied; without one,
    /// or once the feed is closed, nothing happens. A buffer of another size than the batch's
    /// is made to fit.
    void Offer(std::int32_t first, gac::RecordBatch& batch);

    /// Reader: the same for `count` lines of `lineSize` bytes each, one after the other at the
    /// start of `bytes`, the first of them line `first`; `bytes` gets the free buffer, made
    /// as long as it was.
    void OfferLines(std::int32_t first, std::int32_t count, std::size_t lineSize,
                    std::vector<std::byte>& bytes);

    /// Either side: no batch is offered or taken any more. A closed feed stays closed.
    void Close() noexcept;

    /// Taker: the next batch, in the order offered, waiting for one; nothing once the feed is
    /// closed and every batch offered is taken, or when `stop` is requested.
    std::optional<Batch> Next(std::stop_token stop);

    /// Taker: gives back the buffer of a batch taken, for another batch.
    void GiveBack(std::vector<std::byte> bytes);

    /// Taker, before any batch is taken: makes new buffers of `bytes` bytes until
    /// kBuffers are free or hold a batch waiting, so that the feed never holds more.
    void Provide(std::size_t bytes);

    /// Opens the feed again for another reading, once the reader and the other thread of the
    /// last are done: batches not taken are dropped, their buffers kept.
    void Reopen();

private:
    std::mutex m_mutex;
    std::condition_variable_any m_offered;
    std::deque<Batch> m_waiting;
    std::vector<std::vector<std::byte>> m_free;
    bool m_closed = false;
};

/// Closes a feed, if any, when it goes out of scope, whichever way that happens.
class FeedCloser
{
public:
    explicit FeedCloser(RecordFeed* feed) noexcept : m_feed(feed) {}
    FeedCloser(const FeedCloser&) = delete;
    FeedCloser& operator=(const FeedCloser&) = delete;
    ~FeedCloser()
    {
        if (m_feed != nullptr) {
            m_feed->Close();
        }
    }

private:
    RecordFeed* m_feed;
};

} // namespace pass
