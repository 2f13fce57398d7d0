#include "app/core/picturezoom.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr std::int32_t kOrbit = 12'999;
constexpr std::int32_t kHeight = 371;

PictureZoom Fitted(std::int32_t lineCount = kOrbit, std::int32_t height = kHeight)
{
    PictureZoom zoom;
    zoom.Fit(lineCount, height);
    return zoom;
}

TEST(PictureZoom, RunsFromTheWholePassDownToOneLinePerRow)
{
    PictureZoom zoom = Fitted();
    EXPECT_EQ(zoom.FirstLine(), 1);
    EXPECT_EQ(zoom.ShownLines(), kOrbit);
    EXPECT_FALSE(zoom.CanZoomOut());
    EXPECT_EQ(zoom.Layout().RowOfLine(kOrbit), kHeight - 1);

    int steps = 0;
    while (zoom.CanZoomIn()) {
        const std::int32_t before = zoom.ShownLines();
        zoom.ZoomAt(kHeight / 2, 1);
        ASSERT_LT(zoom.ShownLines(), before);
        ++steps;
    }
    EXPECT_EQ(zoom.ShownLines(), kHeight); // one scan line per pixel row
    EXPECT_LT(steps, 20);                  // reachable with a few turns of the wheel
    const PassLayout layout = zoom.Layout();
    EXPECT_EQ(layout.RowOfLine(zoom.FirstLine() + 7), 7);

    zoom.ZoomAt(0, 1000);
    EXPECT_EQ(zoom.ShownLines(), kHeight);
    zoom.ZoomAt(0, -1000);
    EXPECT_EQ(zoom.ShownLines(), kOrbit);
    EXPECT_EQ(zoom.FirstLine(), 1);

    // A pass shorter than the picture is tall is shown whole, and zooms no further.
    PictureZoom small = Fitted(200, kHeight);
    EXPECT_FALSE(small.CanZoomIn());
    small.ZoomAt(100, 3);
    EXPECT_EQ(small.ShownLines(), 200);
}

TEST(PictureZoom, TheLineUnderThePointerStaysUnderIt)
{
    struct Case
    {
        const char* name;
        std::int32_t y;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"middle, in", kHeight / 2, {1, 1, 1, 3, 5}},
        {"in then out", 100, {6, -1, -2, 4, -3}},
        {"near the top", 3, {2, 2, 2, 2}},
        {"near the bottom", kHeight - 2, {2, 2, 2, 2}},
        {"all the way in", 250, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureZoom zoom = Fitted();
        for (const int steps : c.steps) {
            const std::int32_t pointed = zoom.Layout().LineAtRow(c.y);
            zoom.ZoomAt(c.y, steps);
            const PassLayout layout = zoom.Layout();
            // Unless an end of the pass holds the view, the row shows the line first.
            if (zoom.FirstLine() > 1 && zoom.FirstLine() < zoom.LastFirstLine()) {
                EXPECT_EQ(layout.LineAtRow(c.y), pointed) << steps;
            }
            EXPECT_EQ(layout.RowOfLine(pointed), c.y) << steps;
        }
    }
}

TEST(PictureZoom, TheViewStaysWithinThePass)
{
    PictureZoom zoom = Fitted();
    zoom.ZoomAt(0, 8);
    EXPECT_EQ(zoom.FirstLine(), 1); // zooming at the top keeps line 1 there
    const std::int32_t shown = zoom.ShownLines();
    zoom.ScrollTo(kOrbit);
    EXPECT_EQ(zoom.FirstLine(), kOrbit - shown + 1);
    EXPECT_EQ(zoom.FirstLine(), zoom.LastFirstLine());
    EXPECT_EQ(zoom.Layout().RowOfLine(kOrbit), kHeight - 1);
    zoom.ScrollTo(-50);
    EXPECT_EQ(zoom.FirstLine(), 1);

    // Zooming out at the bottom end pulls the view up, never past the last line.
    zoom.ScrollTo(kOrbit);
    zoom.ZoomAt(kHeight - 1, -2);
    EXPECT_EQ(zoom.FirstLine() + zoom.ShownLines() - 1, kOrbit);

    // A window made taller keeps the top line and still shows at most one line per row.
    zoom.ZoomAt(0, 1000);
    zoom.ScrollTo(5000);
    zoom.Resize(kHeight * 2);
    EXPECT_EQ(zoom.FirstLine(), 5000);
    EXPECT_EQ(zoom.ShownLines(), kHeight * 2);
    // Made lower again, it keeps one line a row; zoomed out, its lines per row; and the whole
    // pass fitted stays whole.
    zoom.Resize(kHeight - 15);
    EXPECT_EQ(zoom.FirstLine(), 5000);
    EXPECT_EQ(zoom.ShownLines(), kHeight - 15);
    zoom.ZoomAt(0, -3);
    const std::int32_t zoomedOut = zoom.ShownLines();
    zoom.Resize((kHeight - 15) * 2);
    EXPECT_EQ(zoom.ShownLines(), zoomedOut * 2);
    PictureZoom whole = Fitted(kOrbit, kHeight);
    whole.Resize(kHeight / 2);
    EXPECT_EQ(whole.ShownLines(), kOrbit);

    // No lines, or no height: nothing to zoom, and no division by nothing.
    PictureZoom empty = Fitted(0, kHeight);
    empty.ZoomAt(10, 3);
    EXPECT_EQ(empty.Layout().LineAtRow(10), 0);
    PictureZoom flat = Fitted(kOrbit, 0);
    flat.ZoomAt(0, 3);
    EXPECT_EQ(flat.FirstLine(), 1);
}

} // namespace
} // namespace app
