#include "fixtures/gacwriter.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/klmheader.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <span>

namespace {

using testsupport::ExpectedCopy;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

constexpr std::size_t kLine = 4608;

/// A pass of `lines` scan lines laid out as the archive delivers it (scan line n at byte
/// 512 + 4608 n), followed by a second pass of `second` lines when that is above 0.
void WriteRealistic(const std::string& path, std::int32_t lines, std::int32_t second = 0)
{
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2004, 75, 36'000'000}, lines);
    if (second > 0) {
        recipe.lines =
            fixtures::Joined(recipe.lines, fixtures::PassLines({2004, 75, 42'000'000}, second));
    }
    fixtures::WriteRealisticGacFile(path, recipe);
}

/// The count of data records that the output's header record gives.
std::uint16_t DataRecords(const std::string& output)
{
    if (output.size() < gac::kArchiveHeaderSize + kLine) {
        ADD_FAILURE() << "no header record";
        return 0;
    }
    const auto bytes = std::as_bytes(std::span(output.data(), output.size()));
    return gac::ReadKlmHeader(bytes.subspan(gac::kArchiveHeaderSize)).dataRecords;
}

/// Scan lines first to end - 1 of `input` (bytes), each whole.
std::string Lines(const std::string& input, std::int32_t first, std::int32_t end)
{
    return input.substr(gac::kArchiveHeaderSize + static_cast<std::size_t>(first) * kLine,
                        static_cast<std::size_t>(end - first) * kLine);
}

class WholeLinesWindowTest : public MainFormTest
{
protected:
    QAction* Command() const { return m_form->findChild<QAction*>("WholeLines1"); }
    QPushButton* Ok() const { return Control<QPushButton>("Crop"); }
};

TEST_F(WholeLinesWindowTest, FileMenuCarriesTheCommandUncheckedAboveExit)
{
    Start();
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->text(), "Whole scan lines for GAC readers");
    EXPECT_TRUE(Command()->isCheckable());
    EXPECT_FALSE(Command()->isChecked());
    EXPECT_FALSE(m_form->WholeLines());
    QStringList items;
    for (const QAction* item : Control<QMenu>("File1")->actions()) {
        items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    }
    EXPECT_EQ(items, (QStringList{"WholeLines1", "-", "OutputFolder1", "OutputFolderPath",
                                  "BesideInput1", "-", "Exit1"}));
}

TEST_F(WholeLinesWindowTest, SettingsKeepTheCommandAsASixthLineOnlyWhenItIsTicked)
{
    WriteRealistic(m_home.File("pass.GC"), 300);
    Start();
    m_form->move(40, 60);
    ClickFile("pass.GC");
    const std::string fiveLines = m_home.Path() + "\r\n60\r\n40\r\n910\r\n480\r\n";
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")), fiveLines);

    Command()->trigger();
    Command()->trigger();
    Command()->trigger();
    m_form->findChild<QAction*>("Exit1")->trigger();
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")), fiveLines + "1\r\n");

    Start();
    EXPECT_TRUE(Command()->isChecked());
    m_form.reset();
    WriteWholeFile(m_home.File("tolvane.cfg"), fiveLines);
    Start();
    EXPECT_FALSE(Command()->isChecked());
}

TEST_F(WholeLinesWindowTest, OkWritesRecordZeroAndRecordsUnlessTheCommandIsTicked)
{
    WriteRealistic(m_home.File("pass.GC"), 600);
    const std::string input = ReadWholeFile(m_home.File("pass.GC"));
    Start();
    ClickFile("pass.GC");
    QTest::keyClick(Control<QWidget>("ScrollBar1"), Qt::Key_Right);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    const std::string output = m_home.File("pass.gc-2-601-crop.gac");
    EXPECT_TRUE(ReadWholeFile(output) == ExpectedCopy(input, 2, 601));

    Command()->trigger();
    ClickFile("pass.GC");
    QTest::keyClick(Control<QWidget>("ScrollBar1"), Qt::Key_Right);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    const std::string whole = ReadWholeFile(output);
    ASSERT_EQ(whole.size(), gac::kArchiveHeaderSize + kLine * 600);
    EXPECT_TRUE(whole.substr(gac::kArchiveHeaderSize + kLine) == Lines(input, 2, 601));
    EXPECT_EQ(DataRecords(whole), 599);
    EXPECT_FALSE(Ok()->isEnabled());
}

TEST_F(WholeLinesWindowTest, TickedSplitWritesEachPassAsWholeLines)
{
    WriteRealistic(m_home.File("joined.GC"), 600, 500);
    const std::string input = ReadWholeFile(m_home.File("joined.GC"));
    Start();
    Command()->trigger();
    ModalAnswerer answerer({"&Yes"});
    ClickFile("joined.GC");
    ASSERT_EQ(answerer.Boxes().size(), 1);
    const std::string first = ReadWholeFile(m_home.File("joined.gc-a.gac"));
    const std::string second = ReadWholeFile(m_home.File("joined.gc-b.gac"));
    ASSERT_EQ(first.size(), gac::kArchiveHeaderSize + kLine * 601);
    ASSERT_EQ(second.size(), gac::kArchiveHeaderSize + kLine * 501);
    EXPECT_EQ(DataRecords(first), 600);
    EXPECT_EQ(DataRecords(second), 500);
    EXPECT_TRUE(first.substr(gac::kArchiveHeaderSize + kLine) == Lines(input, 1, 601));
    EXPECT_TRUE(second.substr(gac::kArchiveHeaderSize + kLine) == Lines(input, 601, 1101));
}

TEST_F(WholeLinesWindowTest, TickedOkOnAFileWithoutALevel1bHeaderRecordShowsWhyAndKeepsOk)
{
    fixtures::WriteGacFile(m_home.File("a.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 499));
    Start();
    Command()->trigger();
    ClickFile("a.GC");
    ModalAnswerer answerer;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(answerer.Texts(),
              QStringList{"Whole scan lines are written for NOAA-15 and later GAC files only."});
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(m_home.File("a.gc-1-500-crop.gac")));
}

} // namespace
