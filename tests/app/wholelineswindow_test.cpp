#include "fixtures/gacwriter.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/klmheader.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QLabel>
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
    EXPECT_EQ(items, (QStringList{"WholeLines1", "DropBadLines", "-", "OutputFolder1",
                                  "OutputFolderPath", "BesideInput1", "-", "Exit1"}));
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
              QStringList{"Whole scan lines are written for KLM and POD GAC files only."});
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(m_home.File("a.gc-1-500-crop.gac")));
}

/// A pass of 600 lines and one of 500, line 5 of the first flagged do not use and the
/// second's 101st (line 701) without earth location.
void WriteWithBadLines(const std::string& path)
{
    fixtures::GacFileRecipe recipe;
    std::vector<fixtures::GacLine> first = fixtures::PassLines({2004, 75, 36'000'000}, 600);
    std::vector<fixtures::GacLine> second = fixtures::PassLines({2004, 75, 42'000'000}, 500);
    first[4].qualityIndicators = 1U << 31U;
    second[100].qualityIndicators = 1U << 27U;
    recipe.lines = fixtures::Joined(first, second);
    fixtures::WriteRealisticGacFile(path, recipe);
}

class DropBadLinesWindowTest : public WholeLinesWindowTest
{
protected:
    QAction* Drop() const { return m_form->findChild<QAction*>("DropBadLines"); }
};

TEST_F(DropBadLinesWindowTest, CommandIsUncheckedAndGreyedUntilWholeLinesAreOn)
{
    Start();
    ASSERT_NE(Drop(), nullptr);
    EXPECT_EQ(Drop()->text(), "Drop Bad Lines");
    EXPECT_TRUE(Drop()->isCheckable());
    EXPECT_FALSE(Drop()->isChecked());
    EXPECT_FALSE(Drop()->isEnabled());
    Command()->trigger();
    EXPECT_TRUE(Drop()->isEnabled());
    Command()->trigger();
    EXPECT_FALSE(Drop()->isEnabled());
}

TEST_F(DropBadLinesWindowTest, OkAndTheSplitLeaveOutTheBadLinesOnlyWhileWholeLinesAreOn)
{
    WriteWithBadLines(m_home.File("joined.GC"));
    const std::string input = ReadWholeFile(m_home.File("joined.GC"));
    Start();
    Drop()->setChecked(true);
    {
        // Whole lines off: the ticked command is not in force, the halves are records.
        ModalAnswerer answerer({"&Yes"});
        ClickFile("joined.GC");
        EXPECT_TRUE(ReadWholeFile(m_home.File("joined.gc-a.gac")) == ExpectedCopy(input, 1, 601));
    }
    Command()->trigger();
    {
        ModalAnswerer answerer({"&Yes"});
        ClickFile("joined.GC");
        ASSERT_EQ(answerer.Boxes().size(), 1);
    }
    const std::string first = ReadWholeFile(m_home.File("joined.gc-a.gac"));
    const std::string second = ReadWholeFile(m_home.File("joined.gc-b.gac"));
    ASSERT_EQ(first.size(), gac::kArchiveHeaderSize + kLine * 600);
    ASSERT_EQ(second.size(), gac::kArchiveHeaderSize + kLine * 500);
    EXPECT_EQ(DataRecords(first), 599);
    EXPECT_EQ(DataRecords(second), 499);
    EXPECT_TRUE(first.substr(gac::kArchiveHeaderSize + kLine) ==
                Lines(input, 1, 5) + Lines(input, 6, 601));
    EXPECT_TRUE(second.substr(gac::kArchiveHeaderSize + kLine) ==
                Lines(input, 601, 701) + Lines(input, 702, 1101));
    const QString halves = Control<QLabel>("LastOutput")->text();
    EXPECT_TRUE(halves.startsWith("Written joined.gc-a.gac: lines 1-600, 599 lines, 1 judged bad "
                                  "left out, "))
        << halves.toStdString();
    EXPECT_TRUE(halves.contains("; joined.gc-b.gac: lines 601-1100, 499 lines, 1 judged bad "
                                "left out, "))
        << halves.toStdString();

    // OK on the range 2 to 600 after a refused split.
    {
        ModalAnswerer answerer({"&No"});
        ClickFile("joined.GC");
    }
    QTest::keyClick(Control<QWidget>("ScrollBar1"), Qt::Key_Right);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    const std::string crop = ReadWholeFile(m_home.File("joined.gc-2-1101-crop.gac"));
    ASSERT_EQ(crop.size(), gac::kArchiveHeaderSize + kLine * 1098);
    EXPECT_EQ(DataRecords(crop), 1097);
    EXPECT_TRUE(Control<QLabel>("LastOutput")
                    ->text()
                    .startsWith("Written joined.gc-2-1101-crop.gac: lines 2-1100, 1097 lines, 2 "
                                "judged bad left out, "))
        << Control<QLabel>("LastOutput")->text().toStdString();
}

TEST_F(DropBadLinesWindowTest, SettingsKeepTheCommandAsAnEighthLine)
{
    WriteRealistic(m_home.File("pass.GC"), 300);
    Start();
    m_form->move(40, 60);
    ClickFile("pass.GC");
    const std::string fiveLines = m_home.Path() + "\r\n60\r\n40\r\n910\r\n480\r\n";
    Command()->trigger();
    Drop()->trigger();
    m_form->findChild<QAction*>("Exit1")->trigger();
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")), fiveLines + "1\r\n\r\n1\r\n");

    Start();
    EXPECT_TRUE(Drop()->isChecked());
    EXPECT_TRUE(Drop()->isEnabled());
    m_form.reset();
    WriteWholeFile(m_home.File("tolvane.cfg"), fiveLines + "1\r\n");
    Start();
    EXPECT_FALSE(Drop()->isChecked());
}

} // namespace
