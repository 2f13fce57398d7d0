#include "app/core/timelinebands.h"

#include <algorithm>

namespace app {
namespace {

BandPlacement PlaceAt(std::span<const int> lanes, const BandRoom& room, int laneStep)
{
    BandPlacement placement;
    placement.laneStep = laneStep;
    int top = room.margin;
    for (const int count : lanes) {
        const int lanesHeight = std::max(1, count) * laneStep;
        PlacedBand band;
        band.top = top;
        band.height = std::max(lanesHeight, room.nameHeight);
        band.lanesTop = top + (band.height - lanesHeight) / 2;
        band.nameTop = top + (band.height - room.nameHeight) / 2;
        placement.bands.push_back(band);
        top += band.height + room.bandGap;
    }
    if (!lanes.empty()) {
        top -= room.bandGap;
    }
    placement.height = top + room.margin;
    placement.scrollRange = std::max(0, placement.height - room.height);
    return placement;
}

} // namespace

BandPlacement PlaceBands(std::span<const int> lanes, const BandRoom& room)
{
    const int narrowest = std::max(1, std::min(room.narrowestLane, room.widestLane));
    // The bands' height grows with the lane step: the widest step that fits the room, or
    // where even the narrowest does not, the widest that makes them no taller than it does
    // (bands as low as their names gain nothing from narrower lanes).
    const int allowed = std::max(room.height, PlaceAt(lanes, room, narrowest).height);
    for (int step = room.widestLane; step > narrowest; --step) {
        BandPlacement placement = PlaceAt(lanes, room, step);
        if (placement.height <= allowed) {
            return placement;
        }
    }
    return PlaceAt(lanes, room, narrowest);
}

} // namespace app
