/*
 * Checks that file and folder names survive the way from bytes on disk to text in a list and back,
 * whether or not the bytes are valid UTF-8. The tests browse, pick and copy under such names, show
 * a UTF-8 name, and find the help file in a start-up folder. Start takes its places from the
 * current directory, so files and directory are prepared before that call.
 */
#include "app/about/helpbrowser.h"
#include "app/about/helpwindow.h"
#include "fixtures/gacwriter.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

using testsupport::ExpectedCopy;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

// Names written under an 8-bit encoding: not valid UTF-8.
const std::string kFolder = "d\xE9j\xE0";
const std::string kFile = "caf\xE9.GC";

TEST_F(MainFormTest, FolderAndFileNamesThatAreNotUtf8AreBrowsedPickedAndCopied)
{
    std::filesystem::create_directory(m_home.File(kFolder));
    const std::string input = m_home.File(kFolder + "/" + kFile);
    fixtures::WriteGacFile(input, fixtures::RealisticHeader().Text(), fixtures::Pass(1, 399));
    Start();
    ModalAnswerer answerer;

    // fromLatin1 turns each byte into the character of the same number, E9 into U+00E9, which is
    // the text the lists show for names that are not UTF-8.
    OpenFolder(QString::fromLatin1("d\xE9j\xE0"));
    EXPECT_EQ(std::filesystem::current_path().string(), m_home.File(kFolder));
    EXPECT_EQ(Rows("File001"), QStringList{QString::fromLatin1("caf\xE9.GC")});

    ClickFile(QString::fromLatin1("caf\xE9.GC"));
    EXPECT_EQ(m_form->SelectedFile(), kFile);
    EXPECT_EQ(m_form->WorkDir(), m_home.File(kFolder + "/"));
    EXPECT_EQ(Rows("details").size(), 26);
    // The settings are on disk before any exit, and the folder stands in them as its original
    // bytes, not re-encoded as UTF-8.
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")),
              m_home.File(kFolder + "/") + "\r\n115\r\n205\r\n910\r\n480\r\n");

    QTest::mouseClick(Control<QPushButton>("Crop"), Qt::LeftButton);
    EXPECT_EQ(ReadWholeFile(m_home.File(kFolder + "/caf\xE9.gc-1-400-crop.gac")),
              ExpectedCopy(ReadWholeFile(input), 1, 400));
    EXPECT_TRUE(answerer.Boxes().isEmpty());
    // Listed again after the copy, the picked file is still the current one.
    ASSERT_NE(Control<QListWidget>("File001")->currentItem(), nullptr);
    EXPECT_EQ(Control<QListWidget>("File001")->currentItem()->text(),
              QString::fromLatin1("caf\xE9.GC"));
}

TEST_F(MainFormTest, NamesThatAreUtf8ShowAsTheyAre)
{
    // C3 A9 is the single character U+00E9 here; read byte by byte it would show as two. The
    // content is filler, as only the list is checked.
    WriteWholeFile(m_home.File("\xC3\xA9t\xC3\xA9.GC"), std::string(4608, 'x'));
    Start();
    EXPECT_EQ(Rows("File001"), QStringList{QStringLiteral("\u00e9t\u00e9.GC")});
}

TEST_F(MainFormTest, ProgramHelpIsFoundInAStartUpFolderWhoseNameIsNotUtf8)
{
    const std::string home = m_home.File("h\xE9lp");
    std::filesystem::create_directory(home);
    std::filesystem::copy_file(TOLVANE_HELP_FILE, home + "/tolvanehelp.chm");
    std::filesystem::current_path(home);
    Start();
    ModalAnswerer answerer;
    m_form->findChild<QAction*>("ProgramHelp")->trigger();
    const auto* help = m_form->findChild<THelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Browser().toPlainText().contains("Tolvane trims and splits"));
    EXPECT_TRUE(answerer.Boxes().isEmpty());
}

} // namespace
