#pragma once

#include "gac/copyobserver.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/replacementfile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace gac {

/// Scan lines of another file that take the places of an output's lines of the same times:
/// the input's lines firstLine to endLine - 1 stand where the output's own input has its
/// lines atLine, atLine + 1, ...
struct SplicedLines
{
    std::string input;
    /// Where the input's line n starts in its record n: 512 behind an archive header, else 0.
    std::size_t lineOffset = 0;
    std::int32_t firstLine = 0;
    std::int32_t endLine = 0;
    std::int32_t atLine = 0;
};

/// Writes what WriteRecordsUnnamed(input, firstRecord, endRecord, ...) writes, but with the
/// scan lines `spliced` in place of those of `input`, whose lines start `lineOffset` bytes into
/// their records: wherever the layout puts a spliced line's bytes, they come from the other
/// file's line, so a line is never made of two copies. (With OutputLayout::Records behind an
/// archive header the last line's end falls into the record after the last, so it is left out
/// there as it is from any copy.) The headers are those of `input`'s lines. Each other file
/// is opened once.
///
/// Progress: 0 once the headers are written, then after each piece of at most
/// kRecordsPerBatch records' bytes the share of the bytes copied so far, followed by
/// HandlePendingEvents(). Throws what WriteRecordsUnnamed throws, "Read beyond end of file"
/// also for a spliced line beyond the end of its file, and std::invalid_argument for spliced
/// lines that are not all within firstRecord to endRecord - 1 or that overlap.
std::unique_ptr<ReplacementFile>
WriteSplicedUnnamed(const RecordFile& input, std::size_t lineOffset, std::int32_t firstRecord,
                    std::int32_t endRecord, std::span<const SplicedLines> spliced,
                    const std::string& outputPath, CopyObserver& observer,
                    OutputLayout layout = OutputLayout::Records);

} // namespace gac
