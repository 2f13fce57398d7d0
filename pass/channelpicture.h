#pragma once

#include "gac/fileformat.h"
#include "pass/coastmarks.h"
#include "pass/contrast.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// A pass picture in any channel, or the composite, with or without the grid and the
// coastlines: the picture that
// a pass picture's rows (at most kMaxPictureRows of them) show once another channel is
// chosen.

namespace pass {

/// The channels a picture shows: 1 to 5 in grey, or kCompositeChannel for channels 1, 2 and 4
/// as red, green and blue.
inline constexpr int kCompositeChannel = 0;

/// The channels picture channel `channel` draws: itself, or the composite's three.
std::vector<int> ChannelsShown(int channel);

/// What a picture is drawn from.
struct PictureStyle
{
    int channel = 4; ///< 1 to 5, or kCompositeChannel
    bool grid = false;
    bool coastlines = false; ///< the pixels the packaged coastlines pass through
    bool operator==(const PictureStyle&) const = default;
};

/// The rows of a picture: each the mean of its lines' non-missing counts of every channel
/// shown, through that channel's stretch, and on it the grid and the coastlines where any of
/// its lines has them.
struct ChannelPicture
{
    std::int32_t rows = 0;
    std::size_t bytesPerPixel = 1;    ///< 1 for grey, 3 for colour (the composite, or a grid)
    std::vector<std::uint8_t> pixels; ///< rows x 409 x bytesPerPixel
    /// Each channel's stretch on the file's counts, in the order of ChannelsShown: what lines
    /// drawn one a row take their colours from to match.
    std::vector<GreyMap> maps;
    /// Where the coastlines pass, one flag a pixel of every line; null without coastlines.
    /// Lines drawn one a row take their marks from it; a picture of the same file in another
    /// channel need not trace them again.
    std::shared_ptr<const SwathMarks> coast;
};

/// Reads the first `lineCount` scan lines of the file at `path` once and draws them in `style`
/// on `rows` rows, the lines shared out as a pass picture shares them (FirstLineOfRow). Returns
/// nothing when `stop` was requested before the end. With coastlines, `coast` gives the marks
/// of the file's lines where they are known already; else they are traced from the packaged
/// coastlines as the file is first read. Throws IoError, also for a file that holds fewer lines
/// than `lineCount`, and CoastlineError when the coastlines cannot be read.
std::optional<ChannelPicture>
MakeChannelPicture(const std::string& path, const gac::FileFormat& format, std::int32_t lineCount,
                   std::int32_t rows, const PictureStyle& style, std::stop_token stop = {},
                   std::shared_ptr<const SwathMarks> coast = nullptr);

} // namespace pass
