#include "app/about/helpbrowser.h"
#include "app/about/helpwindow.h"
#include "app/about/progdetails.h"
#include "fixtures/gacwriter.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

namespace {

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

void WritePass(const std::string& path, std::int32_t lines)
{
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(), fixtures::Pass(1, lines), 512);
}

TEST_F(MainFormTest, StartsInItsStartUpDirectoryWithTheFirstFilterEntry)
{
    WritePass(m_home.File("a.GC"), 300);
    WritePass(m_home.File("b.gac"), 300);
    TMainForm& form = Start();
    EXPECT_EQ(form.windowTitle(), "Tolvane");
    EXPECT_EQ(form.HomeDir(), m_home.Path());
    EXPECT_EQ(form.WorkDir(), m_home.Path());
    EXPECT_EQ(form.SelectedFile(), "");
    EXPECT_EQ(form.frameGeometry(), QRect(205, 115, 910, 480));

    const auto* filter = Control<QComboBox>("Ftype");
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(filter->itemText(0),
              "GAC Files (*.CF;*.DU;*.EB;*.GC;*.HO;*.MI;*.MO;*.DF;*.SO;*.SV;*.WE;*.WI)");
    EXPECT_EQ(Rows("File001"), QStringList{"a.GC"});
    EXPECT_FALSE(Control<QPushButton>("Crop")->isEnabled());
    EXPECT_TRUE(Rows("details").isEmpty());
    EXPECT_FALSE(std::filesystem::exists(m_home.File("tolvane.cfg")));
}

TEST_F(MainFormTest, LaysOutTheControlsAtTheirPlaces)
{
    Start();
    const struct
    {
        const char* name;
        QRect geometry;
    } rows[] = {
        {"Panel1", {4, 3, 593, 209}},    {"File001", {279, 8, 306, 193}},
        {"Dir001", {8, 32, 265, 142}},   {"Drive001", {8, 8, 265, 20}},
        {"Ftype", {8, 180, 265, 22}},    {"Panel2", {4, 216, 273, 209}},
        {"details", {8, 8, 257, 193}},   {"Panel3", {288, 216, 313, 217}},
        {"GroupBox1", {8, 8, 297, 201}}, {"Label1", {8, 34, 57, 17}},
        {"Label2", {8, 58, 57, 17}},     {"Label3", {8, 100, 97, 17}},
        {"Label4", {8, 124, 89, 17}},    {"Crop", {254, 168, 35, 25}},
        {"Progress", {8, 174, 233, 16}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* widget = Control<QWidget>(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(widget->accessibleDescription(), row.name);
    }
    EXPECT_EQ(Control<QWidget>("File001")->toolTip(), "Click on a file to select it");
    EXPECT_EQ(Control<QGroupBox>("GroupBox1")->title(), "Trim Range");
    EXPECT_TRUE(Control<QGroupBox>("GroupBox1")->font().bold());
    EXPECT_EQ(m_form->font().pixelSize(), 11);
    EXPECT_EQ(Control<QProgressBar>("Progress")->maximum(), 100);
}

TEST_F(MainFormTest, MenuCarriesItsCaptionsSpacesIncluded)
{
    Start();
    QStringList captions;
    for (const QAction* action : m_form->menuBar()->actions()) {
        captions << action->text();
    }
    // Alt+F, Alt+V and Alt+H open the menus; the words shown are the same.
    EXPECT_EQ(captions,
              (QStringList{"&File          ", " &View          ", " &Help          ", ""}));
    const auto* info = m_form->findChild<QAction*>("info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->menu(), nullptr);
    EXPECT_EQ(m_form->findChild<QAction*>("Exit1")->text(), "E&xit");
    EXPECT_EQ(m_form->findChild<QAction*>("About2")->text(), "About");
    EXPECT_EQ(m_form->findChild<QAction*>("ProgramHelp")->text(), "Program Help");
}

TEST_F(MainFormTest, TabMovesThroughTheControlsInTheirOrder)
{
    WritePass(m_home.File("pass.GC"), 400);
    Start();
    ClickFile("pass.GC");
    m_form->activateWindow();
    Control<QWidget>("File001")->setFocus();
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"File001", "Dir001", "Drive001", "Ftype", "details", "ScrollBar1",
                                  "ScrollBar2", "ScrollBar3", "ScrollBar4", "Crop"}));
}

