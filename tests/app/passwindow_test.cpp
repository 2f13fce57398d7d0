/*
 * Exercises the picture of a picked pass: its summary, times and places, the marks and legend, the
 * pointer readout, the band that shows the trim range, and dragging to set that range. The tests
 * write a synthetic pass, start the window and wait until the summary is filled, since the picture
 * arrives after the click. Expected values come from the known line spacing of half a second or
 * are read from the file again. Lines count from 1, and the range's end is one past the last line
 * written, so 1200 lines give the range 1 to 1201.
 */
#include "app/core/pointerreadout.h"
#include "app/passmarks.h"
#include "app/passview.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "pass/linescan.h"
#include "pass/passpicture.h"
#include "pass/picturereading.h"
#include "pass/pixelprobe.h"
#include "tests/app/passwindowfixture.h"
#include "tests/support/qtprint.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

namespace {

TEST_F(PassWindowTest, PickingAPassShowsItsSummaryTimesAndPlaces)
{
    WritePass("pass.GC", 1200);
    Start();
    PickAndWait("pass.GC");
    EXPECT_EQ(Text("PassSummary"),
              "KLM GAC · NOAA-16 · 1200 lines · 10:20:00–10:29:59 UTC · 1 pass");
    EXPECT_EQ(Text("StartUtc"), "2004-03-15 10:20:00 UTC");
    EXPECT_EQ(Text("EndUtc"), "2004-03-15 10:29:59 UTC");
    ExpectRangeEnds("pass.GC");
    EXPECT_EQ(Text("PassNote"), "");
    EXPECT_TRUE(View()->isVisible());
    EXPECT_TRUE(BandEdgeAt(1));

    for (const char* name :
         {"PassView", "PassSummary", "StartUtc", "EndUtc", "StartPlace", "EndPlace", "PassNote"}) {
        SCOPED_TRACE(name);
        const auto* widget = Control<QWidget>(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->accessibleDescription(), name);
        // Labels are spoken as their texts read; the picture, which has none, by its name.
        const auto* label = qobject_cast<const QLabel*>(widget);
        // queryAccessibleInterface takes a non-const QObject, hence the cast; the widget is only
        // read.
        const QString spoken = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget))
                                   ->text(QAccessible::Name);
        EXPECT_EQ(spoken, label != nullptr ? label->text() : QStringLiteral("Pass picture"));
    }
}

TEST_F(PassWindowTest, LinesJudgedSuspectOrBadAreMarkedCountedAndNamed)
{
    // The shift is done on an unsigned 1, as bit 31 would be the sign bit of an int. This bit
    // makes a line bad, bit 28 below makes it suspect.
    constexpr std::uint32_t kDoNotUse = 1U << 31U;
    constexpr std::uint32_t kInsufficientCalibration = 1U << 28U;
    constexpr std::int32_t kSuspectLine = 100;
    constexpr std::int32_t kBadLine = 601;
    std::vector<fixtures::GacLine> lines = fixtures::PassLines(kTenTwenty, 1200);
    // Line n is element n - 1, because lines count from 1.
    lines[kSuspectLine - 1].qualityIndicators = kInsufficientCalibration;
    lines[kBadLine - 1].qualityIndicators = kDoNotUse;
    fixtures::WriteRealisticGacFile(m_home.File("flagged.GC"), {.lines = lines});
    WritePass("clean.GC", 1200);
    Start();

    // A file without marks has a legend of the channel and the band alone.
    PickAndWait("clean.GC");
    const auto spokenLegend = [this] {
        return QAccessible::queryAccessibleInterface(Control<QLabel>("PictureLegend"))
            ->text(QAccessible::Name);
    };
    EXPECT_EQ(spokenLegend(), "Channel 4: thermal infrared, 10.8 µm, cold scenes white. Band: the "
                              "lines OK writes.");

    PickAndWait("flagged.GC");
    EXPECT_TRUE(Text("PassSummary").endsWith(QStringLiteral(" · 1 pass · 1 suspect · 1 bad")))
        << Text("PassSummary").toStdString();
    auto* legend = Control<QLabel>("PictureLegend");
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->accessibleDescription(), "PictureLegend");
    EXPECT_TRUE(spokenLegend().endsWith(QStringLiteral(" Marks: suspect lines, bad lines")))
        << spokenLegend().toStdString();
    EXPECT_TRUE(legend->text().contains(app::MarkColour(pass::Verdict::Bad).name()));

    // The margin's left column holds the verdicts' marks, in the legend's colours; a single
    // line among many that share a row still shows.
    const QImage drawn = View()->grab().toImage();
    // Column x = 1 lies in the margin, left of the picture, so the colour read there is a mark or
    // the bare background, not a pixel of the pass.
    const auto markAt = [&](std::int32_t n) { return drawn.pixelColor(1, View()->YOfLine(n)); };
    // The row's first line comes before 601, so the bad line shares its row with others and does
    // not lead it. Without that, the checks on the mark and on the pointed text would prove
    // little.
    ASSERT_LT(View()->LineAt({0, View()->YOfLine(kBadLine)}), kBadLine); // rows combine lines
    EXPECT_EQ(markAt(kBadLine), app::MarkColour(pass::Verdict::Bad));
    EXPECT_EQ(markAt(kSuspectLine), app::MarkColour(pass::Verdict::Suspect));
    EXPECT_EQ(markAt(900), View()->palette().color(QPalette::Window));

    // Pointing anywhere on its mark tells the bad line, not the first line of the row.
    for (const int below : {0, 2}) {
        Mouse(QEvent::MouseMove, View()->YOfLine(kBadLine) + below, Qt::NoButton);
        EXPECT_TRUE(View()->PointedText().startsWith(QStringLiteral("Line %1 ").arg(kBadLine)));
        EXPECT_TRUE(View()->PointedText().endsWith(QStringLiteral(" · bad")))
            << View()->PointedText().toStdString();
    }
}

