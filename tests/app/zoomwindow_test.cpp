#include "app/passview.h"
#include "pass/swathtiles.h"
#include "tests/app/passwindowfixture.h"
#include "tests/support/qtprint.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

class ZoomWindowTest : public PassWindowTest
{
protected:
    /// Turns the wheel `notches` notches (away from the user: in) with the pointer at row y.
    void Wheel(int y, int notches) const
    {
        const QPointF at(View()->PictureRect().center().x(), y);
        QWheelEvent event(at, View()->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &event);
    }

    const app::PictureZoom& Zoom() const { return View()->Zoom(); }
};

TEST_F(ZoomWindowTest, ZoomingKeepsTheBandOnTheSameLines)
{
    WritePass("pass.GC", 1200);
    Start();
    PickAndWait("pass.GC");
    auto* startBar = Control<QScrollBar>("ScrollBar1");
    startBar->setFocus();
    QTest::keyClick(startBar, Qt::Key_End);
    const range::TrimRange& range = m_form->TrimRange();
    ASSERT_EQ(range.StartLine(), 961);
    ASSERT_EQ(Zoom().ShownLines(), 1200);

    // The wheel at the band's edge zooms about it: the row keeps the line it showed first,
    // and the edge stays on line 961.
    const int edge = View()->YOfLine(961);
    const std::int32_t pointed = View()->LineAt({0, edge});
    Wheel(edge, 3);
    EXPECT_LT(Zoom().ShownLines(), 1200);
    EXPECT_EQ(View()->LineAt({0, edge}), pointed);
    EXPECT_EQ(View()->YOfLine(pointed), edge);
    EXPECT_TRUE(BandEdgeAt(961));
    ExpectRangeEnds("pass.GC");

    // All the way in: one line a row, and the edge still on line 961.
    Wheel(edge, 40);
    EXPECT_EQ(Zoom().ShownLines(), View()->height());
    EXPECT_EQ(View()->LineAt({0, View()->YOfLine(961) + 5}), 966);
    EXPECT_TRUE(BandEdgeAt(961));

    // Keys: - out about the middle, + back in; the view keeps the keyboard from a click.
    View()->setFocus();
    const std::int32_t close = Zoom().ShownLines();
    QTest::keyClick(View(), Qt::Key_Minus);
    EXPECT_GT(Zoom().ShownLines(), close);
    QTest::keyClick(View(), Qt::Key_Plus);
    EXPECT_EQ(Zoom().ShownLines(), close);
    EXPECT_TRUE(BandEdgeAt(961));

    // Dragging on the zoomed picture sets the lines drawn where the drag starts and ends.
    const int top = View()->height() / 4;
    const std::int32_t first = View()->LineAt({0, top});
    Mouse(QEvent::MouseButtonPress, top, Qt::LeftButton);
    Mouse(QEvent::MouseMove, top + 1, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, top + 1, Qt::NoButton);
    EXPECT_EQ(range.StartLine(), first);
    EXPECT_TRUE(BandEdgeAt(first));

    // Panning leaves the band on its lines: scrolled away from them, no edge is drawn.
    QTest::keyClick(View(), Qt::Key_Home);
    EXPECT_EQ(Zoom().FirstLine(), 1);
    EXPECT_GE(View()->YOfLine(first), View()->height()); // below the lines shown
    auto* bar = View()->findChild<QScrollBar*>();
    EXPECT_EQ(bar->value(), 1);
    bar->setValue(first - 10);
    EXPECT_EQ(Zoom().FirstLine(), first - 10);
    EXPECT_EQ(View()->YOfLine(first), 10);
    EXPECT_TRUE(BandEdgeAt(first));
    QTest::keyClick(View(), Qt::Key_End);
    EXPECT_EQ(Zoom().FirstLine() + Zoom().ShownLines() - 1, 1200);
    EXPECT_EQ(bar->value(), Zoom().FirstLine());

    // Zoomed all the way out, the whole pass fits again and there is nothing to scroll.
    Wheel(View()->height() / 2, -40);
    EXPECT_EQ(Zoom().ShownLines(), 1200);
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(ZoomWindowTest, ZoomedPastThePicturesRowsEveryLineIsReadAndShown)
{
    // More lines than the picture has rows: each row combines two or three lines.
    constexpr std::int32_t kLines = 5000;
    WritePass("long.GC", kLines);
    Start();
    PickAndWait("long.GC");
    ShowEveryPixel();
    const std::string path = m_home.File("long.GC");
    const gac::FileFormat format = gac::DetectFileFormat(path);
    const pass::SwathTiles tiles(path, format, {4}, {pass::MakePassPicture(path)->stretch}, false);

    // Scrolled into the middle of the pass at one line a row.
    Wheel(0, 40);
    ASSERT_EQ(Zoom().ShownLines(), View()->height());
    View()->ScrollTo(2000);
    const std::int32_t first = Zoom().FirstLine();
    ASSERT_EQ(first, 2000);
    // Row y shows line first + y as the file holds it, pixel for pixel, once it is read.
    const auto lineShown = [&](int y) {
        const std::int32_t line = first + y;
        const pass::SwathTile tile = tiles.Draw((line - 1) / pass::kTileLines);
        const auto* want =
            tile.pixels.data() + static_cast<std::size_t>(line - tile.first) * gac::kPixelsPerLine;
        const QImage drawn = DrawnPicture();
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) != QColor(want[x], want[x], want[x])) {
                return false;
            }
        }
        return true;
    };
    for (const int y : {3, View()->height() / 2, View()->height() - 2}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lineShown(y); }, kWaitMs));
    }
}

} // namespace
