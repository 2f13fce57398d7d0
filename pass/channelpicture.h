#pragma once

#include "gac/fileformat.h"
#include "pass/contrast.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// A pass picture in any channel, or the composite, with or without the grid: the picture that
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
    bool operator==(const PictureStyle&) const = default;
};

/// The rows of a picture: each the mean of its lines' non-missing counts of every channel
/// shown, through that channel's stretch, and on it the grid where any of its lines has it.
struct ChannelPicture
{
    std::int32_t rows = 0;
    std::size_t bytesPerPixel = 1;    ///< 1 for grey, 3 for colour (the composite, or a grid)
    std::vector<std::uint8_t> pixels; ///< rows x 409 x bytesPerPixel
    /// Each channel's stretch on the file's counts, in the order of ChannelsShown: what lines
    /// drawn one a row take their colours from to match.
    std::vector<GreyMap> maps;
};

/// Reads the first `lineCount` scan lines of the file at `path` once and draws them in `style`
/// on `rows` rows, the lines shared out as a pass picture shares them (FirstLineOfRow). Returns
/// nothing when `stop` was requested before the end. Throws IoError, also for a file that
/// holds fewer lines than `lineCount`.
std::optional<ChannelPicture>
MakeChannelPicture(const std::string& path, const gac::FileFormat& format, std::int32_t lineCount,
                   std::int32_t rows, const PictureStyle& style, std::stop_token stop = {});

} // namespace pass
