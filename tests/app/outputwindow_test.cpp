/*
 * Follows what the window writes: which file OK copies, where copies and split parts land, and
 * what the title, the last-output label and the error box say about it. The tests write synthetic
 * passes into the home directory, start the window, act on its controls, then compare shown texts
 * and files on disk. A range's end is one past the last line written, so a 600-line pass taken
 * whole gives an output named 1-601. Answers to modal dialogs are arranged beforehand, because the
 * action that opens one does not return until it is closed.
 */
#include "fixtures/gacwriter.h"
#include "fixtures/realisticgac.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {

using testsupport::ExpectedCopy;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;
using Names = std::vector<std::string>;

// An upper bound only: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 10'000;

/// A pass of `lines` scan lines from 10:00:00, 0.5 s apart, then one of `second` lines from
/// 11:40:00 when that is above 0.
void WritePass(const std::string& path, std::int32_t lines, std::int32_t second = 0)
{
    fixtures::GacFileRecipe recipe;
    // The last number is milliseconds of the day, on day 75 of a leap year, 15 March: 36,000,000
    // is 10:00:00 and 42,000,000 is 11:40:00. A first pass of 600 lines ends at 10:04:59.5, which
    // leaves a gap of 95 minutes before the second.
    recipe.lines = fixtures::PassLines({2004, 75, 36'000'000}, lines);
    if (second > 0) {
        recipe.lines =
            fixtures::Joined(recipe.lines, fixtures::PassLines({2004, 75, 42'000'000}, second));
    }
    fixtures::WriteRealisticGacFile(path, recipe);
}

