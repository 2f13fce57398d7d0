#include "app/picturereading.h"

#include "gac/ioerror.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// The mean count of each pixel of the picture rows that lines fall into, missing counts (0)
/// left out. Lines come in order, so only the row being filled keeps sums; a finished row
/// keeps its means only.
class RowMeans
{
public:
    /// Fills rows of `means` (rows x 409 counts, all 0 to begin with).
    RowMeans(std::int32_t lineCount, std::int32_t rows, std::span<std::uint16_t> means)
        : m_lineCount(std::max(lineCount, 1)), m_rows(std::max(rows, 1)), m_means(means)
    {}

    /// Adds the counts of line `line`; lines must come in increasing order.
    void Add(std::int32_t line, std::span<const std::uint16_t, kPixels> counts)
    {
        // The inverse of FirstLineOfRow.
        const std::int32_t row = std::min(
            static_cast<std::int32_t>(std::int64_t{line - 1} * m_rows / m_lineCount), m_rows - 1);
        if (row != m_row) {
            FinishRow();
            m_row = row;
        }
        for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
            m_sums[pixel] += counts[pixel];
            m_counted[pixel] += counts[pixel] != 0 ? 1U : 0U;
        }
    }

    /// Sets the means of the row being filled.
    void FinishRow()
    {
        if (m_row < 0) {
            return;
        }
        const auto means = m_means.subspan(static_cast<std::size_t>(m_row) * kPixels, kPixels);
        for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
            means[pixel] = MeanCount(m_sums[pixel], m_counted[pixel]);
        }
        m_sums.fill(0);
        m_counted.fill(0);
        m_row = -1;
    }

private:
    /// The rounded mean of `counted` counts summing to `sum`; 0, which every grey map shows
    /// black, when there are none.
    static std::uint16_t MeanCount(std::uint32_t sum, std::uint32_t counted)
    {
        if (counted == 0) {
            return 0;
        }
        return static_cast<std::uint16_t>(
            std::min<std::uint32_t>((sum + counted / 2) / counted, gac::kCountLevels - 1));
    }

    std::int32_t m_lineCount;
    std::int32_t m_rows;
    std::span<std::uint16_t> m_means;
    std::int32_t m_row = -1;
    std::array<std::uint32_t, kPixels> m_sums{}; ///< fit kMaxLinesPerRow counts
    std::array<std::uint32_t, kPixels> m_counted{};
};

} // namespace

std::int32_t FirstLineOfRow(std::int32_t row, std::int32_t rows, std::int32_t lineCount)
{
    if (rows == 0) {
        return 1;
    }
    return static_cast<std::int32_t>((std::int64_t{row} * lineCount + rows - 1) / rows) + 1;
}

bool ReadPictureLines(const std::string& path, const gac::FileFormat& format, gac::RecordFeed* feed,
                      const std::stop_token& stop, PictureLines into)
{
    const auto lineCount = static_cast<std::int32_t>(into.lines.size());
    RowMeans rowMeans(lineCount, into.rows, into.means);
    std::int32_t next = 1; // the first line not yet read
    const gac::LineSink sink = [&](const gac::LineSummary& line,
                                   std::span<const std::uint16_t> counts) {
        into.lines[static_cast<std::size_t>(line.line - 1)] = line;
        rowMeans.Add(line.line, counts.first<kPixels>());
        next = line.line + 1;
    };
    // Lines from `next` to end - 1, from the file.
    const auto readFromFile = [&](std::int32_t end) {
        if (next >= end) {
            return true;
        }
        if (!gac::ScanLines(
                path, format,
                {.channel = kPictureChannel, .stop = stop, .firstLine = next, .endLine = end},
                sink)) {
            return false;
        }
        if (next != end) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank while read
        }
        return true;
    };

    gac::LineHandler handler(format, kPictureChannel, sink);
    while (std::optional<gac::RecordFeed::Batch> batch =
               feed != nullptr ? feed->Next(stop) : std::nullopt) {
        if (!readFromFile(std::min(batch->first, lineCount + 1))) {
            return false;
        }
        const std::int32_t end = std::min(batch->first + batch->count, lineCount + 1);
        for (std::int32_t n = std::max(next, batch->first); n < end; ++n) {
            handler.Hand((*batch)[n - batch->first], n);
        }
        feed->GiveBack(std::move(batch->bytes));
    }
    if (stop.stop_requested() || !readFromFile(lineCount + 1)) {
        return false;
    }
    rowMeans.FinishRow();
    return true;
}

} // namespace app
