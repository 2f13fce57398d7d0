#include "app/passview.h"
#include "fixtures/gacwriter.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/podline.h"
#include "pass/channelpicture.h"
#include "tests/app/mainformfixture.h"
#include "tests/app/passwindowfixture.h"
#include "tests/cli/clirun.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

using testsupport::ReadWholeFile;
using Names = std::vector<std::string>;

/// The window and tolvane-cli given the same file: the window writes into its folder, the
/// command line into a folder of its own, and both must hold the same files, byte for byte.
class WindowParityTest : public MainFormTest
{
protected:
    void ExpectSameFiles(const Names& names) const
    {
        EXPECT_EQ(testsupport::FilesIn(m_cliOut), names);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::string fromWindow = ReadWholeFile(m_home.File(name));
            EXPECT_FALSE(fromWindow.empty());
            EXPECT_EQ(ReadWholeFile(m_cliOut.File(name)), fromWindow);
        }
    }

    testsupport::TempDir m_cliOut;
};

TEST_F(WindowParityTest, TrimWritesWhatOkWritesForTheSameRange)
{
    fixtures::WriteGacFile(m_home.File("Pass.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 999), 300);
    Start();
    ClickFile("Pass.GC");
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(Control<QWidget>("ScrollBar1"), Qt::Key_Right);
    }
    QTest::keyClick(Control<QWidget>("ScrollBar2"), Qt::Key_PageUp);
    const std::int32_t start = m_form->TrimRange().StartLine();
    const std::int32_t end = m_form->TrimRange().EndLine();
    ASSERT_GT(start, 1);
    ASSERT_LT(end, 1000);
    QTest::mouseClick(Control<QPushButton>("Crop"), Qt::LeftButton);

    const std::string lines = std::to_string(start) + ":" + std::to_string(end);
    const testsupport::ProgramRun run =
        clitest::RunCli({"trim", m_home.File("Pass.GC"), "--force", "--lines", lines,
                         "--output-dir", m_cliOut.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectSameFiles({"pass.gc-" + std::to_string(start) + "-" + std::to_string(end) + "-crop.gac"});
}

TEST_F(WindowParityTest, SplitWritesWhatYesWrites)
{
    // Laid out as the archive delivers it, two passes joined; the second starts an orbit later.
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::Joined(fixtures::PassLines({2004, 75, 37'200'000}, 2500, 3),
                                    fixtures::PassLines({2004, 75, 43'300'000}, 1800));
    fixtures::WriteRealisticGacFile(m_home.File("NSS.GHRR.NN.D04075.S1020.E1334.B1234567.WI"),
                                    recipe);
    Start();
    ModalAnswerer answerer({"&Yes"});
    ClickFile("NSS.GHRR.NN.D04075.S1020.E1334.B1234567.WI");
    ASSERT_EQ(answerer.Boxes().size(), 1);

    const testsupport::ProgramRun run =
        clitest::RunCli({"split", m_home.File("NSS.GHRR.NN.D04075.S1020.E1334.B1234567.WI"),
                         "--output-dir", m_cliOut.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectSameFiles({"nss.ghrr.nn.d04075.s1020.e1334.b1234567.wi-a.gac",
                     "nss.ghrr.nn.d04075.s1020.e1334.b1234567.wi-b.gac"});
}

TEST_F(WindowParityTest, DropBadLinesOnAPodFileWritesWhatTheCommandLineWrites)
{
    // Two joined NOAA-14 passes, blocked behind an archive header: lines 5 and 701 bad.
    fixtures::PodFileRecipe recipe;
    std::vector<fixtures::GacLine> first = fixtures::PassLines({1996, 144, 37'200'000}, 600);
    std::vector<fixtures::GacLine> second = fixtures::PassLines({1996, 144, 43'260'000}, 501);
    first[4].qualityIndicators = gac::podquality::kFatal;
    second[100].qualityIndicators = gac::podquality::kFatal;
    recipe.lines = fixtures::Joined(first, second);
    const std::string input = m_home.File("pod.GC");
    fixtures::WritePodGacFile(input, recipe);
    Start();
    m_form->findChild<QAction*>("WholeLines1")->trigger();
    m_form->findChild<QAction*>("DropBadLines")->trigger();
    {
        ModalAnswerer answerer({"&Yes"});
        ClickFile("pod.GC");
        ASSERT_EQ(answerer.Boxes().size(), 1);
    }
    {
        ModalAnswerer answerer({"&No"});
        ClickFile("pod.GC");
    }
    QTest::keyClick(Control<QWidget>("ScrollBar1"), Qt::Key_Right);
    QTest::mouseClick(Control<QPushButton>("Crop"), Qt::LeftButton);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"split", input}, {"trim", input, "--lines", "2:1102"}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(),
                   {"--whole-lines", "--drop-bad-lines", "--output-dir", m_cliOut.Path()});
        const testsupport::ProgramRun run = clitest::RunCli(all);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    const Names names{"pod.gc-2-1102-crop.gac", "pod.gc-a.gac", "pod.gc-b.gac"};
    ExpectSameFiles(names);
    // The bad lines left out, the blocks kept: 1098, 599 and 500 lines.
    const std::uint16_t lines[] = {1098, 599, 500};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const gac::FileFormat format = gac::DetectFileFormat(m_home.File(names[i]));
        EXPECT_EQ(format.podHeader.scanCount, lines[i]) << names[i];
        EXPECT_TRUE(format.pod.blocked);
    }
}

/// The window's picture zoomed in to one line a row, 409 pixels wide, against `quicklook` of the
/// same file in the same channel: the same pixels, row for row.
class QuicklookParityTest : public PassWindowTest
{
protected:
    testsupport::TempDir m_cliOut;
};

TEST_F(QuicklookParityTest, TheWindowShowsAQuicklooksPixelsAtTheSameSize)
{
    // More lines than the picture has rows, so that the lines shown are read one a row.
    constexpr std::int32_t kLines = 3000;
    fixtures::GacFileRecipe recipe;
    recipe.calibration = fixtures::RealisticCalibration();
    WritePass("pass.GC", kLines, recipe);
    Start();
    PickAndWait("pass.GC");
    ShowEveryPixel();
    View()->ZoomAt(0, 40);
    View()->ScrollTo(2200); // where the pass crosses a coast
    ASSERT_EQ(View()->Zoom().ShownLines(), View()->height());

    // The pass flies south: North Up turns it, in the window as in the quicklook.
    const struct
    {
        const char* name;
        std::vector<std::string> options;
        int channel;
        bool northUp;
        bool coastlines;
    } rows[] = {
        {"1", {"--channel", "1"}, 1, false, false},
        {"3", {"--channel", "3"}, 3, false, false},
        {"4", {"--channel", "4"}, 4, false, false},
        {"5", {"--channel", "5"}, 5, false, false},
        {"rgb", {"--channel", "rgb"}, pass::kCompositeChannel, false, false},
        {"4 north up", {"--north-up"}, 4, true, false},
        {"4 coastlines", {"--coastlines"}, 4, false, true},
        {"4 north up coastlines", {"--north-up", "--coastlines"}, 4, true, true},
        {"rgb north up coastlines",
         {"--channel", "rgb", "--north-up", "--coastlines"},
         pass::kCompositeChannel,
         true,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string png = m_cliOut.File(std::string("channel-") + row.name + ".png");
        std::vector<std::string> args{"quicklook", m_home.File("pass.GC"), "-o", png};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const testsupport::ProgramRun run = clitest::RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage quicklook =
            QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(quicklook.size(), QSize(static_cast<int>(gac::kPixelsPerLine), kLines));

        Choose(row.channel);
        Action("NorthUp1")->setChecked(row.northUp);
        Action("Coastlines1")->setChecked(row.coastlines);
        ASSERT_EQ(View()->Turn().Turned(), row.northUp);
        // The band's edge is on line 1 and the end: every row shown is picture alone. Shown
        // lines count down the screen as the quicklook's rows do, turned or not; the first is
        // read as drawn, for the legend's new swatch may take a row of the picture's height
        // (which keeps one line a row).
        const auto same = [&] {
            const QImage drawn = DrawnPicture();
            const std::int32_t first = View()->Zoom().FirstLine();
            return drawn == quicklook.copy(0, first - 1, drawn.width(), drawn.height());
        };
        EXPECT_TRUE(QTest::qWaitFor(same, kWaitMs));
        // The lines shown cross a coast: the test sees its marks.
        if (row.coastlines) {
            EXPECT_GT(Magenta(DrawnPicture()), 0);
        }
    }
}

} // namespace
