#pragma once

#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/linescan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// Reading a file's lines on a thread of their own while the calling thread works on the
// lines read before them.

namespace pass {

/// Lines read one after another: their numbers, and their bytes end to end.
struct LineBlock
{
    std::vector<std::int32_t> lines;
    std::vector<std::size_t> ends;
    std::vector<std::byte> bytes;

    std::size_t Size() const noexcept { return lines.size(); }

    /// The bytes of line i of the block, 0 <= i < Size().
    std::span<const std::byte> Bytes(std::size_t i) const noexcept
    {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return {bytes.data() + begin, ends[i] - begin};
    }

    void Clear() noexcept
    {
        lines.clear();
        ends.clear();
        bytes.clear();
    }
};

/// Reads the lines ScanLineBytes would read, on a thread of its own from construction on, a
/// few blocks ahead of the one that takes them. Stops the reading and waits for its thread
/// when destroyed.
class ReadAhead
{
public:
    ReadAhead(const gac::RecordFile& file, const gac::FileFormat& format,
              const LineScanOptions& options);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// The next block of lines, in order, waiting for it; nothing once every line read is
    /// taken.
    std::optional<LineBlock> Next();

    /// A block whose lines are done with, for the reading to fill again.
    void GiveBack(LineBlock block);

    /// Once Next gave nothing: whether every line was read (false when options.stop stopped
    /// the reading). Throws what the reading threw.
    bool Whole();

private:
    class Handover;
    static void Read(const gac::RecordFile& file, const gac::FileFormat& format,
                     const LineScanOptions& options, Handover& handover);

    std::unique_ptr<Handover> m_handover;
    std::jthread m_reader;
};

/// As ScanLineBytes, with the reading done on another thread a few batches of lines ahead of
/// `sink`, which runs on the calling thread: for a sink that takes as long as the reading or
/// longer, the reading then costs no time. Stops between batches when options.stop is
/// requested, and returns false then, true otherwise. What the reading throws is thrown here
/// once the lines read before it have been handed on; what `sink` throws stops the reading
/// and is thrown on.
bool ScanLineBytesAhead(const gac::RecordFile& file, const gac::FileFormat& format,
                        const LineScanOptions& options, const LineBytesSink& sink);

} // namespace pass
