#include "app/core/windowplace.h"

#include <algorithm>
#include <utility>

namespace app {
namespace {

/// The overlap of two areas, in 64 bits: stored bounds may reach far beyond any screen.
struct Overlap
{
    std::int64_t width = 0;
    std::int64_t height = 0;
};

Overlap OverlapOf(const WindowBounds& a, const WindowBounds& b)
{
    const std::int64_t left = std::max<std::int64_t>(a.left, b.left);
    const std::int64_t top = std::max<std::int64_t>(a.top, b.top);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{a.left} + a.width, std::int64_t{b.left} + b.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{a.top} + a.height, std::int64_t{b.top} + b.height);
    return {std::max<std::int64_t>(right - left, 0), std::max<std::int64_t>(bottom - top, 0)};
}

bool CanBeGrabbedOn(const WindowBounds& bounds, const WindowBounds& screen,
                    std::int32_t titleHeight)
{
    const WindowBounds titleBar{bounds.top, bounds.left, bounds.width, titleHeight};
    const Overlap grip = OverlapOf(titleBar, screen);
    return grip.width >= kGripWidth && grip.height >= std::min(kGripHeight, titleHeight) &&
           bounds.width <= screen.width && bounds.height <= screen.height;
}

} // namespace

WindowBounds ReachablePlace(const WindowBounds& bounds, const std::vector<WindowBounds>& screens,
                            std::int32_t titleHeight)
{
    if (screens.empty()) {
        return bounds;
    }
    const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const auto& screen) {
        return CanBeGrabbedOn(bounds, screen, titleHeight);
    });
    if (reachable) {
        return bounds;
    }
    // The screen it overlaps most; where it overlaps none, the nearest.
    const auto closeness = [&bounds](const WindowBounds& screen) {
        const auto gap = [](std::int64_t start, std::int64_t length, std::int64_t otherStart,
                            std::int64_t otherLength) {
            return std::max({otherStart - (start + length), start - (otherStart + otherLength),
                             std::int64_t{0}});
        };
        const Overlap overlap = OverlapOf(bounds, screen);
        const std::int64_t across = gap(bounds.left, bounds.width, screen.left, screen.width);
        const std::int64_t down = gap(bounds.top, bounds.height, screen.top, screen.height);
        return std::pair(overlap.width * overlap.height, -(across * across + down * down));
    };
    const WindowBounds& screen = *std::max_element(
        screens.begin(), screens.end(),
        [&closeness](const auto& a, const auto& b) { return closeness(a) < closeness(b); });
    WindowBounds placed = bounds;
    placed.width = std::min(bounds.width, screen.width);
    placed.height = std::min(bounds.height, screen.height);
    placed.left = std::clamp(bounds.left, screen.left, screen.left + screen.width - placed.width);
    placed.top = std::clamp(bounds.top, screen.top, screen.top + screen.height - placed.height);
    return placed;
}

} // namespace app
