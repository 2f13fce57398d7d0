/*
 * Runs crops and splits through the main form with clicks and keys, and judges them mainly by the
 * files left in the home folder. A file is picked first, which checks its continuity and may ask
 * about a split; Ok then copies the chosen range. Both the copy and the message boxes run inside
 * the click that starts them, so a ModalAnswerer has to exist before that click, and anything
 * meant to happen during a copy is queued on a zero timer beforehand.
 */
#include "fixtures/gacwriter.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

using testsupport::ExpectedCopy;
using testsupport::FilesIn;
using testsupport::ReadWholeFile;
using Names = std::vector<std::string>;

/// A joined file: record 0, then a pass numbered 1 to `first`, then one numbered 1 to `second`.
void WriteJoined(const std::string& path, std::int32_t first, std::int32_t second)
{
    // The numbers start again at 1 halfway, which makes the file two images. With 500 and 400 it
    // holds 1 + 500 + 400 = 901 records.
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(),
                           fixtures::Joined(fixtures::Pass(1, first), fixtures::Pass(1, second)));
}

class CopyWindowTest : public MainFormTest
{
protected:
    // Looked up at each call instead of being kept, so it belongs to the form of the moment.
    QPushButton* Ok() const { return Control<QPushButton>("Crop"); }
    QString Info() const { return m_form->findChild<QAction*>("info")->text(); }
};

