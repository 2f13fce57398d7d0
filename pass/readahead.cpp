#include "pass/readahead.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pass {
namespace {

/// Lines handed over at a time, and the blocks of them under way at once: enough for the
/// reader to stay ahead while a block's lines are worked on, a megabyte or so in all.
constexpr std::size_t kLinesPerLineBlock = 64;
constexpr std::size_t kLineBlocks = 4;

/// Thrown inside the reader when the taker has gone, to end its scan.
struct Abandoned
{};

} // namespace

/// The blocks between the reading thread and the taking one.
class ReadAhead::Handover
{
public:
    Handover() : m_free(kLineBlocks) {}

    /// Reader: hands on a full block and waits for a free one. Throws Abandoned once the taker
    /// has gone.
    LineBlock Exchange(LineBlock full)
    {
        std::unique_lock lock(m_mutex);
        m_full.push_back(std::move(full));
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_abandoned || !m_free.empty(); });
        if (m_abandoned) {
            throw Abandoned{};
        }
        LineBlock free = std::move(m_free.back());
        m_free.pop_back();
        free.Clear();
        return free;
    }

    /// Reader: a first block to fill.
    LineBlock First()
    {
        const std::lock_guard lock(m_mutex);
        LineBlock free = std::move(m_free.back());
        m_free.pop_back();
        return free;
    }

    /// Reader: the last block, and how the reading ended.
    void Finish(LineBlock last, bool whole, std::exception_ptr error)
    {
        const std::lock_guard lock(m_mutex);
        if (!last.lines.empty()) {
            m_full.push_back(std::move(last));
        }
        m_whole = whole;
        m_error = std::move(error);
        m_finished = true;
        m_changed.notify_all();
    }

    /// Taker: the next full block, waiting for it; nothing once the reader has finished and
    /// every block is taken.
    std::optional<LineBlock> Take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_finished || !m_full.empty(); });
        if (m_full.empty()) {
            return std::nullopt;
        }
        LineBlock full = std::move(m_full.front());
        m_full.pop_front();
        return full;
    }

    /// Taker: a block whose lines are all handed on.
    void GiveBack(LineBlock block)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(block));
        m_changed.notify_all();
    }

    /// Taker: stops the reader at its next block.
    void Abandon()
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_changed.notify_all();
    }

    /// Taker, once the reader has finished: whether it read every line, or what it threw.
    bool Whole() const
    {
        const std::lock_guard lock(m_mutex);
        if (m_error) {
            std::rethrow_exception(m_error);
        }
        return m_whole;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<LineBlock> m_free;
    std::deque<LineBlock> m_full;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_whole = false;
    std::exception_ptr m_error;
};

void ReadAhead::Read(const gac::RecordFile& file, const gac::FileFormat& format,
                     const LineScanOptions& options, Handover& handover)
{
    LineBlock block = handover.First();
    try {
        const bool whole = ScanLineBytes(
            file, format, options, [&](std::span<const std::byte> bytes, std::int32_t line) {
                if (block.lines.size() == kLinesPerLineBlock) {
                    block = handover.Exchange(std::move(block));
                }
                block.bytes.insert(block.bytes.end(), bytes.begin(), bytes.end());
                block.lines.push_back(line);
                block.ends.push_back(block.bytes.size());
            });
        handover.Finish(std::move(block), whole, nullptr);
    } catch (const Abandoned&) {
        handover.Finish({}, false, nullptr);
    } catch (...) {
        handover.Finish(std::move(block), false, std::current_exception());
    }
}

ReadAhead::ReadAhead(const gac::RecordFile& file, const gac::FileFormat& format,
                     const LineScanOptions& options)
    : m_handover(std::make_unique<Handover>()),
      m_reader([&file, &format, options, handover = m_handover.get()] {
          Read(file, format, options, *handover);
      })
{}

ReadAhead::~ReadAhead()
{
    m_handover->Abandon();
}

std::optional<LineBlock> ReadAhead::Next()
{
    return m_handover->Take();
}

void ReadAhead::GiveBack(LineBlock block)
{
    m_handover->GiveBack(std::move(block));
}

bool ReadAhead::Whole()
{
    if (m_reader.joinable()) {
        m_reader.join();
    }
    return m_handover->Whole();
}

bool ScanLineBytesAhead(const gac::RecordFile& file, const gac::FileFormat& format,
                        const LineScanOptions& options, const LineBytesSink& sink)
{
    ReadAhead reading(file, format, options);
    while (std::optional<LineBlock> block = reading.Next()) {
        if (options.stop.stop_requested()) {
            return false;
        }
        for (std::size_t i = 0; i < block->Size(); ++i) {
            sink(block->Bytes(i), block->lines[i]);
        }
        reading.GiveBack(std::move(*block));
    }
    return reading.Whole();
}

} // namespace pass