TEST_F(MainFormTest, ExtraWidthGoesToThePictureAndThePanelsStayWhereTheyAre)
{
    Start();
    for (const int width : {1200, 500}) {
        SCOPED_TRACE(width);
        m_form->resize(width, 600);
        EXPECT_EQ(m_form->width(), std::max(width, m_form->minimumWidth()));
        EXPECT_EQ(m_form->height(), 600);
        EXPECT_EQ(Control<QWidget>("Panel3")->geometry(), QRect(288, 216, 313, 217));
        const QRect picture = Control<QWidget>("Panel4")->geometry();
        EXPECT_EQ(picture.left(), 606);
        EXPECT_EQ(picture.right(), m_form->centralWidget()->width() - 1);
    }
}

TEST_F(MainFormTest, CannotBeMadeSoLowThatAControlIsCutOff)
{
    Start();
    m_form->resize(m_form->width(), 100);
    QCoreApplication::processEvents();
    const QWidget* client = m_form->centralWidget();
    for (const char* name : {"Panel1", "Panel2", "Panel3"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(Control<QWidget>(name)->geometry().bottom(), client->height() - 1);
        EXPECT_TRUE(client->visibleRegion().contains(Control<QWidget>(name)->geometry()));
    }
}

TEST_F(MainFormTest, DetailsOfEachNewFileStartAtTheirTopLine)
{
    WritePass(m_home.File("a.GC"), 400);
    WritePass(m_home.File("b.GC"), 500);
    Start();
    ClickFile("a.GC");
    auto* details = Control<QListWidget>("details");
    QCoreApplication::processEvents();
    details->verticalScrollBar()->setValue(details->verticalScrollBar()->maximum());
    details->horizontalScrollBar()->setValue(details->horizontalScrollBar()->maximum());
    ASSERT_GT(details->verticalScrollBar()->value(), 0);

    ClickFile("b.GC");
    QCoreApplication::processEvents();
    EXPECT_EQ(details->verticalScrollBar()->value(), 0);
    EXPECT_EQ(details->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(details->indexAt(QPoint(2, 2)).row(), 0);
}

TEST_F(MainFormTest, KeysReachHelpAndTheMenuBar)
{
    Start();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QMenuBar* bar = m_form->menuBar();
    const QAction* file = bar->actions().value(0);

    ASSERT_NE(file->menu(), nullptr);
    // Help first: a menu opened by its access key must stay open once Alt is let go.
    const struct
    {
        int index;
        Qt::Key key;
    } accessKeys[] = {{2, Qt::Key_H}, {1, Qt::Key_V}, {0, Qt::Key_F}};
    for (const auto& [index, key] : accessKeys) {
        const QAction* menu = bar->actions().value(index);
        SCOPED_TRACE(menu->text().toStdString());
        Control<QWidget>("File001")->setFocus();
        QTest::keyClick(Control<QWidget>("File001"), key, Qt::AltModifier);
        EXPECT_EQ(bar->activeAction(), menu);
        EXPECT_TRUE(menu->menu()->isVisible());
        menu->menu()->close();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }
    for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(key);
        Control<QWidget>("File001")->setFocus();
        QTest::keyClick(Control<QWidget>("File001"), key);
        EXPECT_EQ(bar->activeAction(), file);
        EXPECT_TRUE(file->menu()->isVisible());
        file->menu()->close();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }
    // Alt held while another key is pressed is that key's modifier, not a way to the menus.
    Control<QWidget>("File001")->setFocus();
    QTest::keyPress(Control<QWidget>("File001"), Qt::Key_Alt);
    QTest::keyClick(Control<QWidget>("File001"), Qt::Key_Down, Qt::AltModifier);
    QTest::keyRelease(Control<QWidget>("File001"), Qt::Key_Alt);
    EXPECT_FALSE(file->menu()->isVisible());

    ModalAnswerer answerer;
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(Control<QWidget>("File001"), Qt::Key_F1);
    const auto* help = m_form->findChild<THelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(answerer.Boxes().isEmpty());
}

TEST_F(MainFormTest, PickingAFileByClickListsItsDetailsAndSavesTheSettings)
{
    WritePass(m_home.File("pass.GC"), 2000);
    TMainForm& form = Start();
    ClickFile("pass.GC");
    EXPECT_EQ(form.SelectedFile(), "pass.GC");
    EXPECT_EQ(form.WorkDir(), m_home.Path());
    const QStringList details = Rows("details");
    ASSERT_EQ(details.size(), 26);
    EXPECT_EQ(details[0], "NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC");
    EXPECT_EQ(details[25], "No of records: 2001");
    EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")),
              m_home.Path() + "\r\n115\r\n205\r\n910\r\n480\r\n");
}

