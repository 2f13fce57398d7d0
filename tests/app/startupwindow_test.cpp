#include "app/about/helpbrowser.h"
#include "app/about/helpwindow.h"
#include "fixtures/gacwriter.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"

#include <QAction>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <filesystem>

namespace {

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

void WritePass(const std::string& path, std::int32_t lines)
{
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(), fixtures::Pass(1, lines), 512);
}

/// Places as an installed program's: the start-up directory is the test's own, and the
/// settings, the help file and the user's home lie in a second directory.
class InstalledStartTest : public MainFormTest
{
protected:
    InstalledStartTest()
    {
        std::filesystem::create_directories(m_user.File("home"));
        std::filesystem::create_directories(m_user.File("usr/share/tolvane"));
        std::filesystem::copy_file(TOLVANE_HELP_FILE,
                                   m_user.File("usr/share/tolvane/tolvanehelp.chm"));
        m_places = app::ChooseStartupPlaces({m_home.Path() + "start", m_user.File("usr/bin"),
                                             m_user.File("config"), m_user.File("home")});
        std::filesystem::create_directory(m_home.File("start"));
    }

    testsupport::TempDir m_user;
    app::StartupPlaces m_places;
};

TEST_F(InstalledStartTest, StartsInTheHomeAndSavesTheSettingsInTheConfigFolder)
{
    ASSERT_TRUE(m_places.installed);
    WritePass(m_user.File("home/pass.GC"), 400);
    TMainForm& form = Start(m_places);
    EXPECT_EQ(form.WorkDir(), m_user.File("home/"));
    EXPECT_EQ(Rows("File001"), QStringList{"pass.GC"});

    ClickFile("pass.GC");
    EXPECT_EQ(ReadWholeFile(m_user.File("config/tolvane/tolvane.cfg")),
              m_user.File("home/") + "\r\n115\r\n205\r\n610\r\n480\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_home.File("start/tolvane.cfg")));
}

TEST_F(InstalledStartTest, ReadsTheSettingsFromTheConfigFolder)
{
    std::filesystem::create_directories(m_user.File("config/tolvane"));
    std::filesystem::create_directory(m_user.File("stored"));
    WriteWholeFile(m_user.File("config/tolvane/tolvane.cfg"),
                   m_user.File("stored/") + "\r\n100\r\n50\r\n610\r\n500\r\n");
    TMainForm& form = Start(m_places);
    EXPECT_EQ(form.WorkDir(), m_user.File("stored/"));
    EXPECT_EQ(form.frameGeometry(), QRect(50, 100, 610, 500));
}

TEST_F(InstalledStartTest, ProgramHelpOpensTheInstalledHelpFile)
{
    Start(m_places);
    ModalAnswerer answerer;
    m_form->findChild<QAction*>("ProgramHelp")->trigger();
    const auto* help = m_form->findChild<THelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->HelpFile().lexically_normal().string(),
              std::filesystem::path(m_user.File("usr/share/tolvane/tolvanehelp.chm"))
                  .lexically_normal()
                  .string());
    EXPECT_FALSE(help->Browser().source().isEmpty());
    EXPECT_TRUE(answerer.Boxes().isEmpty());
}

TEST_F(InstalledStartTest, ASettingsFolderThatCannotBeMadeFailsThePickAfterTheDetails)
{
    WriteWholeFile(m_user.File("config"), "a file where the folder would go");
    WritePass(m_user.File("home/pass.GC"), 400);
    Start(m_places);
    ModalAnswerer answerer;
    ClickFile("pass.GC");
    EXPECT_EQ(answerer.Texts(), QStringList{"Invalid filename."});
    EXPECT_EQ(Rows("details").value(25), "No of records: 401");
}

TEST_F(MainFormTest, PickFileGoesToTheFilesFolderUnderAFilterThatListsIt)
{
    std::filesystem::create_directory(m_home.File("data"));
    const struct
    {
        const char* name;
        int filter;
    } cases[] = {{"pass.GC", 0}, {"pass.gac", 1}, {"pass.n19", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritePass(m_home.File(std::string("data/") + c.name), 500);
        TMainForm& form = Start();
        form.PickFile(m_home.File(std::string("data/") + c.name));
        EXPECT_EQ(form.SelectedFile(), c.name);
        EXPECT_EQ(form.WorkDir(), m_home.File("data/"));
        EXPECT_EQ(Control<QComboBox>("Ftype")->currentIndex(), c.filter);
        EXPECT_EQ(Control<QListWidget>("File001")->currentItem()->text(), c.name);
        EXPECT_EQ(Rows("details").value(25), "No of records: 501");
        EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
        EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")).substr(0, m_home.File("data/").size()),
                  m_home.File("data/"));
    }
}

TEST_F(MainFormTest, PickFileOfAFileNotListedShowsFileNotFound)
{
    std::filesystem::create_directory(m_home.File("data"));
    WritePass(m_home.File("data/.hidden.GC"), 500);
    for (const char* name : {"data/gone.GC", "data/.hidden.GC", "nowhere/pass.GC"}) {
        SCOPED_TRACE(name);
        TMainForm& form = Start();
        ModalAnswerer answerer;
        form.PickFile(m_home.File(name));
        EXPECT_EQ(answerer.Texts(), QStringList{"File not found."});
        EXPECT_EQ(form.SelectedFile(), "");
        EXPECT_FALSE(Control<QPushButton>("Crop")->isEnabled());
    }
}

/// Drags `data` onto the window's middle and drops it there; whether the window took it.
bool Drop(QWidget& window, QMimeData& data)
{
    const QPoint middle = window.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

TEST_F(MainFormTest, AFileDroppedOnTheWindowIsPicked)
{
    std::filesystem::create_directory(m_home.File("data"));
    WritePass(m_home.File("data/pass.GC"), 700);
    TMainForm& form = Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(m_home.File("data/pass.GC")))});
    ASSERT_TRUE(Drop(form, data));
    // The pick runs once the drop is over.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.SelectedFile() == "pass.GC"; }, 2000));
    EXPECT_EQ(form.WorkDir(), m_home.File("data/"));
    EXPECT_EQ(Rows("details").value(25), "No of records: 701");
}

TEST_F(MainFormTest, DropsOfAFolderOrOfSeveralFilesAreRefused)
{
    WritePass(m_home.File("a.GC"), 300);
    WritePass(m_home.File("b.GC"), 300);
    TMainForm& form = Start();
    const auto url = [this](const char* name) {
        return QUrl::fromLocalFile(QString::fromStdString(m_home.File(name)));
    };
    const QList<QList<QUrl>> refused = {
        {url("")}, {url("a.GC"), url("b.GC")}, {QUrl(QStringLiteral("https://example.org/a.GC"))}};
    for (const QList<QUrl>& urls : refused) {
        SCOPED_TRACE(urls.front().toString().toStdString());
        QMimeData data;
        data.setUrls(urls);
        EXPECT_FALSE(Drop(form, data));
    }
    QTest::qWait(10);
    EXPECT_EQ(form.SelectedFile(), "");
}

} // namespace
