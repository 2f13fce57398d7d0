#include "app/passview.h"
#include "tests/app/passwindowfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QScrollBar>

#include <set>

namespace {

/// A pass that flies north: over the Indian Ocean towards Asia.
constexpr gac::UtcTime kElevenHundred{2004, 75, 39'600'000};

class ViewMenuWindowTest : public PassWindowTest
{
protected:
    /// Presses the menu item's shortcut in the window, as a user does.
    void PressShortcut(const char* action) const
    {
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        const QKeyCombination keys = Action(action)->shortcut()[0];
        QTest::keyClick(m_form.get(), keys.key(), keys.keyboardModifiers());
    }

    /// Moves the pointer to `at` on the picture and gives what the readout then tells.
    QString ReadoutAt(QPoint at) const
    {
        QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton, {}, {});
        QApplication::sendEvent(View(), &move);
        return Text("PointerReadout");
    }

    /// Where pixel `pixel` of the file's line n is drawn, at one pixel of the screen for each of
    /// a line's.
    QPoint PlaceOf(std::int32_t n, int pixel) const
    {
        return {app::PassView::kMarginWidth + View()->Turn().Pixel(pixel) - 1, View()->YOfLine(n)};
    }

    /// Whether the break line is drawn across the picture at row y.
    bool BreakLineAt(int y) const
    {
        const QImage drawn = View()->grab().toImage();
        const int x = View()->PictureRect().center().x();
        for (const int row : {y - 1, y, y + 1}) {
            if (drawn.pixelColor(x, row) == QColor(230, 0, 0)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ViewMenuWindowTest, NorthUpTurnsASouthboundPassWithItsBandMarksAndReadout)
{
    fixtures::GacFileRecipe recipe;
    recipe.calibration = fixtures::RealisticCalibration();
    // Five lines missing before line 501: a gap, and the break line drawn where it begins.
    recipe.lines = fixtures::WithGap(fixtures::PassLines(kTenTwenty, 605), 500, 5);
    fixtures::WriteRealisticGacFile(m_home.File("south.GC"), recipe);
    // The gap offers a split at each pick: declined, the whole file is shown.
    ModalAnswerer answerer({"&No", "&No", "&No"});
    Start();
    auto* northUp = Action("NorthUp1");
    EXPECT_FALSE(northUp->isChecked());
    PickAndWait("south.GC");
    EXPECT_FALSE(View()->Turn().Turned());
    auto* startBar = Control<QScrollBar>("ScrollBar1");
    startBar->setFocus();
    QTest::keyClick(startBar, Qt::Key_End);
    const range::TrimRange& range = m_form->TrimRange();
    const std::int32_t start = range.StartLine();
    ASSERT_GT(start, 1);
    EXPECT_TRUE(BandEdgeAt(start));
    EXPECT_TRUE(BreakLineAt(View()->YOfLine(501)));

    // Turned: the last line at the top, the band's lines below it, still the same lines, and
    // the break line at the edge between lines 500 and 501, now below 501.
    PressShortcut("NorthUp1");
    EXPECT_TRUE(northUp->isChecked());
    EXPECT_TRUE(View()->Turn().Turned());
    EXPECT_EQ(View()->LineAt({0, 0}), 600);
    EXPECT_GT(View()->YOfLine(start), View()->YOfLine(range.EndLine() - 1));
    EXPECT_TRUE(BandEdgeAt(start));
    EXPECT_TRUE(BandEdgeAt(range.EndLine() - 1));
    EXPECT_EQ(range.StartLine(), start);
    ExpectRangeEnds("south.GC");
    EXPECT_GT(View()->YOfLine(500), View()->YOfLine(501));
    EXPECT_TRUE(BreakLineAt(View()->YOfLine(500)));

    // At one line a row and one pixel of the screen for each of a line's, the picture turned
    // back and forth is the same picture turned end to end, as far in and on the same lines,
    // and pointing at a place reads the same line and pixel there.
    northUp->trigger();
    ASSERT_FALSE(View()->Turn().Turned());
    ShowEveryPixel();
    View()->ZoomAt(View()->YOfLine(150), 40);
    const std::int32_t shown = View()->Zoom().ShownLines();
    ASSERT_EQ(shown, View()->height());
    const std::int32_t first = View()->Zoom().FirstLine();
    ASSERT_LT(first + shown, 500); // no break line or band edge on the screen
    const QImage straight = DrawnPicture();
    const QPoint before(app::PassView::kMarginWidth + 100, View()->height() / 3);
    const std::int32_t line = View()->LineAt(before);
    const int pixel = View()->PixelAt(before);
    const QString readout = ReadoutAt(before);
    ASSERT_FALSE(readout.isEmpty());
    ASSERT_EQ(PlaceOf(line, pixel), before);

    northUp->trigger();
    ASSERT_TRUE(View()->Turn().Turned());
    EXPECT_EQ(View()->Zoom().ShownLines(), shown);
    EXPECT_EQ(View()->LineAt({0, 0}), first + shown - 1);
    EXPECT_EQ(DrawnPicture(), straight.mirrored(true, true));
    const QPoint after = PlaceOf(line, pixel);
    EXPECT_EQ(after, QPoint(app::PassView::kMarginWidth + 409 - 100 - 1,
                            View()->height() - 1 - View()->height() / 3));
    EXPECT_EQ(View()->LineAt(after), line);
    EXPECT_EQ(View()->PixelAt(after), pixel);
    EXPECT_EQ(ReadoutAt(after), readout);
    EXPECT_EQ(ReadoutAt(before).section(QStringLiteral(" · "), 0, 1),
              QStringLiteral("Line %1 · pixel %2").arg(View()->LineAt(before)).arg(410 - 100 - 1));

    // Dragging down the turned picture runs from a later line to an earlier one: the earlier
    // is the start, as the bars set it (their rules keep the end a span away).
    const std::int32_t from = View()->LineAt({0, 10});
    const std::int32_t to = View()->LineAt({0, 40});
    ASSERT_EQ(to, from - 30);
    Mouse(QEvent::MouseButtonPress, 10, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 40, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 40, Qt::NoButton);
    EXPECT_EQ(range.StartLine(), to);
    EXPECT_TRUE(BandEdgeAt(to));

    // Kept as the eleventh line, and in force again at the next start and its picks.
    PickAndWait("south.GC");
    const std::string saved = testsupport::ReadWholeFile(m_home.File("tolvane.cfg"));
    EXPECT_TRUE(saved.ends_with("\r\n4\r\n0\r\n1\r\n")) << saved;
    Start();
    EXPECT_TRUE(Action("NorthUp1")->isChecked());
    PickAndWait("south.GC");
    EXPECT_TRUE(View()->Turn().Turned());
}

TEST_F(ViewMenuWindowTest, NorthUpLeavesANorthboundPassAsItIs)
{
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines(kElevenHundred, 600);
    fixtures::WriteRealisticGacFile(m_home.File("north.GC"), recipe);
    Start();
    PickAndWait("north.GC");
    const QImage straight = DrawnPicture();
    Action("NorthUp1")->trigger();
    EXPECT_FALSE(View()->Turn().Turned());
    EXPECT_EQ(View()->LineAt({0, 0}), 1);
    EXPECT_EQ(DrawnPicture(), straight);
}

TEST_F(ViewMenuWindowTest, CoastlinesAreMarkedAtEveryZoomFromTheKeyboardAndAreKept)
{
    // Over the south of South America, where the coast crosses lines 2280 to 2400.
    constexpr std::int32_t kLines = 2500;
    WritePass("pass.GC", kLines);
    Start();
    PickAndWait("pass.GC");
    EXPECT_EQ(Magenta(DrawnPicture()), 0);
    PressShortcut("Coastlines1");
    EXPECT_TRUE(Action("Coastlines1")->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Magenta(DrawnPicture()) > 0; }, kWaitMs));
    EXPECT_TRUE(Text("PictureLegend").contains(QStringLiteral("coastlines")));

    // Zoomed in past the picture's rows, the lines read one a row carry the marks too.
    View()->ZoomAt(View()->YOfLine(2340), 40);
    ASSERT_EQ(View()->Zoom().ShownLines(), View()->height());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Magenta(DrawnPicture()) > 0; }, kWaitMs));

    // Kept as the twelfth line, and in force again at the next start.
    PickAndWait("pass.GC");
    const std::string saved = testsupport::ReadWholeFile(m_home.File("tolvane.cfg"));
    EXPECT_TRUE(saved.ends_with("\r\n4\r\n0\r\n0\r\n1\r\n")) << saved;
    Start();
    EXPECT_TRUE(Action("Coastlines1")->isChecked());
    PickAndWait("pass.GC");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Magenta(DrawnPicture()) > 0; }, kWaitMs));
    Action("Coastlines1")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Magenta(DrawnPicture()) == 0; }, kWaitMs));
}

TEST_F(ViewMenuWindowTest, TheViewMenusItemsAreNamedTickedAndHaveShortcutsOfTheirOwn)
{
    Start();
    auto* view = Control<QMenu>("View1");
    const QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(menu, nullptr);
    QStringList spoken;
    for (int i = 0; i < menu->childCount(); ++i) {
        spoken << menu->child(i)->text(QAccessible::Name);
    }
    const struct
    {
        const char* name;
        const char* text;
        const char* keys;
    } items[] = {{"Grid1", "Grid", "Ctrl+G"},
                 {"NorthUp1", "North Up", "Ctrl+N"},
                 {"Coastlines1", "Coastlines", "Ctrl+L"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        const QAction* action = Action(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.keys)));
        EXPECT_TRUE(spoken.contains(QString::fromLatin1(item.text)))
            << spoken.join(QStringLiteral(", ")).toStdString();
    }
    // No two of the window's menu items answer the same keys.
    std::set<QString> taken;
    for (const QAction* action : m_form->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            EXPECT_TRUE(taken.insert(action->shortcut().toString()).second)
                << action->shortcut().toString().toStdString();
        }
    }
}

} // namespace
