#include "fixtures/gacwriter.h"
#include "fixtures/realisticgac.h"
#include "tests/app/mainformfixture.h"
#include "tests/cli/clirun.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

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

} // namespace