TEST_F(CopyWindowTest, OkWritesTheChosenRangeAndNamesItWithTheRange)
{
    fixtures::WriteGacFile(m_home.File("pass.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 999));
    Start();
    ClickFile("pass.GC");
    EXPECT_EQ(m_form->SplitPoint(), 0);
    // One step to the right moves the start from record 1 to 2, which gives the 2-1000 in the
    // output's name. Pass(1, 999) makes 1000 records, as record 0 comes first.
    QTest::keyClick(Control<QWidget>("ScrollBar1"), Qt::Key_Right);

    // Has to be connected before the click, as the copy is over when mouseClick() returns.
    QSignalSpy progress(Control<QProgressBar>("Progress"), &QProgressBar::valueChanged);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    const std::string output = m_home.File("pass.gc-2-1000-crop.gac");
    EXPECT_EQ(ReadWholeFile(output), ExpectedCopy(ReadWholeFile(m_home.File("pass.GC")), 2, 1000));
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(Control<QProgressBar>("Progress")->value(), 0);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.constLast().at(0).toInt(), 0);
    // The last two changes are the full bar and its reset, so the end was shown before the bar
    // went back to 0.
    EXPECT_EQ(progress.at(progress.size() - 2).at(0).toInt(), 100);
}

TEST_F(CopyWindowTest, EnterPressesOkWhileItIsEnabled)
{
    fixtures::WriteGacFile(m_home.File("pass.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 499));
    Start();
    ClickFile("pass.GC");
    // The key goes to the file list and not to the button, so Ok must act as the window's default
    // button.
    QTest::keyClick(Control<QWidget>("File001"), Qt::Key_Return);
    EXPECT_TRUE(std::filesystem::exists(m_home.File("pass.gc-1-500-crop.gac")));
    EXPECT_FALSE(Ok()->isEnabled());
}

TEST_F(CopyWindowTest, AcceptedSplitWritesBothPassesAndReportsIt)
{
    WriteJoined(m_home.File("joined.GC"), 5000, 4000);
    Start();
    ModalAnswerer answerer({"&Yes"});
    ClickFile("joined.GC");

    ASSERT_EQ(answerer.Boxes().size(), 1);
    const ModalAnswerer::Seen& box = answerer.Boxes()[0];
    EXPECT_EQ(box.title, "Confirm");
    EXPECT_EQ(box.text, "The GAC file chosen contains two distinct images - Split?");
    EXPECT_EQ(box.defaultButton, "&Yes");
    EXPECT_TRUE(box.centred);

    const std::string whole = ReadWholeFile(m_home.File("joined.GC"));
    // Record 0 and 5000 more make 5001 records, and the second pass ends at 5001 + 4000 = 9001.
    // Both ranges include record 5001, the last one of the first pass.
    EXPECT_EQ(ReadWholeFile(m_home.File("joined.gc-a.gac")), ExpectedCopy(whole, 1, 5001));
    EXPECT_EQ(ReadWholeFile(m_home.File("joined.gc-b.gac")), ExpectedCopy(whole, 5001, 9001));
    EXPECT_EQ(Info(), "Split operation completed succesfully");
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(m_form->SplitPoint(), 5000);
    EXPECT_EQ(Control<QLabel>("start001")->text(), "5001");
    EXPECT_EQ(Control<QLabel>("end001")->text(), "9000");
    EXPECT_EQ(Control<QLabel>("end002")->text(), "75");
}

TEST_F(CopyWindowTest, DeclinedOrEscapedSplitWritesNothingAndKeepsOk)
{
    WriteJoined(m_home.File("joined.GC"), 500, 400);
    Start();
    // Picks the same file twice, so the question must come again after it has been turned down
    // once.
    for (const QString& answer : {QString("&No"), QString()}) {
        SCOPED_TRACE(answer.toStdString());
        ModalAnswerer answerer({answer});
        ClickFile("joined.GC");
        EXPECT_EQ(answerer.Boxes().size(), 1);
        EXPECT_EQ(m_form->SplitPoint(), 0);
        EXPECT_TRUE(Ok()->isEnabled());
        EXPECT_EQ(Info(), "");
        // The settings file is there because the pick itself saves it; no copy may have joined it.
        EXPECT_EQ(FilesIn(m_home), (Names{"joined.GC", "tolvane.cfg"}));
    }
    // With the split declined, the file is copied as one range of 901 records, across the place
    // where the numbers start again.
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(m_home.File("joined.gc-1-901-crop.gac")));
}

TEST_F(CopyWindowTest, APickWhoseSettingsSaveFailsForgetsTheLastSplit)
{
    WriteJoined(m_home.File("joined.GC"), 500, 400);
    fixtures::WriteGacFile(m_home.File("pass.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 499));
    Start();
    {
        // Kept in a block of its own so that this answerer is gone before the next one is made.
        ModalAnswerer answerer({"&Yes"});
        ClickFile("joined.GC");
    }
    ASSERT_EQ(m_form->SplitPoint(), 500);

    // A folder in the settings file's place: the next save fails, before the continuity check.
    std::filesystem::remove(m_home.File("tolvane.cfg"));
    std::filesystem::create_directory(m_home.File("tolvane.cfg"));
    ModalAnswerer answerer;
    ClickFile("pass.GC");
    // The one box is the error from saving the settings. The split point must be back at 0
    // although the pick got no further.
    EXPECT_EQ(answerer.Boxes().size(), 1);
    EXPECT_EQ(m_form->SplitPoint(), 0);

    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(m_home.File("pass.gc-1-500-crop.gac")));
    EXPECT_FALSE(std::filesystem::exists(m_home.File("pass.gc-crop.gac")));
}

TEST_F(CopyWindowTest, NoPickOrSecondCopyStartsWhileACopyRuns)
{
    fixtures::WriteGacFile(m_home.File("a.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 2999));
    fixtures::WriteGacFile(m_home.File("b.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 499));
    Start();
    ClickFile("a.GC");
    // Proves that the queued calls ran while the copy was going on; without it the test would also
    // pass if they had come too late to matter.
    bool ranDuringCopy = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        ranDuringCopy = m_form->IsCopying();
        Ok()->click();
        // Calls the handler directly, since click() does nothing on a disabled button.
        // File001Click() below likewise tests the form's own guard and not just the disabled list.
        m_form->CropClick();
        auto* files = Control<QListWidget>("File001");
        files->setCurrentRow(1);
        m_form->File001Click();
    });
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(ranDuringCopy);
    EXPECT_EQ(m_form->SelectedFile(), "a.GC");
    // Still the details of a.GC with its 3000 records; b.GC has 500.
    EXPECT_EQ(Rows("details").value(25), "No of records: 3000");
    EXPECT_EQ(FilesIn(m_home), (Names{"a.GC", "a.gc-1-3000-crop.gac", "b.GC", "tolvane.cfg"}));
    EXPECT_TRUE(Control<QWidget>("File001")->isEnabled());
}

TEST_F(CopyWindowTest, ClosingTheWindowDuringACopyStopsItWithoutAPartialFile)
{
    fixtures::WriteGacFile(m_home.File("a.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 2999));
    Start();
    ClickFile("a.GC");
    // Fires when the copy handles pending events, so the window closes with the output begun but
    // not finished.
    QTimer::singleShot(0, m_form.get(), [&] { m_form->close(); });
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(FilesIn(m_home), (Names{"a.GC", "tolvane.cfg"}));
}

TEST_F(CopyWindowTest, FailedCopyShowsItsErrorAndKeepsOk)
{
    fixtures::WriteGacFile(m_home.File("a.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 499));
    Start();
    ClickFile("a.GC");
    // Removed after the pick, so the form still offers the file and the copy itself is what fails.
    std::filesystem::remove(m_home.File("a.GC"));
    ModalAnswerer answerer;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(answerer.Texts(), QStringList{"File not found."});
    // Unlike after a finished copy, Ok stays enabled, so the user can try again.
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_EQ(FilesIn(m_home), Names{"tolvane.cfg"});
}

} // namespace
