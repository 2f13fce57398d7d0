#pragma once

#include "gac/geopoint.h"
#include "pass/contrast.h"
#include "pass/pixelplaces.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The rows of a pass picture: a channel in grey, or channels 1, 2 and 4 as red, green and
// blue, with latitude and longitude lines drawn where the pixels' places cross them and the
// pixels a coastline passes through marked; each row one scan line or several combined, the
// whole 409 pixels or fewer, and turned for North Up. No Qt: the command line draws with it,
// and the window can, for whichever rows it shows.

namespace pass {

/// The channels of the composite: 1, 2 and 4 as red, green and blue. Channel 4 counts higher
/// for colder scenes, so clouds and ice come out white and warm land and sea dark in it.
inline constexpr std::array<int, 3> kRgbChannels{1, 2, 4};

/// Latitude and longitude lines every 10 degrees.
inline constexpr double kGridStep = 10.0;

/// The colours of the marks, red, green and blue: the grid yellow, coastlines magenta, which
/// neither a grey scene nor a day composite shows.
inline constexpr std::array<std::uint8_t, 3> kGridColour{255, 255, 0};
inline constexpr std::array<std::uint8_t, 3> kCoastColour{255, 0, 255};

/// Marks the pixels beside which a latitude or longitude line of every `step` degrees passes:
/// where a pixel and the next of its line, or a pixel and the same pixel of the line before
/// (`before`, when there is one), lie on either side of one. Longitude 180 counts as a line.
/// Pixels without places are never marked.
void MarkGrid(const PixelPlaces* before, const PixelPlaces& line, double step,
              std::span<bool, gac::kPixelsPerLine> marks);

/// How rows are drawn.
struct SwathStyle
{
    bool grid = false;       ///< latitude and longitude lines every kGridStep degrees
    bool coastlines = false; ///< the pixels a coastline passes through (see MarkCoastlines)
    /// Pixels right to left, as a pass turned north up shows them; the caller puts the rows
    /// bottom to top (see TurnsNorthUp).
    bool northUp = false;
    /// Pixels of a row, 1 to 409: fewer combine neighbouring pixels as rows combine lines.
    std::int32_t width = gac::kPixelsPerLine;
};

/// What a row needs of one scan line.
struct SwathLine
{
    /// One channel's 409 counts for each map; 0 is a missing count.
    std::span<const std::span<const std::uint16_t>> counts;
    /// The line's places; looked at with the grid only.
    const PixelPlaces* places = nullptr;
    /// One flag for each of the line's 409 pixels, set where a coastline passes (a line of
    /// SwathMarks); looked at with coastlines only.
    std::span<const std::uint8_t> coast;
};

/// Whether North Up turns a pass whose first and last lines look straight down at these
/// places: where the last lies south of the first, the pass flies south.
bool TurnsNorthUp(const gac::GeoPoint& firstNadir, const gac::GeoPoint& lastNadir);

/// How many rows a picture of `lineCount` lines has at `width` pixels across: as many as keep
/// the swath's shape, lines combined into rows as pixels are into columns; `lineCount` at the
/// full 409, at least 1.
std::int32_t ScaledRows(std::int32_t lineCount, std::int32_t width);

/// Draws rows from counts, each channel through its own map.
class SwathRows
{
public:
    /// One map for a grey picture, three (red, green, blue) for a composite; with the grid
    /// or coastlines, the rows are in colour and the marks in their own colours. Throws
    /// std::invalid_argument for another number of maps or a width outside 1 to 409.
    SwathRows(std::vector<GreyMap> maps, const SwathStyle& style);

    /// Bytes a pixel takes in a row: 1 for grey, 3 for colour.
    std::size_t BytesPerPixel() const { return m_colour ? 3 : 1; }
    /// Channels a line gives a row: 1 or 3.
    std::size_t Channels() const { return m_maps.size(); }
    /// Pixels a row holds.
    std::int32_t Width() const { return m_style.width; }

    /// The row of `lines`, consecutive scan lines in the file's order (one or more), combined
    /// as the window's picture combines them: for each channel and pixel of the row the
    /// rounded mean of the non-missing counts of its lines and pixels, through the map (the
    /// map's 0 where none is left); marked where any of them is. `before` is the places of the
    /// line before the first, where there is one (the grid marks across it). Each row is
    /// drawn from its own lines alone, so the window can draw any range of rows. The row is
    /// valid until the next call. Throws std::invalid_argument for no lines or a line without
    /// one channel's counts for each map.
    std::span<const std::uint8_t> Row(std::span<const SwathLine> lines, const PixelPlaces* before);

private:
    std::vector<GreyMap> m_maps;
    SwathStyle m_style;
    bool m_colour;
    /// Where each column of the row begins, in pixels, and one past the last.
    std::vector<std::size_t> m_columnStarts;
    std::vector<std::uint64_t> m_sums;
    std::vector<std::uint64_t> m_counted;
    std::vector<std::uint8_t> m_grid;
    std::vector<std::uint8_t> m_coast;
    std::vector<std::uint8_t> m_row;
};

} // namespace pass
