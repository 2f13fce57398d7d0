#include "app/passpicture.h"

#include "gac/contrast.h"
#include "gac/record.h"

#include <algorithm>
#include <array>
#include <exception>
#include <thread>

namespace app {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// The first line of picture row `row` (0 to rows) when `lineCount` lines are shown on
/// `rows` rows: the smallest n whose row, (n - 1) * rows / lineCount, is `row`.
std::int32_t FirstLineOfRow(std::int32_t row, std::int32_t rows, std::int32_t lineCount)
{
    if (rows == 0) {
        return 1;
    }
    return static_cast<std::int32_t>((std::int64_t{row} * lineCount + rows - 1) / rows) + 1;
}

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

/// A run of lines that one thread reads: the whole rows of the picture they fall into.
struct PictureShare
{
    std::int32_t firstLine = 1;
    std::int32_t endLine = 1; ///< one past the last
    bool finished = false;
    std::exception_ptr error;
};

/// The shares of a picture's lines among `threads` threads, or among the processor's cores
/// but one for 0: the window reads the same file for its own checks while the picture is
/// made.
std::vector<PictureShare> SharesOf(std::int32_t lineCount, std::int32_t rows, std::int32_t threads)
{
    if (threads <= 0) {
        // Below this a thread costs more than it saves.
        constexpr std::int32_t kMinLinesPerShare = 1024;
        constexpr std::int32_t kMaxShares = 4;
        const auto spareCores = static_cast<std::int32_t>(std::thread::hardware_concurrency()) - 1;
        threads = std::min({spareCores, kMaxShares, lineCount / kMinLinesPerShare});
    }
    const std::int32_t count = std::clamp(threads, 1, std::max(rows, 1));
    std::vector<PictureShare> shares(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto& share = shares[static_cast<std::size_t>(i)];
        const auto firstRow = [&](std::int64_t part) {
            return static_cast<std::int32_t>(part * rows / count);
        };
        share.firstLine = FirstLineOfRow(firstRow(i), rows, lineCount);
        share.endLine = FirstLineOfRow(firstRow(i + 1), rows, lineCount);
    }
    return shares;
}

/// Reads the share's lines into their places in `lines` (line n at index n - 1) and the
/// rows they fall into in `means`. A failure is kept in the share and stops the other
/// shares through `cancel`.
void GatherShare(const std::string& path, const gac::FileFormat& format, RowMeans means,
                 std::span<gac::LineSummary> lines, std::stop_source& cancel, PictureShare& share)
{
    try {
        std::int32_t gathered = 0;
        share.finished = gac::ScanLines(
            path, format,
            {.channel = kPictureChannel,
             .stop = cancel.get_token(),
             .firstLine = share.firstLine,
             .endLine = share.endLine},
            [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                lines[static_cast<std::size_t>(line.line - 1)] = line;
                means.Add(line.line, counts.first<kPixels>());
                ++gathered;
            });
        if (share.finished && gathered != share.endLine - share.firstLine) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank while read
        }
        means.FinishRow();
    } catch (...) {
        share.error = std::current_exception();
        cancel.request_stop();
    }
}

std::string FormatText(const gac::FileFormat& format)
{
    switch (format.format) {
    case gac::GacFormat::KlmGac:
        return "KLM GAC";
    case gac::GacFormat::PodGac:
        return "pre-KLM GAC";
    case gac::GacFormat::Unknown:
        break;
    }
    return "unknown format";
}

std::string ClockText(const gac::UtcTime& time)
{
    return gac::TimeText(time).substr(11);
}

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::int32_t PassPicture::FirstLineOfRow(std::int32_t row) const
{
    return app::FirstLineOfRow(row, rows, LineCount());
}

const gac::LineSummary* PassPicture::Line(std::int32_t n) const
{
    if (n < 1 || n > LineCount()) {
        return nullptr;
    }
    return &lines[static_cast<std::size_t>(n - 1)];
}

std::optional<PassPicture> MakePassPicture(const std::string& path, std::stop_token stop,
                                           std::int32_t maxRows, std::int32_t threads)
{
    PassPicture picture;
    picture.format = gac::DetectFileFormat(path);
    if (!picture.format.CanDraw()) {
        return picture;
    }
    const std::int32_t lineCount = std::max(gac::RecordFile(path).RecordCount() - 1, 0);
    const auto leastRows = static_cast<std::int32_t>(
        (std::int64_t{lineCount} + kMaxLinesPerRow - 1) / kMaxLinesPerRow);
    picture.rows = std::max(std::clamp(lineCount, 0, std::max(maxRows, 1)), leastRows);
    picture.lines.resize(static_cast<std::size_t>(lineCount));
    std::vector<std::uint16_t> means(static_cast<std::size_t>(picture.rows) * kPixels);
    std::vector<PictureShare> shares = SharesOf(lineCount, picture.rows, threads);

    std::stop_source cancel;
    const std::stop_callback forwardStop(stop, [&cancel] { cancel.request_stop(); });
    const auto gather = [&](PictureShare& share) {
        GatherShare(path, picture.format, RowMeans(lineCount, picture.rows, means), picture.lines,
                    cancel, share);
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < shares.size(); ++i) {
            helpers.emplace_back([&gather, &share = shares[i]] { gather(share); });
        }
        gather(shares.front());
    } // waits for the helpers

    for (const PictureShare& share : shares) {
        if (share.error) {
            std::rethrow_exception(share.error);
        }
        if (!share.finished) {
            return std::nullopt;
        }
    }
    picture.analysis = gac::AnalysePasses(picture.lines);
    // Stretched on what the picture shows: where rows combine lines, their means.
    gac::CountHistogram histogram;
    histogram.Add(means);
    const gac::GreyMap map = gac::StretchContrast(histogram);
    picture.grey.resize(means.size());
    std::transform(means.begin(), means.end(), picture.grey.begin(),
                   [&map](std::uint16_t mean) { return map[mean]; });
    return picture;
}

std::string SummaryText(const PassPicture& picture)
{
    std::string text = FormatText(picture.format);
    if (!picture.format.satellite.empty()) {
        text += " · " + picture.format.satellite;
    }
    if (!picture.format.CanDraw()) {
        return text;
    }
    text += " · " + Counted(picture.lines.size(), "line", "lines");
    if (!picture.lines.empty()) {
        text += " · " + ClockText(picture.lines.front().time) + "–" +
                ClockText(picture.lines.back().time) + " UTC";
    }
    return text + " · " + Counted(picture.analysis.passes.size(), "pass", "passes");
}

std::string UtcText(const gac::LineSummary& line)
{
    return gac::TimeText(line.time) + " UTC";
}

std::string PointedLineText(const gac::LineSummary& line)
{
    return "Line " + std::to_string(line.line) + " · " + UtcText(line) + " · " +
           gac::PlaceText(line.nadir);
}

} // namespace app
