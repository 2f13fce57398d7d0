#include "gac/podcopy.h"

#include "gac/ioerror.h"
#include "gac/podline.h"
#include "gac/recordbatch.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gac {
namespace {

constexpr auto kLineBytes = static_cast<std::int64_t>(kPodRecordSize);

std::int64_t LineAt(const PodInputLines& run, std::int64_t line)
{
    return run.lineBase + line * kLineBytes;
}

} // namespace

PodInputLines PodLinesOf(const RecordFile& file, const FileFormat& format, LineRun lines)
{
    return {&file, format.LineBase(), lines};
}

KeptLines ReadPodKeptLines(std::span<const PodInputLines> runs)
{
    KeptLines kept;
    std::vector<std::byte> batch(static_cast<std::size_t>(kRecordsPerBatch) * kPodRecordSize);
    for (const PodInputLines& run : runs) {
        for (std::int32_t line = run.lines.first; line < run.lines.end;) {
            const std::int32_t wanted = std::min(run.lines.end - line, kRecordsPerBatch);
            const std::span into =
                std::span(batch).first(static_cast<std::size_t>(wanted) * kPodRecordSize);
            const auto whole = static_cast<std::int32_t>(run.file->ReadAt(LineAt(run, line), into) /
                                                         kPodRecordSize);
            for (std::int32_t i = 0; i < whole; ++i) {
                kept.Add(SummarisePodLine(
                    into.subspan(static_cast<std::size_t>(i) * kPodRecordSize), line + i));
            }
            if (whole < wanted) {
                break;
            }
            line += wanted;
        }
    }
    return kept;
}

std::unique_ptr<ReplacementFile>
WritePodLinesUnnamed(const RecordFile& headInput, const FileFormat& headFormat,
                     std::span<const PodInputLines> runs, const KeptLines* kept,
                     const std::string& outputPath, CopyObserver& observer)
{
    std::int64_t total = 0;
    for (const PodInputLines& run : runs) {
        if (run.lines.first < 1) {
            throw std::invalid_argument("scan lines count from 1");
        }
        total += std::max<std::int64_t>(std::int64_t{run.lines.end} - run.lines.first, 0);
    }
    // Everything before line 1: the archive header, the header record and a blocked file's
    // unused record.
    std::vector<std::byte> head(static_cast<std::size_t>(headFormat.LineBase() + kLineBytes));
    if (headInput.ReadAt(0, head) < head.size()) {
        throw IoError(kReadBeyondEndOfFile);
    }
    if (kept) {
        const PodLayout& layout = headFormat.pod;
        RewritePodHeaderRecord(std::span(head).subspan(layout.HeaderOffset()), *kept,
                               headFormat.podHeader.ebcdicName);
        if (layout.archiveHeader.present) {
            RewritePodArchiveHeader(std::span(head).first(kPodArchiveHeaderSize), *kept,
                                    layout.archiveHeader.ebcdic);
        }
    }
    auto file = std::make_unique<ReplacementFile>(outputPath);
    file->Append(head);
    observer.SetProgress(0);
    std::int64_t done = 0;
    for (const PodInputLines& run : runs) {
        for (std::int32_t line = run.lines.first; line < run.lines.end;) {
            const std::int32_t batch = std::min(run.lines.end - line, kRecordsPerBatch);
            const auto bytes = static_cast<std::size_t>(batch * kLineBytes);
            if (run.file->AppendBytes(LineAt(run, line), bytes, *file) < bytes) {
                throw IoError(kReadBeyondEndOfFile);
            }
            for (std::int32_t i = 0; i < batch; ++i) {
                ++done;
                observer.SetProgress(static_cast<int>(100 * done / total));
                observer.HandlePendingEvents();
            }
            line += batch;
        }
    }
    if (headFormat.pod.blocked && total % 2 != 0) {
        file->Append(std::vector<std::byte>(kPodRecordSize));
    }
    return file;
}

} // namespace gac
