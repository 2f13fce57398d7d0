#include "gac/splicedcopy.h"

#include "gac/ioerror.h"
#include "gac/record.h"
#include "gac/recordbatch.h"
#include "gac/wholelines.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace gac {
namespace {

constexpr std::int64_t kLineBytes = kRecordSize;

/// A file and where its scan line 0 would start.
struct LineSource
{
    const RecordFile& file;
    std::int64_t lineOffset;

    std::int64_t LineStart(std::int32_t line) const { return lineOffset + line * kLineBytes; }
};

/// Bytes of one file that go into the output next.
struct Piece
{
    const LineSource* source;
    std::int64_t offset;
    std::int64_t size;
};

std::vector<SplicedLines> InLineOrder(std::span<const SplicedLines> spliced,
                                      std::int32_t firstRecord, std::int32_t endRecord)
{
    std::vector<SplicedLines> ordered(spliced.begin(), spliced.end());
    std::ranges::sort(ordered, {}, &SplicedLines::atLine);
    std::int64_t nextFree = firstRecord;
    for (const SplicedLines& lines : ordered) {
        const std::int64_t end = std::int64_t{lines.atLine} + lines.endLine - lines.firstLine;
        if (lines.firstLine < 1 || lines.endLine <= lines.firstLine || lines.atLine < nextFree ||
            end > endRecord) {
            throw std::invalid_argument("spliced lines must lie apart within the copied lines");
        }
        nextFree = end;
    }
    return ordered;
}

} // namespace

std::unique_ptr<ReplacementFile>
WriteSplicedUnnamed(const RecordFile& inputFile, std::size_t lineOffset, std::int32_t firstRecord,
                    std::int32_t endRecord, std::span<const SplicedLines> spliced,
                    const std::string& outputPath, CopyObserver& observer, OutputLayout layout)
{
    const std::vector<SplicedLines> ordered = InLineOrder(spliced, firstRecord, endRecord);
    const LineSource input{inputFile, static_cast<std::int64_t>(lineOffset)};
    std::map<std::string, RecordFile> otherFiles;
    std::vector<LineSource> others;
    others.reserve(ordered.size());
    for (const SplicedLines& lines : ordered) {
        const RecordFile& file = otherFiles.try_emplace(lines.input, lines.input).first->second;
        others.push_back({file, static_cast<std::int64_t>(lines.lineOffset)});
    }
    const WholeLinesHead head = layout == OutputLayout::WholeLines
                                    ? ReadWholeLinesHead(inputFile, firstRecord, endRecord)
                                    : WholeLinesHead{};

    // The bytes the unspliced copy takes, counted as the input's: its records, or its lines.
    const std::int64_t shift = layout == OutputLayout::WholeLines ? input.lineOffset : 0;
    const std::int64_t begin = firstRecord * kLineBytes + shift;
    const std::int64_t end = std::max(begin, endRecord * kLineBytes + shift);
    std::vector<Piece> pieces;
    std::int64_t at = begin;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const SplicedLines& lines = ordered[i];
        const std::int64_t lineStart = input.LineStart(lines.atLine);
        const std::int64_t from = std::max(lineStart, begin);
        const std::int64_t to =
            std::min(input.LineStart(lines.atLine + lines.endLine - lines.firstLine), end);
        if (from >= to) {
            continue;
        }
        pieces.push_back({&input, at, from - at});
        const LineSource& other = others[i];
        pieces.push_back(
            {&other, other.LineStart(lines.firstLine) + (from - lineStart), to - from});
        at = to;
    }
    pieces.push_back({&input, at, end - at});

    auto file = std::make_unique<ReplacementFile>(outputPath);
    if (layout == OutputLayout::WholeLines) {
        file->Append(head.bytes);
    } else if (input.file.AppendRecords(0, 1, *file) < 1) {
        throw IoError(kReadBeyondEndOfFile);
    }
    observer.SetProgress(0);
    const std::int64_t total = end - begin;
    std::int64_t done = 0;
    for (const Piece& piece : pieces) {
        for (std::int64_t copied = 0; copied < piece.size;) {
            const auto size = static_cast<std::size_t>(
                std::min(piece.size - copied, std::int64_t{kRecordsPerBatch} * kLineBytes));
            if (piece.source->file.AppendBytes(piece.offset + copied, size, *file) < size) {
                throw IoError(kReadBeyondEndOfFile);
            }
            copied += static_cast<std::int64_t>(size);
            done += static_cast<std::int64_t>(size);
            observer.SetProgress(static_cast<int>(100 * done / total));
            observer.HandlePendingEvents();
        }
    }
    return file;
}

} // namespace gac
