/*
 * Checks that ReachablePlace leaves a window alone while enough of its title bar is on a screen,
 * and otherwise moves it onto one, shrinking it if it is larger than that screen.
 */
#include "app/core/windowplace.h"

#include <gtest/gtest.h>

namespace app {

// GoogleTest finds this by argument-dependent lookup to print bounds in failures, so it has to
// stay in the namespace of WindowBounds, outside the unnamed one.
void PrintTo(const WindowBounds& b, std::ostream* out)
{
    *out << "top " << b.top << " left " << b.left << " " << b.width << "x" << b.height;
}

namespace {

TEST(ReachablePlace, KeepsAReachableWindowAndBringsAnyOtherOntoAScreen)
{
    // Two screens side by side: 1920 x 1040 available beside a 1280 x 1024 one on its right.
    const std::vector<WindowBounds> screens = {{0, 0, 1920, 1040}, {0, 1920, 1280, 1024}};
    // Values are top, left, width, height. A left of -890 leaves 910 - 890 = 20 pixels in view,
    // under the 24 passed in, so it becomes 0. A left of 5000 becomes 1920 + 1280 - 910 = 2290,
    // flush with the right edge.
    const struct
    {
        const char* name;
        WindowBounds stored;
        WindowBounds shown;
    } rows[] = {
        {"on the primary", {115, 205, 910, 480}, {115, 205, 910, 480}},
        {"on the second", {100, 2000, 910, 480}, {100, 2000, 910, 480}},
        {"partly off the left and top, title bar still there",
         {-4, -300, 910, 480},
         {-4, -300, 910, 480}},
        {"across both screens", {100, 1500, 910, 480}, {100, 1500, 910, 480}},
        {"partly off the bottom", {900, 100, 910, 480}, {900, 100, 910, 480}},
        {"title bar above the screen", {-30, 100, 910, 480}, {0, 100, 910, 480}},
        {"only a sliver of the title bar on the screen", {100, -890, 910, 480}, {100, 0, 910, 480}},
        {"wholly off every screen, right", {100, 5000, 910, 480}, {100, 2290, 910, 480}},
        {"wholly off every screen, far away", {-32767, -32767, 910, 480}, {0, 0, 910, 480}},
        {"larger than the primary", {0, 0, 3000, 2000}, {0, 0, 1920, 1040}},
        {"larger than the second, on it", {10, 1930, 1500, 1500}, {0, 1920, 1280, 1024}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReachablePlace(row.stored, screens, 24), row.shown);
    }
    // Without screens there is nowhere to move the window, so its place comes back unchanged.
    EXPECT_EQ(ReachablePlace({-32767, -32767, 910, 480}, {}, 24),
              (WindowBounds{-32767, -32767, 910, 480}));
}

} // namespace
} // namespace app
