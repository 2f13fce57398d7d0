#include "gac/recordbatch.h"

#include <algorithm>

namespace gac {
namespace {

std::size_t ByteCount(std::int32_t records)
{
    return static_cast<std::size_t>(records) * kRecordBytes;
}

} // namespace

RecordBatch::RecordBatch(std::int32_t capacity)
    : m_bytes(ByteCount(std::max(capacity, 1))), m_capacity(std::max(capacity, 1))
{}

std::int32_t RecordBatch::Read(const RecordFile& file, std::int32_t first, std::int32_t count)
{
    const std::int32_t wanted = std::clamp(count, 0, m_capacity);
    m_size = 0; // nothing is held when the read fails
    m_size = file.ReadRecords(first, std::span(m_bytes).first(ByteCount(wanted)));
    return m_size;
}

RecordView RecordBatch::operator[](std::int32_t i) const
{
    return RecordView(m_bytes.data() + ByteCount(i), kRecordBytes);
}

void RecordBatch::ExchangeBytes(std::vector<std::byte>& bytes) noexcept
{
    m_bytes.swap(bytes);
}

std::int32_t ReadBatches(const RecordFile& file, std::int32_t first, std::int32_t end,
                         RecordBatch& batch, const std::stop_token& stop, const BatchSink& sink)
{
    std::int32_t next = first;
    while (next < end && !stop.stop_requested()) {
        const std::int32_t got = batch.Read(file, next, end - next);
        if (got == 0) {
            break;
        }
        const std::int32_t batchFirst = next;
        next += got;
        if (!sink(batchFirst, batch)) {
            break;
        }
    }
    return next;
}

} // namespace gac
