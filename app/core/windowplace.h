#pragma once

#include "app/core/settingsfile.h"

#include <cstdint>
#include <vector>

namespace app {

/// The least of a title bar that must lie on a screen for the window to be dragged by it.
inline constexpr std::int32_t kGripWidth = 32;
inline constexpr std::int32_t kGripHeight = 8;

/// Where a window stored at `bounds` (outer bounds) is shown, given the available areas of the
/// screens (the primary first) and the height of its title bar. A window that can be reached
/// stays where it was stored, partly off an edge included: it can be reached when at least
/// kGripWidth by kGripHeight pixels of its title bar (its top `titleHeight` pixels) lie on one
/// screen's available area and it is no larger than that screen. Any other window is shrunk
/// to the screen it overlaps most (the nearest when it overlaps none) where it is larger, and
/// moved onto it by the least distance. No screens: `bounds` as they are.
WindowBounds ReachablePlace(const WindowBounds& bounds, const std::vector<WindowBounds>& screens,
                            std::int32_t titleHeight);

} // namespace app
