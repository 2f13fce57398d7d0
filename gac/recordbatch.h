#pragma once

#include "gac/record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <vector>

namespace gac {

/// The most records read or copied with one call: a full-orbit file takes a couple of
/// hundred calls, and a batch read into memory stays in the processor's cache.
inline constexpr std::int32_t kRecordsPerBatch = 64;

/// A run of consecutive records of a file, read with one call.
class RecordBatch
{
public:
    /// Room for `capacity` records (at least 1), allocated once.
    explicit RecordBatch(std::int32_t capacity);

    std::int32_t Capacity() const { return m_capacity; }

    /// Reads records first to first + count - 1 (count at most Capacity()) in place of what
    /// the batch held. Returns how many it holds now: fewer than count only at the end of the
    /// file. Throws IoError.
    std::int32_t Read(const RecordFile& file, std::int32_t first, std::int32_t count);

    /// The number of records held.
    std::int32_t Size() const { return m_size; }

    /// Record i of those held, 0 <= i < Size().
    RecordView operator[](std::int32_t i) const;

    /// The size of the batch's buffer in bytes: Capacity() records.
    std::size_t ByteSize() const noexcept { return m_bytes.size(); }

    /// Exchanges the batch's buffer, and so the records it holds, for `bytes`, which must be
    /// ByteSize() long. The batch then holds whatever `bytes` held, and Size() records of it
    /// count until the next Read.
    void ExchangeBytes(std::vector<std::byte>& bytes) noexcept;

private:
    std::vector<std::byte> m_bytes;
    std::int32_t m_capacity;
    std::int32_t m_size = 0;
};

/// Receives each batch ReadBatches reads, its first record's number beside it; returns
/// whether to read on.
using BatchSink = std::function<bool(std::int32_t first, RecordBatch& batch)>;

/// The one loop over a file's records: reads records `first` up to, not including, `end` into
/// `batch`, as many at a time as it holds, and hands each batch to `sink` in order, until the
/// sink says to stop, a stop is requested (asked before each read) or the file ends (a last
/// batch short of a whole record is not handed over). Returns the number of the record after
/// the last one handed over: `end` when every record was. Throws IoError.
std::int32_t ReadBatches(const RecordFile& file, std::int32_t first, std::int32_t end,
                         RecordBatch& batch, const std::stop_token& stop, const BatchSink& sink);

} // namespace gac
