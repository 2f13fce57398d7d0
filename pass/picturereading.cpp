#include "pass/picturereading.h"

#include "gac/ioerror.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace pass {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// The mean count of each pixel of the picture rows that lines fall into, missing counts (0)
/// left out. Only rows begun and not yet complete keep sums: one at a time while lines come
/// in order, one more at each end of a run of lines that comes later. A complete row keeps
/// its means only.
class RowMeans
{
public:
    /// Fills rows of `means` (rows x 409 counts, all 0 to begin with).
    RowMeans(std::int32_t lineCount, std::int32_t rows, std::span<std::uint16_t> means)
        : m_lineCount(std::max(lineCount, 1)), m_rows(std::max(rows, 1)), m_means(means)
    {}

    /// Adds the counts of line `line`, each line once, in any order.
    void Add(std::int32_t line, std::span<const std::uint16_t, kPixels> counts)
    {
        // The inverse of FirstLineOfRow.
        const std::int32_t row = std::min(
            static_cast<std::int32_t>(std::int64_t{line - 1} * m_rows / m_lineCount), m_rows - 1);
        if (m_last == m_begun.end() || m_last->first != row) {
            m_last = m_begun.try_emplace(row).first;
        }
        RowSums& sums = m_last->second;
        for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
            sums.sums[pixel] += counts[pixel];
            sums.counted[pixel] += counts[pixel] != 0 ? 1U : 0U;
        }
        if (++sums.lines == FirstLineOfRow(row + 1, m_rows, m_lineCount) -
                                FirstLineOfRow(row, m_rows, m_lineCount)) {
            const auto means = m_means.subspan(static_cast<std::size_t>(row) * kPixels, kPixels);
            for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
                means[pixel] = MeanCount(sums.sums[pixel], sums.counted[pixel]);
            }
            m_begun.erase(m_last);
            m_last = m_begun.end();
        }
    }

private:
    struct RowSums
    {
        std::array<std::uint32_t, kPixels> sums{}; ///< fit kMaxLinesPerRow counts
        std::array<std::uint32_t, kPixels> counted{};
        std::int32_t lines = 0;
    };

    std::int32_t m_lineCount;
    std::int32_t m_rows;
    std::span<std::uint16_t> m_means;
    std::map<std::int32_t, RowSums> m_begun;
    std::map<std::int32_t, RowSums>::iterator m_last = m_begun.end();
};

/// Thrown by the sink at a line that holds nothing: no number, no time, no counts.
struct NoScanLine
{};

bool HoldsNothing(const gac::LineSummary& line, std::span<const std::uint16_t> counts)
{
    return line.scanLineNumber == 0 && line.time == gac::UtcTime{} &&
           std::all_of(counts.begin(), counts.end(),
                       [](std::uint16_t count) { return count == 0; });
}

/// ReadPictureLines, which see; false when stopped. Throws NoScanLine at a line that holds
/// nothing.
bool ReadLines(const std::string& path, const gac::FileFormat& format, RecordFeed* feed,
               const std::stop_token& stop, PictureLines into)
{
    const std::int32_t lineCount = into.lineCount;
    const std::uint16_t formatVersion = format.QualityVersion();
    RowMeans rowMeans(lineCount, into.rows, into.means);
    const LineSink sink = [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
        if (HoldsNothing(line, counts)) {
            throw NoScanLine{};
        }
        into.lines.Set(line, JudgeLine(line, {}, formatVersion).verdict);
        rowMeans.Add(line.line, counts.first<kPixels>());
        into.counts.Add(counts);
    };

    // Batches come in the order of their records. Those not handed over leave gaps, read from
    // the file once the feed is closed, so that falling behind never holds up the batches
    // that do come.
    std::vector<std::pair<std::int32_t, std::int32_t>> gaps; // first line, one past the last
    std::int32_t next = 1;                                   // the first line not yet seen
    LineHandler handler(format, kPictureChannel, sink);
    // The feed carries the program's 4608-byte records, or a POD file's own lines.
    const bool podLines = format.format == gac::GacFormat::PodGac;
    while (std::optional<RecordFeed::Batch> batch = feed ? feed->Next(stop) : std::nullopt) {
        const std::int32_t end = std::min(batch->first + batch->count, lineCount + 1);
        if (batch->first > next) {
            gaps.emplace_back(next, std::min(batch->first, lineCount + 1));
        }
        for (std::int32_t n = std::max(next, batch->first); n < end; ++n) {
            if (podLines) {
                handler.HandLine(batch->Line(n - batch->first), n);
            } else {
                handler.Hand((*batch)[n - batch->first], n);
            }
        }
        next = std::max(next, end);
        feed->GiveBack(std::move(batch->bytes));
    }
    gaps.emplace_back(next, lineCount + 1);

    for (const auto& [first, end] : gaps) {
        if (stop.stop_requested()) {
            return false;
        }
        if (first >= end) {
            continue;
        }
        std::int32_t read = 0;
        if (!ScanLines(
                path, format,
                {.channel = kPictureChannel, .stop = stop, .firstLine = first, .endLine = end},
                [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                    sink(line, counts);
                    ++read;
                })) {
            return false;
        }
        if (read != end - first) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank while read
        }
    }
    return true;
}

} // namespace

std::uint16_t MeanCount(std::uint64_t sum, std::uint64_t counted)
{
    if (counted == 0) {
        return 0;
    }
    return static_cast<std::uint16_t>(
        std::min<std::uint64_t>((sum + counted / 2) / counted, gac::kCountLevels - 1));
}

std::int32_t FirstLineOfRow(std::int32_t row, std::int32_t rows, std::int32_t lineCount)
{
    if (rows == 0) {
        return 1;
    }
    return static_cast<std::int32_t>((std::int64_t{row} * lineCount + rows - 1) / rows) + 1;
}

PictureReading ReadPictureLines(const std::string& path, const gac::FileFormat& format,
                                RecordFeed* feed, const std::stop_token& stop, PictureLines into)
{
    try {
        return ReadLines(path, format, feed, stop, into) ? PictureReading::Finished
                                                         : PictureReading::Stopped;
    } catch (const NoScanLine&) {
        return PictureReading::NoScanLines;
    }
}

} // namespace pass
