#include "pass/recordfeed.h"

namespace pass {

gac::RecordView RecordFeed::Batch::operator[](std::int32_t i) const
{
    return gac::RecordView(bytes.data() + static_cast<std::size_t>(i) * gac::kRecordBytes,
                           gac::kRecordBytes);
}

std::span<const std::byte> RecordFeed::Batch::Line(std::int32_t i) const
{
    return std::span(bytes).subspan(static_cast<std::size_t>(i) * stride, stride);
}

void RecordFeed::OfferLines(std::int32_t first, std::int32_t count, std::size_t lineSize,
                            std::vector<std::byte>& bytes)
{
    std::vector<std::byte> buffer;
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed || m_free.empty() || count == 0) {
            return;
        }
        buffer = std::move(m_free.back());
        m_free.pop_back();
    }
    buffer.resize(bytes.size());
    std::swap(buffer, bytes);
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back({first, count, std::move(buffer), lineSize});
    }
    m_offered.notify_one();
}

void RecordFeed::Offer(std::int32_t first, gac::RecordBatch& batch)
{
    std::vector<std::byte> buffer;
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed || m_free.empty() || batch.Size() == 0) {
            return;
        }
        buffer = std::move(m_free.back());
        m_free.pop_back();
    }
    buffer.resize(batch.ByteSize());
    batch.ExchangeBytes(buffer);
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back({first, batch.Size(), std::move(buffer)});
    }
    m_offered.notify_one();
}

void RecordFeed::Close() noexcept
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_offered.notify_all();
}

std::optional<RecordFeed::Batch> RecordFeed::Next(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    m_offered.wait(lock, stop, [this] { return m_closed || !m_waiting.empty(); });
    if (stop.stop_requested() || m_waiting.empty()) {
        return std::nullopt;
    }
    Batch batch = std::move(m_waiting.front());
    m_waiting.pop_front();
    return batch;
}

void RecordFeed::GiveBack(std::vector<std::byte> bytes)
{
    const std::lock_guard lock(m_mutex);
    m_free.push_back(std::move(bytes));
}

void RecordFeed::Provide(std::size_t bytes)
{
    // One at a time, so that the reader can use the first before the last is made.
    while (true) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_free.size() + m_waiting.size() >= kBuffers) {
                return;
            }
        }
        GiveBack(std::vector<std::byte>(bytes));
    }
}

void RecordFeed::Reopen()
{
    const std::lock_guard lock(m_mutex);
    for (Batch& batch : m_waiting) {
        m_free.push_back(std::move(batch.bytes));
    }
    m_waiting.clear();
    m_closed = false;
}

} // namespace pass
