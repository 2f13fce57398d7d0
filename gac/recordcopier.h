#pragma once

#include "gac/copyobserver.h"
#include "gac/replacementfile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace gac {

class ChosenLines;
class RecordFile;
struct InputLines;

/// How an output lays out what it takes from the input.
enum class OutputLayout
{
    /// Record 0 and the chosen 4608-byte records counted from byte 0, each unchanged.
    Records,
    /// The archive header (when the input has one) and the header record, rewritten to tell
    /// what was kept, then the chosen scan lines each whole: line n is the 4608 bytes at
    /// 512 + 4608 n behind an archive header, at 4608 n without one. Readers of Level 1b
    /// files read every chosen line and find the counts and times they expect.
    WholeLines,
};

/// Writes `outputPath` as record 0 of `inputPath` followed by its records firstRecord up to,
/// not including, endRecord, each copied unchanged; when endRecord is not above firstRecord the
/// output is record 0 alone. An older file of that name is replaced only once the new one is
/// complete: until then, and for good when the copy fails, it stays as it was.
///
/// Records go over in batches of 1, 2, 4, ... and then kRecordsPerBatch records, which the
/// system copies from file to file where it can.
///
/// Progress: 0 once record 0 is written; after each copied record the share done so far,
/// truncated (33, 66, 100 for three records), followed by HandlePendingEvents(), reported
/// for a batch's records once the batch is in the output; 0 again once the output is in
/// place. A failed copy leaves the progress where it got to: a record beyond the end fails
/// when the copy reaches it, after the records before it have been reported.
///
/// Throws IoError: "File not found" for a missing input (no output is made), "Invalid
/// filename" when the output's directory is missing, "File access denied", "Read beyond end of
/// file" for a record that is not wholly in the input, "Disk full" for a short write. Whatever
/// the observer throws passes through. Both files are closed on every path.
///
/// With OutputLayout::WholeLines the records are the scan lines of the same numbers, headed as
/// that layout says, and the same progress and failures hold; it also throws
/// WholeLinesUnsupported for a file that is neither a KLM nor a POD GAC file (no output is
/// made) and std::invalid_argument for a firstRecord below 1.
///
/// A POD file's copy is whole POD records in its own layout (WritePodLinesUnnamed), its
/// headers as they stand, or with OutputLayout::WholeLines rewritten for the lines kept.
void CopyRecords(const std::string& inputPath, std::int32_t firstRecord, std::int32_t endRecord,
                 const std::string& outputPath, CopyObserver& observer,
                 OutputLayout layout = OutputLayout::Records);

/// The same from an input already open.
void CopyRecords(const RecordFile& input, std::int32_t firstRecord, std::int32_t endRecord,
                 const std::string& outputPath, CopyObserver& observer,
                 OutputLayout layout = OutputLayout::Records);

/// Writes what CopyRecords writes, with the same progress (but for the last 0) and failures,
/// and hands the complete file over without a name: it takes `outputPath`'s place when its
/// Commit() is called, and is discarded when dropped uncommitted. Several outputs that must
/// appear together are all written this way before the first is committed.
std::unique_ptr<ReplacementFile>
WriteRecordsUnnamed(const std::string& inputPath, std::int32_t firstRecord, std::int32_t endRecord,
                    const std::string& outputPath, CopyObserver& observer,
                    OutputLayout layout = OutputLayout::Records);

/// The same from an input already open.
std::unique_ptr<ReplacementFile>
WriteRecordsUnnamed(const RecordFile& input, std::int32_t firstRecord, std::int32_t endRecord,
                    const std::string& outputPath, CopyObserver& observer,
                    OutputLayout layout = OutputLayout::Records);

/// Writes, as OutputLayout::WholeLines does, the whole scan lines `lines` chose (run by run,
/// leaving out the lines between runs), headed by headers rewritten for the kept lines alone,
/// with the same progress (counted over the kept lines) and failures; the output takes
/// `outputPath`'s place when Commit() is called. A POD file's lines are written in its own
/// layout (WritePodLinesUnnamed).
std::unique_ptr<ReplacementFile> WriteChosenLinesUnnamed(const RecordFile& input,
                                                         const ChosenLines& lines,
                                                         const std::string& outputPath,
                                                         CopyObserver& observer);

/// Writes, as OutputLayout::WholeLines does, the whole scan lines of `runs` in order, each
/// from its own input (several files' copies of the lines of one pass), headed by the headers
/// of `headInput` rewritten for the lines written, which are read for it first. Progress and
/// failures are those of WriteChosenLinesUnnamed; every input is read where it is, none is
/// opened. The output takes `outputPath`'s place when Commit() is called.
std::unique_ptr<ReplacementFile> WriteLineRunsUnnamed(const RecordFile& headInput,
                                                      std::span<const InputLines> runs,
                                                      const std::string& outputPath,
                                                      CopyObserver& observer);

/// The same, the output put in place at once, and the progress set to 0 after.
void CopyChosenLines(const RecordFile& input, const ChosenLines& lines,
                     const std::string& outputPath, CopyObserver& observer);

} // namespace gac
