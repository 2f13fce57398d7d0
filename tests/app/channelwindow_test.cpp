/*
 * Drives the channel box, the pointer readout and the grid action of the main form with GAC files
 * written for each test. The channel and the grid setting must outlast both a new pick and a new
 * start; a pick is what writes them to tolvane.cfg, so the tests pick a file before they read the
 * settings or call Start() again. The picture is drawn while events are handled, which is why
 * checks on its pixels wait instead of looking once.
 */
#include "app/core/pointerreadout.h"
#include "app/core/textlines.h"
#include "app/passview.h"
#include "pass/channelpicture.h"
#include "pass/pixelprobe.h"
#include "tests/app/passwindowfixture.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>

namespace {

class ChannelWindowTest : public PassWindowTest
{
protected:
    // The entries in the box's own order, so that one comparison covers their texts, number and
    // order.
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < Box()->count(); ++i) {
            items << Box()->itemText(i);
        }
        return items;
    }
};

TEST_F(ChannelWindowTest, TheBoxOffersTheChannelsTheFileHoldsAndTheChoiceIsKept)
{
    fixtures::GacFileRecipe day;
    day.lines = fixtures::PassLines(kTenTwenty, 300);
    for (fixtures::GacLine& line : day.lines) {
        // Set in each line, so that the whole pass has the same channel in this place; night.GC
        // goes without it and is offered as 3B.
        line.bitField |= 1U; // channel 3A
    }
    fixtures::WriteRealisticGacFile(m_home.File("day.GC"), day);
    WritePass("night.GC", 300);
    Start();
    EXPECT_EQ(Box()->accessibleDescription(), "PictureChannel");
    // Spoken as its choice, named by its label (Alt+C reaches it).
    const auto labels = QAccessible::queryAccessibleInterface(Box())->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Channel");

    PickAndWait("night.GC");
    EXPECT_EQ(Items(), (QStringList{"1", "2", "3B", "4", "5", "RGB (1,2,4)"}));
    EXPECT_EQ(Box()->currentText(), "4");
    PickAndWait("day.GC");
    EXPECT_EQ(Items(), (QStringList{"1", "2", "3A", "4", "5", "RGB (1,2,4)"}));

    // The composite is drawn in colour once made, and named in the legend.
    Choose(pass::kCompositeChannel);
    // Looks at every seventh pixel of every seventh row, which is enough for a picture coloured
    // all over and keeps the repeated polling cheap. A grey pixel has equal red, green and blue,
    // so one unequal pixel proves colour.
    const auto coloured = [this] {
        const QImage drawn = DrawnPicture();
        for (int y = 0; y < drawn.height(); y += 7) {
            for (int x = 0; x < drawn.width(); x += 7) {
                const QColor colour = drawn.pixelColor(x, y);
                if (colour.red() != colour.green() || colour.green() != colour.blue()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(coloured, kWaitMs));
    EXPECT_TRUE(Text("PictureLegend")
                    .startsWith(QStringLiteral(
                        "Channel RGB (1,2,4): channels 1, 2 and 4 as red, green and blue")));

    // A new pick keeps the channel; the settings keep it for the next start.
    PickAndWait("night.GC");
    EXPECT_EQ(Box()->currentText(), "RGB (1,2,4)");
    EXPECT_TRUE(QTest::qWaitFor(coloured, kWaitMs));
    // The choice is the number 3, whichever text the file gives it: 3B for night.GC, 3A for
    // day.GC.
    Choose(3);
    EXPECT_EQ(Box()->currentText(), "3B");
    PickAndWait("day.GC"); // a pick saves the settings
    EXPECT_EQ(Box()->currentText(), "3A");
    const std::string saved = testsupport::ReadWholeFile(m_home.File("tolvane.cfg"));
    app::TextLines lines(saved);
    // Skips eight lines, so the next one read is the ninth, which holds the channel's number and
    // not its text.
    for (int line = 1; line < 9; ++line) {
        lines.Next();
    }
    EXPECT_EQ(lines.Next(), "3");
    Start();
    EXPECT_EQ(Box()->currentData().toInt(), 3);
}

TEST_F(ChannelWindowTest, TheReadoutTellsTheChannelShownOrEachOfTheComposites)
{
    fixtures::GacFileRecipe recipe;
    recipe.calibration = fixtures::RealisticCalibration();
    WritePass("pass.GC", 300, recipe);
    Start();
    PickAndWait("pass.GC");
    const std::string path = m_home.File("pass.GC");
    // Reads the same file apart from the window, so the expected text comes from the record itself
    // and not from what the form has kept.
    pass::PixelProbe probe(path, gac::DetectFileFormat(path));
    const QPoint at(View()->PictureRect().center());
    // Goes from a single channel to the composite and back, so that text left over from the
    // three-channel readout would show.
    for (const int channel : {5, pass::kCompositeChannel, 1}) {
        SCOPED_TRACE(channel);
        Choose(channel);
        // Sent straight to the view, so the real pointer need not move. It is sent anew after each
        // choice, so the readout is made for the channel just chosen.
        QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton, {}, {});
        QApplication::sendEvent(View(), &move);
        EXPECT_EQ(
            Text("PointerReadout").toStdString(),
            app::PointerReadoutText(*probe.Line(View()->LineAt(at)), View()->PixelAt(at), channel));
    }
    // The loop ended on channel 1, so one channel is named; the composite below names three.
    EXPECT_EQ(Text("PointerReadout").count(QStringLiteral(" · channel ")), 1);
    Choose(pass::kCompositeChannel);
    QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton, {}, {});
    QApplication::sendEvent(View(), &move);
    EXPECT_EQ(Text("PointerReadout").count(QStringLiteral(" · channel ")), 3);
}

TEST_F(ChannelWindowTest, ViewGridDrawsTheGridFromTheKeyboardAndIsKept)
{
    WritePass("pass.GC", 600);
    Start();
    PickAndWait("pass.GC");
    // Looks at every pixel, unlike the colour check above, because a thin grid line could fall
    // between sampled ones.
    const auto yellow = [this] {
        const QImage drawn = DrawnPicture();
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y) == QColor(255, 255, 0)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(yellow());
    m_form->activateWindow();
    // Ctrl+G is a shortcut and reaches the action only while the form is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_G, Qt::ControlModifier);
    auto* grid = m_form->findChild<QAction*>(QStringLiteral("Grid1"));
    EXPECT_TRUE(grid->isChecked());
    // Switching the grid on must leave the picked file loaded.
    EXPECT_TRUE(m_form->TrimRange().RecordCount() > 0);
    EXPECT_TRUE(QTest::qWaitFor(yellow, kWaitMs));

    // Kept as the tenth line, and in force again at the next start.
    PickAndWait("pass.GC");
    const std::string saved = testsupport::ReadWholeFile(m_home.File("tolvane.cfg"));
    // The last two lines are the channel, still 4, and the grid as 1, each ended by a carriage
    // return and a line feed.
    EXPECT_TRUE(saved.ends_with("\r\n4\r\n1\r\n")) << saved;
    Start();
    EXPECT_TRUE(m_form->findChild<QAction*>(QStringLiteral("Grid1"))->isChecked());
    PickAndWait("pass.GC");
    EXPECT_TRUE(QTest::qWaitFor(yellow, kWaitMs));
    m_form->findChild<QAction*>(QStringLiteral("Grid1"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !yellow(); }, kWaitMs));
}

} // namespace
