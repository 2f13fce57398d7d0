#include "pass/swathrows.h"

#include "pass/picturereading.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pass {
namespace {

constexpr auto kPixels = static_cast<std::int32_t>(gac::kPixelsPerLine);

/// Which band of `step` degrees a latitude or longitude lies in; longitude 180 lies in the
/// band of -180, so that the date line separates bands like any other line.
double Band(double degrees, double step)
{
    return std::floor(degrees / step);
}

bool Across(double a, double b, double step)
{
    return !std::isnan(a) && !std::isnan(b) && Band(a, step) != Band(b, step);
}

bool Between(const PixelPlaces& a, std::size_t i, const PixelPlaces& b, std::size_t j, double step)
{
    return Across(a.latitude[i], b.latitude[j], step) ||
           Across(a.longitude[i], b.longitude[j], step);
}

} // namespace

void MarkGrid(const PixelPlaces* before, const PixelPlaces& line, double step,
              std::span<bool, gac::kPixelsPerLine> marks)
{
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        const bool acrossLine =
            pixel + 1 < gac::kPixelsPerLine && Between(line, pixel, line, pixel + 1, step);
        const bool acrossLines = before != nullptr && Between(*before, pixel, line, pixel, step);
        marks[pixel] = acrossLine || acrossLines;
    }
}

bool TurnsNorthUp(const gac::GeoPoint& firstNadir, const gac::GeoPoint& lastNadir)
{
    return lastNadir.latitude < firstNadir.latitude;
}

std::int32_t ScaledRows(std::int32_t lineCount, std::int32_t width)
{
    const std::int64_t rows = (std::int64_t{lineCount} * width + kPixels / 2) / kPixels;
    return static_cast<std::int32_t>(std::max<std::int64_t>(rows, 1));
}

SwathRows::SwathRows(std::vector<GreyMap> maps, const SwathStyle& style)
    : m_maps(std::move(maps)), m_style(style),
      m_colour(style.grid || style.coastlines || m_maps.size() > 1)
{
    if (m_maps.size() != 1 && m_maps.size() != 3) {
        throw std::invalid_argument("a picture has one channel or three");
    }
    if (style.width < 1 || style.width > kPixels) {
        throw std::invalid_argument("a row is 1 to 409 pixels wide");
    }
    // Columns take their pixels as picture rows take their lines.
    for (std::int32_t column = 0; column <= style.width; ++column) {
        m_columnStarts.push_back(
            static_cast<std::size_t>(FirstLineOfRow(column, style.width, kPixels) - 1));
    }
    const auto width = static_cast<std::size_t>(style.width);
    m_sums.resize(width * m_maps.size());
    m_counted.resize(width * m_maps.size());
    m_grid.resize(width);
    m_coast.resize(width);
    m_row.resize(width * BytesPerPixel());
}

std::span<const std::uint8_t> SwathRows::Row(std::span<const SwathLine> lines,
                                             const PixelPlaces* before)
{
    if (lines.empty()) {
        throw std::invalid_argument("a row has one line or more");
    }
    const auto width = static_cast<std::size_t>(m_style.width);
    std::ranges::fill(m_sums, 0);
    std::ranges::fill(m_counted, 0);
    std::ranges::fill(m_grid, 0);
    std::ranges::fill(m_coast, 0);
    std::array<bool, gac::kPixelsPerLine> gridMarks{};
    for (const SwathLine& line : lines) {
        if (line.counts.size() != m_maps.size()) {
            throw std::invalid_argument("one channel's counts for each map");
        }
        if (m_style.grid && line.places != nullptr) {
            MarkGrid(before, *line.places, kGridStep, gridMarks);
        }
        const bool withCoast = m_style.coastlines && line.coast.size() == gac::kPixelsPerLine;
        for (std::size_t column = 0; column < width; ++column) {
            for (std::size_t pixel = m_columnStarts[column]; pixel < m_columnStarts[column + 1];
                 ++pixel) {
                for (std::size_t channel = 0; channel < m_maps.size(); ++channel) {
                    const std::uint16_t count = line.counts[channel][pixel];
                    m_sums[channel * width + column] += count;
                    m_counted[channel * width + column] += count != 0 ? 1U : 0U;
                }
                if (m_style.grid && line.places != nullptr && gridMarks[pixel]) {
                    m_grid[column] = 1;
                }
                if (withCoast && line.coast[pixel] != 0) {
                    m_coast[column] = 1;
                }
            }
        }
        before = line.places;
    }
    const std::size_t bytes = BytesPerPixel();
    for (std::size_t column = 0; column < width; ++column) {
        // North up turns the row end to end.
        const std::size_t at = (m_style.northUp ? width - 1 - column : column) * bytes;
        for (std::size_t byte = 0; byte < bytes; ++byte) {
            // A grey picture in colour (for its marks) repeats its one channel.
            const std::size_t channel = std::min(byte, m_maps.size() - 1);
            const std::size_t sum = channel * width + column;
            m_row[at + byte] = m_maps[channel][MeanCount(m_sums[sum], m_counted[sum])];
        }
        // Coastlines over the grid: the coast is the rarer and the more telling mark.
        if (m_coast[column] != 0) {
            std::ranges::copy(kCoastColour, m_row.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (m_grid[column] != 0) {
            std::ranges::copy(kGridColour, m_row.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return m_row;
}

} // namespace pass
