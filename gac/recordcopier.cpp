#include "gac/recordcopier.h"

#include "gac/fileformat.h"
#include "gac/podcopy.h"
#include "gac/record.h"
#include "gac/recordbatch.h"
#include "gac/replacementfile.h"
#include "gac/wholelines.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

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

/// Appends the lines of `runs` in order to `output`, each from its own input, the progress
/// counted over all of them.
void AppendRuns(std::span<const InputLines> runs, ReplacementFile& output, CopyObserver& observer)
{
    // 64-bit so that no pair of record numbers can overflow the span or the percentage.
    std::int64_t total = 0;
    for (const InputLines& run : runs) {
        total += std::max<std::int64_t>(std::int64_t{run.lines.end} - run.lines.first, 0);
    }
    std::int64_t done = 0;
    for (const InputLines& run : runs) {
        const std::int64_t span = std::int64_t{run.lines.end} - run.lines.first;
        // Batches start at one record and double: the first records are in the output and
        // shown at once, and a short copy asks for no more than it needs.
        std::int64_t k = 0;
        std::int64_t wanted = 1;
        while (k < span) {
            const auto count = static_cast<std::int32_t>(std::min(wanted, span - k));
            const std::int32_t got = run.file->AppendRecords(
                static_cast<std::int32_t>(run.lines.first + k), count, output, run.lineOffset);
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
    if (const FileFormat format = DetectFileFormat(input); format.format == GacFormat::PodGac) {
        const PodInputLines run = PodLinesOf(input, format, {firstRecord, endRecord});
        const std::span runs(&run, 1);
        if (firstRecord < 1) {
            throw std::invalid_argument("scan lines count from 1");
        }
        if (layout == OutputLayout::WholeLines) {
            const KeptLines kept = ReadPodKeptLines(runs);
            return WritePodLinesUnnamed(input, format, runs, &kept, outputPath, observer);
        }
        return WritePodLinesUnnamed(input, format, runs, nullptr, outputPath, observer);
    }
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
    const InputLines run{&input, head.lineOffset, {firstRecord, endRecord}};
    AppendRuns(std::span(&run, 1), output, observer);
    return file;
}

std::unique_ptr<ReplacementFile> WriteChosenLinesUnnamed(const RecordFile& input,
                                                         const ChosenLines& lines,
                                                         const std::string& outputPath,
                                                         CopyObserver& observer)
{
    if (const FileFormat format = DetectFileFormat(input); format.format == GacFormat::PodGac) {
        std::vector<PodInputLines> runs;
        for (const LineRun& run : lines.Runs()) {
            runs.push_back(PodLinesOf(input, format, run));
        }
        return WritePodLinesUnnamed(input, format, runs, &lines.Kept(), outputPath, observer);
    }
    const WholeLinesHead head = ReadWholeLinesHead(input, lines.Kept());
    auto file = std::make_unique<ReplacementFile>(outputPath);
    file->Append(head.bytes);
    observer.SetProgress(0);
    std::vector<InputLines> runs;
    for (const LineRun& run : lines.Runs()) {
        runs.push_back({&input, head.lineOffset, run});
    }
    AppendRuns(runs, *file, observer);
    return file;
}

std::unique_ptr<ReplacementFile> WriteLineRunsUnnamed(const RecordFile& headInput,
                                                      std::span<const InputLines> runs,
                                                      const std::string& outputPath,
                                                      CopyObserver& observer)
{
    const WholeLinesHead head = ReadWholeLinesHead(headInput, ReadKeptLines(runs));
    auto file = std::make_unique<ReplacementFile>(outputPath);
    file->Append(head.bytes);
    observer.SetProgress(0);
    AppendRuns(runs, *file, observer);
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
