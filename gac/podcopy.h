#pragma once

#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/replacementfile.h"
#include "gac/wholelines.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// Outputs of POD files: whole 3220-byte records in the layout of the file they are made from,
// whichever POD file of the pass each scan line comes from.

namespace gac {

/// Scan lines of a POD file that an output takes one after another: lines.first to
/// lines.end - 1 of `file`, line n starting at byte lineBase + n * kPodRecordSize (the file's
/// FileFormat::LineBase()).
struct PodInputLines
{
    const RecordFile* file = nullptr;
    std::int64_t lineBase = 0;
    LineRun lines;
};

/// Lines `lines` of `file`, whose format is `format`.
PodInputLines PodLinesOf(const RecordFile& file, const FileFormat& format, LineRun lines);

/// What the lines of `runs` say about themselves, taken in order, each read from its input.
/// Lines beyond the end of their input are left out (a copy of them fails). Throws IoError.
KeptLines ReadPodKeptLines(std::span<const PodInputLines> runs);

/// Writes a POD output laid out as `headFormat`, the POD format of `headInput`, says: its
/// archive header, header record and (when blocked) the unused record after it, as they stand
/// or, given `kept` (what the lines of `runs` say, see ReadPodKeptLines), both headers
/// rewritten for those lines (RewritePodHeaderRecord, RewritePodArchiveHeader); then the lines
/// of `runs` whole, in order, each from its own input; then, in a blocked layout of an odd
/// number of lines, an unused record that fills the last block. The output takes
/// `outputPath`'s place when Commit() is called.
///
/// Progress: 0 once the headers are written, then after each copied line the share of the
/// lines done so far, followed by HandlePendingEvents(). Throws IoError ("Read beyond end of
/// file" for headers or a line not wholly in its input) and std::invalid_argument for a run
/// that starts below line 1.
std::unique_ptr<ReplacementFile>
WritePodLinesUnnamed(const RecordFile& headInput, const FileFormat& headFormat,
                     std::span<const PodInputLines> runs, const KeptLines* kept,
                     const std::string& outputPath, CopyObserver& observer);

} // namespace gac
