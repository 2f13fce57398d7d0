#pragma once

#include "gac/linedecoding.h"
#include "pass/channelcounts.h"
#include "pass/pixelplaces.h"
#include "pass/swathrows.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace pass {

/// The scan lines of the picture row being drawn, held until its last line is read: each
/// line's counts of the channels shown, its places (for the grid) and its coastline marks.
class RowLines
{
public:
    /// For `channels`, each 1 to 5, of lines that `decoding` decodes.
    RowLines(std::vector<int> channels, const gac::LineDecoding& decoding);

    /// Holds the line in `bytes`; its places (with `placed`) and coastline marks go with it.
    void Add(std::span<const std::byte> bytes, bool placed, std::span<const std::uint8_t> coast);

    /// Draws the row of the lines held and lets them go; the last of them is the line before
    /// the next row's. Valid until the next call.
    std::span<const std::uint8_t> Draw(SwathRows& rows);

private:
    struct Held
    {
        Held(const std::vector<int>& channels, const gac::LineDecoding& decoding)
            : counts(channels, decoding)
        {}
        ChannelCounts counts;
        PixelPlaces places;
        SwathLine line;
    };

    std::vector<int> m_channels;
    gac::LineDecoding m_decoding;
    std::deque<Held> m_held; // kept where they are, for the spans into them
    std::size_t m_used = 0;
    std::vector<SwathLine> m_lines;
    PixelPlaces m_before;
    bool m_haveBefore = false;
};

} // namespace pass
