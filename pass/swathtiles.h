#pragma once

#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/coastmarks.h"
#include "pass/contrast.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The rows of a pass picture at one scan line a row, read from the file for a few lines at a
// time: what a picture zoomed in past the rows it was made with shows.

namespace pass {

/// Lines to a tile: a few screens' worth at one line a row, read in about a millisecond.
inline constexpr std::int32_t kTileLines = 128;

/// One tile's rows: lines `first` to `first` + `lines` - 1, one row a line, as
/// SwathRows draws them.
struct SwathTile
{
    std::int32_t first = 0;
    std::int32_t lines = 0;
    std::size_t bytesPerPixel = 1;
    std::vector<std::uint8_t> pixels; ///< lines x 409 x bytesPerPixel
};

/// Draws tiles of one file's lines in one style: `channels` (one, or three for a composite)
/// through `maps`, one map for each, the grid where asked, and the coastlines where marks are
/// given.
class SwathTiles
{
public:
    /// Opens the file at `path`, a file that `format` says can be drawn. Throws IoError, and
    /// std::invalid_argument when channels and maps do not pair up. `coast` holds where the
    /// coastlines pass, line by line from the file's first; none draws no coastlines.
    SwathTiles(const std::string& path, const gac::FileFormat& format, std::vector<int> channels,
               std::vector<GreyMap> maps, bool grid,
               std::shared_ptr<const SwathMarks> coast = nullptr);

    /// The tile of lines `index` * kTileLines + 1 on, fewer where the file ends sooner (none
    /// past its end). The grid is marked as it is on the whole picture: across the line before
    /// the tile too. Throws IoError.
    SwathTile Draw(std::int32_t index) const;

private:
    gac::RecordFile m_file;
    gac::FileFormat m_format;
    std::vector<int> m_channels;
    std::vector<GreyMap> m_maps;
    bool m_grid;
    std::shared_ptr<const SwathMarks> m_coast;
};

} // namespace pass
