#include "gac/recordcopier.h"

#include "gac/record.h"
#include "gac/recordbatch.h"
#include "gac/replacementfile.h"
#include "gac/wholelines.h"

#include <algorithm>
#include <memory>
#include <span>

namespace gac {

std::unique_ptr<ReplacementFile>
WriteRecordsUnnamed(const std::string& inputPath, std::int32_t firstRecord, std::int32_t endRecord,
                    const std::string& outputPath, CopyObserver& observer, OutputLayout layout)
{
    // The input first: a missing input must not leave anything behind.
    return WriteRecordsUnnamed(RecordFile(inputPath), firstRecord, endRecord, outputPath, observer,
                               layout);
}

namespace {

/// Appends the records of `runs` in order to `output`, each from `lineOffset` bytes into it,
/// the progress counted over all of them.
void AppendRuns(const RecordFile& input, std::span<const LineRun> runs, ReplacementFile& output,
                CopyObserver& observer, std::size_t lineOffset)
{
    // 64-bit so that no pair of record numbers can overflow the span or the percentage.
    std::int64_t total = 0;
    for (const LineRun& run : runs) {
        total += std::max<std::int64_t>(std::int64_t{run.end} - run.first, 0);
    }
    std::int64_t done = 0;
    for (const LineRun& run : runs) {
        const std::int64_t span = std::int64_t{run.end} - run.first;
        // Batches start at one record and double: the first records are in the output and
        // shown at once, and a short copy asks for no more than it needs.
        std::int64_t k = 0;
        std::int64_t wanted = 1;
        while (k < span) {
            const auto count = static_cast<std::int32_t>(std::min(wanted, span - k));
            const std::int32_t got = input.AppendRecords(static_cast<std::int32_t>(run.first + k),
                                                         count, output, lineOffset);
            for (std::int32_t i = 0; i < got; ++i) {
                ++k;
                ++done;
                observer.SetProgress(static_cast<int>(100 * done / total));
                observer.HandlePendingEvents();
            }
            if (got < count) {
                // The record after those just copied is missing wholly or in part.
                throw IoError(kReadBeyondEndOfFile);
            }
            wanted = std::min<std::int64_t>(wanted * 2, kRecordsPerBatch);
        }
    }
}

} // namespace

std::unique_ptr<ReplacementFile>
WriteRecordsUnnamed(const RecordFile& input, std::int32_t firstRecord, std::int32_t endRecord,
                    const std::string& outputPath, CopyObserver& observer, OutputLayout layout)
{
    // What heads whole lines first: an input whose headers cannot be rewritten must not leave
    // anything behind.
    const WholeLinesHead head = layout == OutputLayout::WholeLines
                                    ? ReadWholeLinesHead(input, firstRecord, endRecord)
                                    : WholeLinesHead{};
    auto file = std::make_unique<ReplacementFile>(outputPath);
    ReplacementFile& output = *file;

    if (layout == OutputLayout::WholeLines) {
        output.Append(head.bytes);
    } else if (input.AppendRecords(0, 1, output) < 1) {
        throw IoError(kReadBeyondEndOfFile);
    }
    observer.SetProgress(0);
    const LineRun run{firstRecord, endRecord};
    AppendRuns(input, std::span(&run, 1), output, observer, head.lineOffset);
    return file;
}

std::unique_ptr<ReplacementFile> WriteChosenLinesUnnamed(const RecordFile& input,
                                                         const ChosenLines& lines,
                                                         const std::string& outputPath,
                                                         CopyObserver& observer)
{
    const WholeLinesHead head = ReadWholeLinesHead(input, lines.Kept());
    auto file = std::make_unique<ReplacementFile>(outputPath);
    file->Append(head.bytes);
    observer.SetProgress(0);
    AppendRuns(input, lines.Runs(), *file, observer, head.lineOffset);
    return file;
}

void CopyChosenLines(const RecordFile& input, const ChosenLines& lines,
                     const std::string& outputPath, CopyObserver& observer)
{
    WriteChosenLinesUnnamed(input, lines, outputPath, observer)->Commit();
    observer.SetProgress(0);
}

void CopyRecords(const std::string& inputPath, std::int32_t firstRecord, std::int32_t endRecord,
                 const std::string& outputPath, CopyObserver& observer, OutputLayout layout)
{
    CopyRecords(RecordFile(inputPath), firstRecord, endRecord, outputPath, observer, layout);
}

void CopyRecords(const RecordFile& input, std::int32_t firstRecord, std::int32_t endRecord,
                 const std::string& outputPath, CopyObserver& observer, OutputLayout layout)
{
    WriteRecordsUnnamed(input, firstRecord, endRecord, outputPath, observer, layout)->Commit();
    observer.SetProgress(0);
}

} // namespace gac
