#include "pass/swathtiles.h"

#include "pass/channelcounts.h"
#include "pass/linescan.h"
#include "pass/pixelplaces.h"
#include "pass/swathrows.h"

#include <algorithm>
#include <stdexcept>

namespace pass {

SwathTiles::SwathTiles(const std::string& path, const gac::FileFormat& format,
                       std::vector<int> channels, std::vector<GreyMap> maps, bool grid,
                       std::shared_ptr<const SwathMarks> coast)
    : m_file(path), m_format(format), m_channels(std::move(channels)), m_maps(std::move(maps)),
      m_grid(grid), m_coast(std::move(coast))
{
    if (m_channels.size() != m_maps.size()) {
        throw std::invalid_argument("one map for each channel");
    }
}

SwathTile SwathTiles::Draw(std::int32_t index) const
{
    SwathRows rows(m_maps, {.grid = m_grid, .coastlines = m_coast != nullptr});
    SwathTile tile;
    tile.first = index * kTileLines + 1;
    tile.bytesPerPixel = rows.BytesPerPixel();
    const std::int32_t end =
        std::min(tile.first + kTileLines, gac::CountLines(m_file, m_format) + 1);
    if (tile.first >= end) {
        return tile;
    }
    tile.pixels.reserve(static_cast<std::size_t>(end - tile.first) * gac::kPixelsPerLine *
                        tile.bytesPerPixel);
    const gac::LineDecoding decoding(m_format);
    ChannelCounts counts(m_channels, decoding);
    PixelPlaces places;
    PixelPlaces before;
    bool haveBefore = false;
    // The grid marks a pixel where it crosses from the line before, so that line is read too.
    const std::int32_t firstRead = m_grid ? std::max(tile.first - 1, 1) : tile.first;
    ScanLineBytes(
        m_file, m_format, {.firstLine = firstRead, .endLine = end},
        [&](std::span<const std::byte> bytes, std::int32_t line) {
            if (m_grid) {
                PlaceLine(bytes, places, decoding);
            }
            if (line >= tile.first) {
                const auto at = static_cast<std::size_t>(line - 1);
                const SwathLine swathLine{counts.Unpack(bytes), m_grid ? &places : nullptr,
                                          m_coast != nullptr && at < m_coast->Lines()
                                              ? m_coast->Line(at)
                                              : std::span<const std::uint8_t>()};
                const auto row = rows.Row(std::span(&swathLine, 1), haveBefore ? &before : nullptr);
                tile.pixels.insert(tile.pixels.end(), row.begin(), row.end());
                ++tile.lines;
            }
            if (m_grid) {
                before = places;
                haveBefore = true;
            }
        });
    return tile;
}

} // namespace pass