/// The names of the files in `dir`, sorted.
Names FilesIn(const std::string& dir)
{
    Names names;
    // Subfolders are listed as well, since the iterator yields every entry. Its order is
    // unspecified, so the names are sorted before they can be compared with a fixed list.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class OutputWindowTest : public MainFormTest
{
protected:
    // The button the tests call OK has the object name Crop; findChild matches object names, not
    // captions.
    QPushButton* Ok() const { return Control<QPushButton>("Crop"); }
    QAction* Command(const char* name) const { return m_form->findChild<QAction*>(name); }
    QString LastOutput() const { return Control<QLabel>("LastOutput")->text(); }

    /// Picks the file and waits for its picture, which gives the lines' times.
    void PickAndWait(const char* name)
    {
        ClickFile(QString::fromLatin1(name));
        // The wait runs the event loop, so work finishing in the background can reach the label. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !Control<QLabel>("PassSummary")->text().isEmpty(); }, kWaitMs));
    }

    /// File > Output Folder..., answering its dialog with `folder` (or cancelling it when
    /// `folder` is empty).
    void ChooseOutputFolder(const std::string& folder)
    {
        // Queued before the trigger below, which blocks in the dialog's own event loop; the timer
        // fires inside that loop, when the dialog is the active modal widget. The folder is
        // captured by value.
        QTimer::singleShot(0, [folder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (folder.empty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(QString::fromStdString(folder));
            dialog->selectFile(QString::fromStdString(folder));
            // accept is protected in QFileDialog but public in QDialog. Being virtual, it still
            // runs the file dialog's version when called through the base.
            static_cast<QDialog*>(dialog)->accept(); // as the Choose button does
        });
        Command("OutputFolder1")->trigger();
    }
};

TEST_F(OutputWindowTest, OkCopiesThePickedFileWhereverTheFileListGoesAfterwards)
{
    // The same name in the folder browsed to afterwards, holding other lines.
    std::filesystem::create_directory(m_home.File("other"));
    WritePass(m_home.File("pass.GC"), 600);
    // Were OK to look the bare name up in the current folder, it would copy these 900 lines, and
    // the output would be named 1-901 instead of 1-601.
    WritePass(m_home.File("other/pass.GC"), 900);
    const std::string picked = ReadWholeFile(m_home.File("pass.GC"));
    Start();
    ClickFile("pass.GC");
    OpenFolder("other");
    // Without this change of directory the checks below would pass trivially, so the test stops
    // here if browsing did not move.
    ASSERT_EQ(std::filesystem::current_path().string() + "/", m_home.File("other/"));

    ModalAnswerer answerer;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(answerer.Boxes().isEmpty());
    // Compared inside EXPECT_TRUE, so that a mismatch does not print both binary files.
    EXPECT_TRUE(ReadWholeFile(m_home.File("pass.gc-1-601-crop.gac")) ==
                ExpectedCopy(picked, 1, 601));
    EXPECT_EQ(FilesIn(m_home.File("other")), Names{"pass.GC"});
    EXPECT_EQ(m_form->PickedPath(), m_home.File("pass.GC"));
}

TEST_F(OutputWindowTest, OkAfterBrowsingToAFolderWithoutTheFileStillCopiesThePickedOne)
{
    std::filesystem::create_directory(m_home.File("empty"));
    WritePass(m_home.File("pass.GC"), 300);
    Start();
    ClickFile("pass.GC");
    OpenFolder("empty");
    ModalAnswerer answerer;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(answerer.Boxes().isEmpty());
    EXPECT_TRUE(std::filesystem::exists(m_home.File("pass.gc-1-301-crop.gac")));
    EXPECT_TRUE(FilesIn(m_home.File("empty")).empty());
}

TEST_F(OutputWindowTest, TitleNamesThePickedFile)
{
    WritePass(m_home.File("a.GC"), 300);
    WritePass(m_home.File("b.GC"), 300);
    Start();
    EXPECT_EQ(m_form->windowTitle(), "Tolvane");
    ClickFile("a.GC");
    EXPECT_EQ(m_form->windowTitle(), "a.GC - Tolvane");
    ClickFile("b.GC");
    EXPECT_EQ(m_form->windowTitle(), "b.GC - Tolvane");
}

TEST_F(OutputWindowTest, LastOutputNamesWhatOkAndTheSplitWroteWithTheirLinesAndTimes)
{
    WritePass(m_home.File("pass.GC"), 1200);
    WritePass(m_home.File("joined.GC"), 600, 500);
    Start();
    const auto* line = Control<QLabel>("LastOutput");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->accessibleDescription(), "LastOutput");
    EXPECT_TRUE(LastOutput().isEmpty());

    PickAndWait("pass.GC");
    QWidget* startBar = Control<QWidget>("ScrollBar1");
    startBar->setFocus();
    // One page is 120 lines, a minute at two lines a second. Two pages move the start from 1 to
    // 241 and, below, the end from 1201 to 961, which leaves 961 - 241 = 720 lines to write.
    QTest::keyClick(startBar, Qt::Key_PageDown);
    QTest::keyClick(startBar, Qt::Key_PageDown);
    QWidget* endBar = Control<QWidget>("ScrollBar2");
    endBar->setFocus();
    QTest::keyClick(endBar, Qt::Key_PageUp);
    QTest::keyClick(endBar, Qt::Key_PageUp);
    ASSERT_EQ(m_form->TrimRange().StartLine(), 241);
    ASSERT_EQ(m_form->TrimRange().EndLine(), 961);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(LastOutput(), "Written pass.gc-241-961-crop.gac: lines 241-960, 720 lines, "
                            "2004-03-15 10:02:00 to 10:07:59 UTC");

    // OK is not clicked for this file: picking a file of two passes raises the question, and Yes
    // makes the split at once. The answerer therefore has to exist before the pick.
    ModalAnswerer answerer({"&Yes"});
    PickAndWait("joined.GC");
    EXPECT_EQ(LastOutput(), "Written joined.gc-a.gac: lines 1-600, 600 lines, "
                            "2004-03-15 10:00:00 to 10:04:59 UTC; joined.gc-b.gac: lines "
                            "601-1100, 500 lines, 2004-03-15 11:40:00 to 11:44:09 UTC");
}

TEST_F(OutputWindowTest, AWriteThatFailsSaysWhyInTheLastOutputAndNamesTheFileInTheErrorBox)
{
    WritePass(m_home.File("pass.GC"), 300);
    // A folder standing under the output's name: it cannot be replaced, also for root.
    std::filesystem::create_directory(m_home.File("pass.gc-1-301-crop.gac"));
    Start();
    ClickFile("pass.GC");
    ModalAnswerer answerer;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ASSERT_EQ(answerer.Boxes().size(), 1);
    EXPECT_EQ(answerer.Boxes()[0].text, "File access denied.");
    EXPECT_EQ(answerer.Boxes()[0].detail,
              QString::fromStdString(m_home.File("pass.gc-1-301-crop.gac")));
    EXPECT_EQ(LastOutput(), "Nothing written: File access denied.");
    EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(OutputWindowTest, OutputFolderTakesOkAndTheSplitAndIsKeptInTheSettings)
{
    std::filesystem::create_directory(m_home.File("out"));
    WritePass(m_home.File("pass.GC"), 300);
    WritePass(m_home.File("joined.GC"), 300, 300);
    Start();
    // A known position, to be found again in the settings file below: 60 stands there before 40,
    // so the vertical coordinate comes first.
    m_form->move(40, 60);
    EXPECT_TRUE(Command("BesideInput1")->isChecked());
    EXPECT_FALSE(Command("OutputFolder1")->isChecked());
    EXPECT_FALSE(Command("OutputFolderPath")->isVisible());

    // Triggering a checkable action changes its mark before any slot runs, so a cancelled dialog
    // has to leave the mark on BesideInput1 again.
    ChooseOutputFolder("");
    EXPECT_TRUE(Command("BesideInput1")->isChecked());
    EXPECT_FALSE(Command("OutputFolder1")->isChecked());
    EXPECT_EQ(m_form->OutputDir(), m_home.Path());

    ChooseOutputFolder(m_home.File("out"));
    EXPECT_FALSE(Command("BesideInput1")->isChecked());
    EXPECT_TRUE(Command("OutputFolder1")->isChecked());
    EXPECT_TRUE(Command("OutputFolderPath")->isVisible());
    EXPECT_EQ(Command("OutputFolderPath")->text(), QString::fromStdString(m_home.File("out/")));
    EXPECT_EQ(m_form->OutputDir(), m_home.File("out/"));

    ClickFile("pass.GC");
    // Clicked without waiting for the picture: the copy does not depend on it.
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ModalAnswerer answerer({"&Yes"});
    ClickFile("joined.GC");
    EXPECT_EQ(FilesIn(m_home.File("out")),
              (Names{"joined.gc-a.gac", "joined.gc-b.gac", "pass.gc-1-301-crop.gac"}));
    EXPECT_EQ(FilesIn(m_home.Path()), (Names{"joined.GC", "out", "pass.GC", "tolvane.cfg"}));

    // Exit writes the settings. A chosen output folder adds two lines after the usual five, "0"
    // and the folder's path; after the return to BesideInput1 further down, the file is back to
    // exactly five lines.
    m_form->findChild<QAction*>("Exit1")->trigger();
    const std::string fiveLines = m_home.Path() + "\r\n60\r\n40\r\n910\r\n480\r\n";
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")),
              fiveLines + "0\r\n" + m_home.File("out/") + "\r\n");

    // Builds a second window that reads the file just written, which shows that the choice
    // outlives the first one.
    Start();
    EXPECT_TRUE(Command("OutputFolder1")->isChecked());
    EXPECT_EQ(m_form->OutputDir(), m_home.File("out/"));
    Command("BesideInput1")->trigger();
    EXPECT_TRUE(Command("BesideInput1")->isChecked());
    EXPECT_FALSE(Command("OutputFolder1")->isChecked());
    EXPECT_EQ(m_form->OutputDir(), m_home.Path());
    m_form->findChild<QAction*>("Exit1")->trigger();
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")), fiveLines);
}

TEST_F(OutputWindowTest, AnOutputFolderGoneByTheTimeOfWritingFailsAndNothingIsWrittenElsewhere)
{
    std::filesystem::create_directory(m_home.File("out"));
    WritePass(m_home.File("pass.GC"), 300);
    Start();
    ChooseOutputFolder(m_home.File("out"));
    ClickFile("pass.GC");
    // remove deletes a directory only when it is empty, which holds because nothing has been
    // written to it yet.
    std::filesystem::remove(m_home.File("out"));
    ModalAnswerer answerer;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    ASSERT_EQ(answerer.Boxes().size(), 1);
    EXPECT_EQ(answerer.Boxes()[0].text, "Invalid filename.");
    EXPECT_EQ(answerer.Boxes()[0].detail,
              QString::fromStdString(m_home.File("out/pass.gc-1-301-crop.gac")));
    EXPECT_EQ(LastOutput(), "Nothing written: Invalid filename.");
    // The output appears neither beside the input nor in a newly made "out": a missing folder is
    // an error, with no fallback.
    EXPECT_EQ(FilesIn(m_home.Path()), (Names{"pass.GC", "tolvane.cfg"}));
}

} // namespace