/// Notes what the menu bar's status item says each time the bar is painted.
class StatusAtPaint : public QObject
{
public:
    explicit StatusAtPaint(const QAction& info) : m_info(info) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            m_seen << m_info.text();
        }
        return false;
    }

    const QStringList& Seen() const { return m_seen; }

private:
    const QAction& m_info;
    QStringList m_seen;
};

TEST_F(MainFormTest, AnalysingIsPaintedBeforeTheCheckAndTheClearedTextAfterThePick)
{
    WritePass(m_home.File("pass.GC"), 2000);
    Start();
    QCoreApplication::processEvents();
    StatusAtPaint watcher(*m_form->findChild<QAction*>("info"));
    m_form->menuBar()->installEventFilter(&watcher);

    // The pick handles no events until it is over and clears the text before that: a paint
    // that saw the text was made while the pick ran, before the check.
    ClickFile("pass.GC");
    EXPECT_EQ(watcher.Seen(), QStringList{" .... Analysing ...."});
    EXPECT_EQ(Rows("details").size(), 26);

    // The cleared text is painted at the next turn of the event loop, not during the pick.
    QTest::qWait(50);
    EXPECT_EQ(watcher.Seen(), (QStringList{" .... Analysing ....", ""}));
}

TEST_F(MainFormTest, MovingThroughTheFilesWithArrowKeysPicksEachOne)
{
    WritePass(m_home.File("a.GC"), 400);
    WritePass(m_home.File("b.GC"), 500);
    Start();
    auto* files = Control<QListWidget>("File001");
    files->setFocus();
    ClickFile("a.GC");
    EXPECT_EQ(Rows("details").value(25), "No of records: 401");
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(m_form->SelectedFile(), "b.GC");
    EXPECT_EQ(Rows("details").value(25), "No of records: 501");
    QTest::keyClick(files, Qt::Key_Up);
    EXPECT_EQ(m_form->SelectedFile(), "a.GC");
}

TEST_F(MainFormTest, FileGoneSinceListingShowsFileNotFoundAndKeepsOkAsItWas)
{
    WritePass(m_home.File("gone.GC"), 400);
    Start();
    std::filesystem::remove(m_home.File("gone.GC"));
    ModalAnswerer answerer;
    ClickFile("gone.GC");
    ASSERT_EQ(answerer.Boxes().size(), 1);
    EXPECT_EQ(answerer.Boxes()[0].text, "File not found.");
    EXPECT_EQ(answerer.Boxes()[0].title, "app_tests");
    EXPECT_EQ(m_form->SelectedFile(), "gone.GC");
    EXPECT_FALSE(Control<QPushButton>("Crop")->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(m_home.File("tolvane.cfg")));
}

TEST_F(MainFormTest, BrowsingElsewhereAfterAPickKeepsTheSelectedFileAndWorkDir)
{
    std::filesystem::create_directory(m_home.File("other"));
    WritePass(m_home.File("pass.GC"), 400);
    Start();
    ClickFile("pass.GC");
    OpenFolder("other");
    EXPECT_EQ(std::filesystem::current_path().string() + "/", m_home.File("other/"));
    EXPECT_EQ(m_form->SelectedFile(), "pass.GC");
    EXPECT_EQ(m_form->WorkDir(), m_home.Path());
    EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
    EXPECT_TRUE(Rows("File001").isEmpty());
}

