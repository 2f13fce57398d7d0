#include "app/passpicture.h"

#include "gac/contrast.h"
#include "gac/record.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// Sums of the counts falling into each picture row, to be turned into greys once the
/// file's own contrast is known.
class RowSums
{
public:
    RowSums(std::int32_t lineCount, std::int32_t rows)
        : m_lineCount(lineCount), m_rows(rows), m_sums(static_cast<std::size_t>(rows) * kPixels),
          m_counted(m_sums.size())
    {}

    void Add(std::int32_t line, std::span<const std::uint16_t> counts)
    {
        // Row of line n: the r with FirstLineOfRow(r) <= n < FirstLineOfRow(r + 1).
        const auto row = static_cast<std::size_t>(static_cast<std::int64_t>(line - 1) * m_rows /
                                                  std::max(m_lineCount, 1));
        const std::size_t base = std::min(row, static_cast<std::size_t>(m_rows) - 1) * kPixels;
        for (std::size_t pixel = 0; pixel < counts.size(); ++pixel) {
            if (counts[pixel] != 0) {
                m_sums[base + pixel] += counts[pixel];
                ++m_counted[base + pixel];
            }
        }
    }

    std::vector<std::uint8_t> Greys(const gac::GreyMap& map) const
    {
        std::vector<std::uint8_t> grey(m_sums.size());
        for (std::size_t i = 0; i < grey.size(); ++i) {
            if (m_counted[i] != 0) {
                const std::uint32_t mean = (m_sums[i] + m_counted[i] / 2) / m_counted[i];
                grey[i] = map[std::min<std::size_t>(mean, gac::kCountLevels - 1)];
            }
        }
        return grey;
    }

private:
    std::int32_t m_lineCount;
    std::int32_t m_rows;
    std::vector<std::uint32_t> m_sums;
    std::vector<std::uint32_t> m_counted;
};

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
    if (rows == 0) {
        return 1;
    }
    // The smallest n whose row, (n - 1) * rows / LineCount, is `row`.
    const std::int64_t lineCount = LineCount();
    return static_cast<std::int32_t>((row * lineCount + rows - 1) / rows) + 1;
}

const gac::LineSummary* PassPicture::Line(std::int32_t n) const
{
    if (n < 1 || n > LineCount()) {
        return nullptr;
    }
    return &lines[static_cast<std::size_t>(n - 1)];
}

std::optional<PassPicture> MakePassPicture(const std::string& path, std::stop_token stop,
                                           std::int32_t maxRows)
{
    PassPicture picture;
    picture.format = gac::DetectFileFormat(path);
    if (!picture.format.CanDraw()) {
        return picture;
    }
    const std::int32_t lineCount = std::max(gac::RecordFile(path).RecordCount() - 1, 0);
    picture.rows = std::clamp(lineCount, 0, std::max(maxRows, 1));
    picture.lines.reserve(static_cast<std::size_t>(lineCount));
    RowSums sums(lineCount, std::max(picture.rows, 1));
    gac::CountHistogram histogram;
    gac::PassAnalyser analyser;
    const bool finished =
        gac::ScanLines(path, picture.format, {.channel = kPictureChannel, .stop = std::move(stop)},
                       [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                           picture.lines.push_back(line);
                           analyser.Add(line);
                           histogram.Add(counts);
                           sums.Add(line.line, counts);
                       });
    if (!finished) {
        return std::nullopt;
    }
    picture.analysis = analyser.Result();
    if (picture.rows > 0) {
        picture.grey = sums.Greys(gac::StretchContrast(histogram));
    }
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
