#include "gac/linescan.h"

#include "gac/recordbatch.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace gac {

LineSummary SummariseLine(std::span<const std::byte> bytes, std::int32_t line)
{
    const ScanLine decoded = DecodeScanLine(bytes);
    return {
        line, decoded.number, decoded.time, decoded.Nadir(), decoded.southbound, decoded.gapBefore};
}

bool ScanLines(const std::string& path, const FileFormat& format, const LineScanOptions& options,
               const LineSink& sink)
{
    if (options.channel < 0 || options.channel > kChannels) {
        throw std::invalid_argument("channels are 1 to 5");
    }
    if (options.firstLine < 1) {
        throw std::invalid_argument("lines count from 1");
    }
    const RecordFile file(path);
    const std::int32_t recordCount =
        options.endLine > 0 ? std::min(options.endLine, file.RecordCount()) : file.RecordCount();
    RecordBatch batch(kRecordsPerBatch);
    std::array<std::uint16_t, kPixelsPerLine> counts{};
    const std::span<const std::uint16_t> handedCounts = options.channel > 0
                                                            ? std::span<const std::uint16_t>(counts)
                                                            : std::span<const std::uint16_t>();
    const std::size_t offset = format.LineOffsetInRecord();

    for (std::int32_t first = options.firstLine; first < recordCount; first += batch.Size()) {
        if (options.stop.stop_requested()) {
            return false;
        }
        const std::int32_t got = batch.Read(file, first, recordCount - first);
        if (got == 0) {
            throw IoError(kReadBeyondEndOfFile);
        }
        for (std::int32_t i = 0; i < got; ++i) {
            const auto bytes = batch[i].subspan(offset);
            if (options.channel > 0) {
                UnpackChannel(bytes, options.channel, counts);
            }
            sink(SummariseLine(bytes, first + i), handedCounts);
        }
    }
    return true;
}

std::vector<LineSummary> CollectLines(const std::string& path, const FileFormat& format,
                                      std::stop_token stop)
{
    std::vector<LineSummary> lines;
    ScanLines(path, format, {.channel = 0, .stop = std::move(stop)},
              [&lines](const LineSummary& summary, std::span<const std::uint16_t>) {
                  lines.push_back(summary);
              });
    return lines;
}

} // namespace gac