TEST_F(PassWindowTest, PointingAtThePictureReadsOutThePixelBelowThePointer)
{
    fixtures::GacFileRecipe recipe;
    // Calibration lets the readout give a temperature, which is why the expected text ends in K.
    recipe.calibration = fixtures::RealisticCalibration();
    WritePass("pass.GC", 1200, recipe);
    Start();
    PickAndWait("pass.GC");
    auto* readout = Control<QLabel>("PointerReadout");
    EXPECT_EQ(readout->accessibleDescription(), "PointerReadout");
    EXPECT_TRUE(readout->text().isEmpty());

    // Three quarters across falls in the right half of the 409 pixels, so a readout that confused
    // margin, screen and pixel positions would not match by chance. The two asserts below hold the
    // point to pixels 206 to 409.
    const QPoint at(View()->width() * 3 / 4, View()->height() / 2);
    const std::int32_t line = View()->LineAt(at);
    const int pixel = View()->PixelAt(at);
    ASSERT_GT(pixel, 205);
    ASSERT_LE(pixel, 409);
    // Built by hand because the fixture's Mouse always points at the middle of the width.
    // sendEvent delivers it at once, so the readout can be checked without waiting.
    QMouseEvent move(QEvent::MouseMove, at, View()->mapToGlobal(at), Qt::NoButton, {}, {});
    QApplication::sendEvent(View(), &move);

    const std::string path = m_home.File("pass.GC");
    // Reads the line from the file independently of the window, so the expected text does not rest
    // on what the view holds.
    pass::PixelProbe probe(path, gac::DetectFileFormat(path));
    const QString expected = QString::fromStdString(
        app::PointerReadoutText(*probe.Line(line), pixel, pass::kPictureChannel));
    EXPECT_TRUE(expected.startsWith(QStringLiteral("Line %1 · pixel %2 · ").arg(line).arg(pixel)));
    EXPECT_TRUE(expected.endsWith(QStringLiteral(" K"))) << expected.toStdString();
    EXPECT_EQ(readout->text(), expected);
    EXPECT_EQ(m_form->statusBar()->currentMessage(), expected);

    // Leaving the picture gives the status bar back to the last output.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(View(), &leave);
    EXPECT_TRUE(readout->text().isEmpty());
    // Nothing has been written in this test, so the last output, and with it the status bar, is
    // empty.
    EXPECT_TRUE(m_form->statusBar()->currentMessage().isEmpty());

    // The margin is no pixel.
    EXPECT_EQ(View()->PixelAt({1, at.y()}), 0);
}

TEST_F(PassWindowTest, TheBandAndTheEndsFollowEveryBar)
{
    WritePass("pass.GC", 1200);
    Start();
    PickAndWait("pass.GC");

    auto* startBar = Control<QScrollBar>("ScrollBar1");
    startBar->setFocus();
    QTest::keyClick(startBar, Qt::Key_End);
    EXPECT_EQ(m_form->TrimRange().StartLine(), 961);
    EXPECT_EQ(Text("StartUtc"), "2004-03-15 10:28:00 UTC");
    ExpectRangeEnds("pass.GC");
    EXPECT_TRUE(BandEdgeAt(961));
    EXPECT_FALSE(BandEdgeAt(1));

    auto* endMinute = Control<QScrollBar>("ScrollBar4");
    endMinute->setFocus();
    QTest::keyClick(endMinute, Qt::Key_Home); // the end stays 240 lines past the start
    EXPECT_EQ(m_form->TrimRange().EndLine(), 1201);
    QTest::keyClick(startBar, Qt::Key_Home);
    QTest::keyClick(endMinute, Qt::Key_Home);
    EXPECT_EQ(m_form->TrimRange().EndLine(), 241);
    ExpectRangeEnds("pass.GC");
    EXPECT_TRUE(BandEdgeAt(240));
    EXPECT_FALSE(BandEdgeAt(1200));
}