TEST_F(MainFormTest, EnterOpensTheHighlightedFolderWhileOkIsDisabled)
{
    std::filesystem::create_directory(m_home.File("other"));
    Start();
    auto* folders = Control<QListWidget>("Dir001");
    folders->setFocus();
    folders->setCurrentItem(folders->findItems("other", Qt::MatchExactly).value(0));
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(std::filesystem::current_path().string() + "/", m_home.File("other/"));
    EXPECT_EQ(Control<QListWidget>("Dir001")->currentItem()->text(), "other");
}

TEST_F(MainFormTest, FilterBoxChangesTheMask)
{
    WritePass(m_home.File("x.GC"), 10);
    WritePass(m_home.File("y.gac"), 10);
    WriteWholeFile(m_home.File("notes"), "n");
    Start();
    auto* filter = Control<QComboBox>("Ftype");
    filter->setCurrentIndex(1);
    emit filter->activated(1);
    EXPECT_EQ(Rows("File001"), QStringList{"y.gac"});
    filter->setCurrentIndex(2);
    emit filter->activated(2);
    EXPECT_EQ(Rows("File001"), (QStringList{"notes", "x.GC", "y.gac"}));
}

TEST_F(MainFormTest, ExitSavesTheSettingsAndTheCloseBoxDoesNot)
{
    Start();
    m_form->close();
    EXPECT_FALSE(std::filesystem::exists(m_home.File("tolvane.cfg")));

    Start();
    m_form->move(40, 60);
    m_form->findChild<QAction*>("Exit1")->trigger();
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")),
              m_home.Path() + "\r\n60\r\n40\r\n910\r\n480\r\n");
}

