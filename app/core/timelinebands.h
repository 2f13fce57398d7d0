#pragma once

#include <span>
#include <vector>

namespace app {

/// What the satellites' bands are fitted to, in pixels.
struct BandRoom
{
    int height = 0;     ///< below the time axis, top to bottom
    int nameHeight = 0; ///< a satellite's name, one line of the font in use
    int widestLane = 15;
    /// Lanes no narrower than this: below it the bands scroll instead.
    int narrowestLane = 8;
    int bandGap = 8;
    int margin = 6; ///< above the first band and below the last
};

/// Where a band stands, from the top of the room below the axis before any scrolling.
struct PlacedBand
{
    int top = 0;
    /// The lanes' height, or the name's where that is taller, so that no two names overlap.
    int height = 0;
    int lanesTop = 0; ///< the lanes centred in the band
    int nameTop = 0;  ///< the name centred in the band, as tall as BandRoom::nameHeight
};

struct BandPlacement
{
    int laneStep = 0; ///< a lane's height with the space below it
    std::vector<PlacedBand> bands;
    int height = 0; ///< all the bands with the margins
    /// How far the bands can scroll: 0 when they fit.
    int scrollRange = 0;
};

/// Places bands of `lanes` lanes each one below the other: the widest lanes that let every
/// band fit the room, but none narrower than BandRoom::narrowestLane and no band lower than
/// a name, so that where they cannot fit the bands scroll rather than crowd.
BandPlacement PlaceBands(std::span<const int> lanes, const BandRoom& room);

} // namespace app