TEST_F(PassWindowTest, DraggingOnThePictureSetsStartAndEndAsTheBarsWould)
{
    WritePass("pass.GC", 1200);
    Start();
    PickAndWait("pass.GC");
    const int top = View()->height() / 4;
    const int bottom = View()->height() * 3 / 4;
    const std::int32_t first = View()->LineAt({0, top});
    const std::int32_t last = View()->LineAt({0, bottom});
    // A shorter span would be stretched to 240 lines, and the end would then not be the line
    // dragged from.
    ASSERT_GT(last - first, 240);

    // Dragged upwards, from the later line to the earlier: the start must still become the upper
    // line, whichever end was pressed first.
    Mouse(QEvent::MouseButtonPress, bottom, Qt::LeftButton);
    Mouse(QEvent::MouseMove, top, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, top, Qt::NoButton);
    // The checks after the later drags read through this same reference, so it has to follow the
    // window's current range and not be a snapshot.
    const range::TrimRange& range = m_form->TrimRange();
    EXPECT_EQ(range.StartLine(), first);
    EXPECT_EQ(range.EndLine(), last + 1);
    EXPECT_EQ(Control<QScrollBar>("ScrollBar1")->value(), first);
    EXPECT_EQ(Control<QScrollBar>("ScrollBar2")->value(), last + 1);
    EXPECT_EQ(Text("start001"), QString::number(first));
    EXPECT_EQ(Text("end001"), QString::number(last + 1));
    ExpectRangeEnds("pass.GC");
    EXPECT_TRUE(BandEdgeAt(first));

    // A short drag leaves the end two minutes past the start, as the end bar does.
    Mouse(QEvent::MouseButtonPress, top, Qt::LeftButton);
    // One screen row covers far fewer than 240 lines, so the shortest allowed range applies.
    Mouse(QEvent::MouseMove, top + 1, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, top + 1, Qt::NoButton);
    EXPECT_EQ(range.EndLine() - range.StartLine(), 240);

    // A click alone moves nothing; pointing tells the line.
    const std::int32_t startBefore = range.StartLine();
    Mouse(QEvent::MouseButtonPress, bottom, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, bottom, Qt::NoButton);
    Mouse(QEvent::MouseMove, bottom, Qt::NoButton);
    EXPECT_EQ(range.StartLine(), startBefore);
    EXPECT_TRUE(
        View()->PointedText().startsWith(QStringLiteral("Line %1 · 2004-03-15 10:2").arg(last)))
        << View()->PointedText().toStdString();
}

TEST_F(PassWindowTest, AFileThatCannotBeDrawnSaysWhyAndIsPickedAsBefore)
{
    const struct
    {
        const char* name;
        fixtures::GacFileRecipe recipe;
        std::string_view note;
    } rows[] = {
        {"eight.GC", {.wordSize = "08", .lines = {}}, gac::nopicture::kEightOrSixteenBit},
        {"old.GC", {.satellite = "NJ", .lines = {}}, gac::nopicture::kNotPodRecords},
    };
    for (const auto& row : rows) {
        WritePass(row.name, 400, row.recipe);
    }
    Start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The wait ends here too, because the summary is filled even when no picture can be made.
        PickAndWait(row.name);
        EXPECT_EQ(Text("PassNote").toStdString(), row.note);
        EXPECT_TRUE(Control<QLabel>("PassNote")->isVisible());
        EXPECT_FALSE(View()->isVisible());
        EXPECT_EQ(Text("StartUtc"), "");
        // Trimming needs no picture: the range still spans all 400 lines, with its end at 401, and
        // OK stays enabled.
        EXPECT_EQ(m_form->TrimRange().EndLine(), 401);
        EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
    }
}

TEST_F(PassWindowTest, ANewPickReplacesThePictureBeingMade)
{
    WritePass("long.GC", 6000);
    WritePass("short.GC", 300);
    Start();
    // Picked without waiting, so that the work on its 6000 lines can still be under way when the
    // short file is picked.
    ClickFile("long.GC");
    PickAndWait("short.GC");
    const QString shortSummary = "KLM GAC · NOAA-16 · 300 lines · 10:20:00–10:22:29 UTC · 1 pass";
    EXPECT_EQ(Text("PassSummary"), shortSummary);
    // qWait keeps the event loop running, so a late result of the long file would be delivered now
    // and change the texts checked below.
    QTest::qWait(300); // whatever the long file's work had left to say is not shown
    EXPECT_EQ(Text("PassSummary"), shortSummary);
    EXPECT_EQ(Text("EndUtc"), "2004-03-15 10:22:29 UTC");
    ExpectRangeEnds("short.GC");
}

TEST_F(PassWindowTest, APodFileIsPicturedFromItsOwnRecords)
{
    fixtures::PodFileRecipe pod;
    // 37,200,000 ms is 10:20:00. The last of 300 lines lies 149.5 s later and shows as 10:22:29.
    pod.lines = fixtures::PassLines({1996, 144, 37'200'000}, 300);
    fixtures::WritePodGacFile(m_home.File("old.GC"), pod);
    Start();
    PickAndWait("old.GC");
    EXPECT_EQ(Text("PassSummary"),
              "pre-KLM GAC · NOAA-14 · 300 lines · 10:20:00–10:22:29 UTC · 1 pass");
    EXPECT_TRUE(View()->isVisible());
    // Line n is record n of the file's own 3220-byte records, not of 4608-byte ones.
    EXPECT_EQ(m_form->TrimRange().EndLine(), 301);
    ExpectRangeEnds("old.GC");
}

} // namespace