TEST_F(MainFormTest, SettingsPlaceTheWindowAndPointTheFileListAtTheStoredFolder)
{
    std::filesystem::create_directory(m_home.File("data"));
    WritePass(m_home.File("data/pass.GC"), 10);
    const struct
    {
        const char* name;
        std::string content;
        QRect bounds;
        std::string workDir;
        QStringList errors;
    } rows[] = {
        {"stored place",
         m_home.File("data/") + "\r\n20\r\n30\r\n1000\r\n500\r\n",
         {30, 20, 1000, 500},
         m_home.File("data/"),
         {}},
        {"width 500 raised to the least that shows the picture",
         m_home.File("data/") + "\r\n10\r\n20\r\n500\r\n500\r\n",
         {20, 10, 760, 500},
         m_home.File("data/"),
         {}},
        {"width 800",
         m_home.File("data/") + "\r\n10\r\n20\r\n800\r\n500\r\n",
         {20, 10, 800, 500},
         m_home.File("data/"),
         {}},
        {"folder gone",
         m_home.File("gone/") + "\r\n10\r\n20\r\n610\r\n300\r\n",
         {205, 115, 910, 480},
         m_home.File("gone/"),
         {}},
        {"empty file", "", {205, 115, 910, 480}, "", {}},
        {"bad line 3",
         m_home.File("data/") + "\r\n10\r\nleft\r\n610\r\n300\r\n",
         {205, 10, 910, 480},
         m_home.File("data/"),
         {"'left' is not a valid integer value."}},
        {"only line 1",
         m_home.File("data/") + "\r\n",
         {205, 115, 910, 480},
         m_home.File("data/"),
         {"'' is not a valid integer value."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::current_path(m_home.Path());
        WriteWholeFile(m_home.File("tolvane.cfg"), row.content);
        ModalAnswerer answerer;
        m_form = std::make_unique<TMainForm>();
        EXPECT_EQ(answerer.Texts(), row.errors);
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        EXPECT_EQ(m_form->frameGeometry(), row.bounds);
        EXPECT_EQ(m_form->WorkDir(), row.workDir);
        EXPECT_EQ(m_form->HomeDir(), m_home.Path());
        const bool inData = row.bounds != QRect(205, 115, 910, 480) || !row.errors.isEmpty();
        EXPECT_EQ(Rows("File001"), inData && row.workDir == m_home.File("data/")
                                       ? QStringList{"pass.GC"}
                                       : QStringList{});
        m_form.reset();
    }
}

TEST_F(MainFormTest, AStoredPlaceThatCannotBeReachedIsMovedOntoTheScreenAndSavedSo)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char* name;
        std::string numbers; ///< top, left, width, height
        QRect shown;
    } rows[] = {
        {"partly off the left and top, title bar within reach",
         "-4\r\n-300\r\n910\r\n480",
         {-300, -4, 910, 480}},
        {"wholly off to the bottom right",
         "5000\r\n5000\r\n910\r\n480",
         {screen.right() + 1 - 910, screen.bottom() + 1 - 480, 910, 480}},
        // Height 0: whatever least height the window has.
        {"smallest numbers",
         "-2147483648\r\n-2147483648\r\n-2147483648\r\n-2147483648",
         {0, 0, 760, 0}},
        {"larger than the screen", "0\r\n0\r\n5000\r\n5000", screen},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteWholeFile(m_home.File("tolvane.cfg"), m_home.Path() + "\r\n" + row.numbers + "\r\n");
        Start();
        const QRect outer = m_form->frameGeometry();
        // Off the screen's edge, where exactly the platform puts a window is its own affair.
        EXPECT_NEAR(outer.left(), row.shown.left(), 4);
        EXPECT_NEAR(outer.top(), row.shown.top(), 4);
        EXPECT_EQ(outer.width(), row.shown.width());
        if (row.shown.height() > 0) {
            EXPECT_EQ(outer.height(), row.shown.height());
        }
        m_form->findChild<QAction*>("Exit1")->trigger();
        EXPECT_EQ(ReadWholeFile(m_home.File("tolvane.cfg")),
                  m_home.Path() + "\r\n" + std::to_string(outer.top()) + "\r\n" +
                      std::to_string(outer.left()) + "\r\n" + std::to_string(outer.width()) +
                      "\r\n" + std::to_string(outer.height()) + "\r\n");
        m_form.reset();
    }
}

TEST_F(MainFormTest, AboutShowsTheOneAboutBoxHoweverOftenItIsChosen)
{
    Start();
    TProgDetails aboutBox;
    m_form->SetAboutBox(aboutBox);
    EXPECT_FALSE(aboutBox.isVisible());
    m_form->findChild<QAction*>("About2")->trigger();
    m_form->findChild<QAction*>("About2")->trigger();
    EXPECT_TRUE(aboutBox.isVisible());
    int boxes = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        boxes += qobject_cast<const TProgDetails*>(window) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);
}

TEST_F(MainFormTest, ProgramHelpOpensTheStartUpDirectorysHelpFileAfterBrowsingElsewhere)
{
    std::filesystem::copy_file(TOLVANE_HELP_FILE, m_home.File("tolvanehelp.chm"));
    std::filesystem::create_directory(m_home.File("other"));
    Start();
    OpenFolder("other");
    ASSERT_EQ(std::filesystem::current_path().string() + "/", m_home.File("other/"));
    ModalAnswerer answerer;
    m_form->findChild<QAction*>("ProgramHelp")->trigger();
    const auto* help = m_form->findChild<THelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Browser().toPlainText().contains("Tolvane"));
    EXPECT_FALSE(help->Browser().source().isEmpty());
    EXPECT_TRUE(answerer.Boxes().isEmpty());
}

TEST_F(MainFormTest, ProgramHelpWithoutAHelpFileLeavesTheProgramRunning)
{
    Start();
    ModalAnswerer answerer;
    m_form->findChild<QAction*>("ProgramHelp")->trigger();
    EXPECT_TRUE(answerer.Boxes().isEmpty());
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(m_form->findChildren<THelpWindow*>().size(), 1);
}

} // namespace
