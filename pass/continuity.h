#pragma once

#include <cstdint>
#include <string>

namespace gac {
class RecordFile;
}

namespace pass {

class RecordFeed;

/// The run of records from record 1 on whose scan-line numbers each exceed the one before by
/// exactly 1: records 1 to length.
struct FirstPass
{
    std::int32_t firstLine = 0; ///< the scan-line number of record 1, 0 to 65535
    std::int32_t length = 0;    ///< at least 1
};

/// Follows the scan-line numbers of records 1, 2, ... one at a time and keeps the run from
/// record 1 on that each exceed the one before by exactly 1.
class FirstPassFinder
{
public:
    /// Takes the number of the next record; returns false once the numbering has broken, at
    /// this record or before (numbers after the break change nothing).
    bool Add(std::uint16_t number) noexcept;

    /// The run so far; length 0 before the first number.
    FirstPass Result() const noexcept { return {m_firstLine, m_lastLine - m_firstLine + 1}; }

private:
    std::int32_t m_firstLine = 0;
    std::int32_t m_lastLine = -1;
    bool m_started = false;
    bool m_broken = false;
};

/// Reads the scan-line numbers of `inputPath` from record 1 on until the numbering breaks (a
/// restart, a jump, a missing or a repeated line) or record recordCount is reached. Records
/// are read in batches of up to kRecordsPerBatch, never from record recordCount on (record 1
/// is always read). A long scan is read by two threads, the second from SecondReaderStart on;
/// each reads no batch after the one that holds a break of its own, and the second stops once
/// the first finds one. Numbers do not wrap: 65535 is never followed within a pass. Throws
/// IoError; "Read beyond end of file" when record 1, or a record before recordCount that the
/// numbering reaches, is missing, so for every file of fewer than 2 records. Each batch read
/// is offered to `feed`, if any, from either thread, so not always in the order of their
/// records; the feed is closed when the scan ends, whichever way it ends.
FirstPass ScanFirstPass(const std::string& inputPath, std::int32_t recordCount,
                        RecordFeed* feed = nullptr);

/// The same from a file already open.
FirstPass ScanFirstPass(const gac::RecordFile& input, std::int32_t recordCount,
                        RecordFeed* feed = nullptr);

/// The fewest batches a scan of the continuity check reads with two threads: below that, a
/// thread's start costs about what it saves.
inline constexpr std::int32_t kBatchesForTwoReaders = 16;

/// Where the second thread of a scan of records 1 to `end` - 1 starts reading: at the batch
/// after the first half of the scan's batches (the larger half, when their number is odd), or
/// at `end` (at least 1) when no second thread reads.
std::int32_t SecondReaderStart(std::int32_t end) noexcept;

/// Whether a split is worth offering: the first pass is longer than its first line number plus
/// two, and at least one record of `recordCount` follows it.
bool IsSplitOffered(const FirstPass& pass, std::int32_t recordCount) noexcept;

} // namespace pass
