#include "app/folderoverviewmodel.h"
#include "app/foldertimeline.h"
#include "fixtures/gacfolder.h"
#include "fixtures/realisticgac.h"
#include "tests/app/folderoverviewfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprint.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <filesystem>

namespace {

TEST_F(FolderOverviewTest, ListsEveryGacFileOfTheFolderWithItsFigures)
{
    StartAndOpen();
    EXPECT_EQ(ColumnTexts(Column::Name),
              (QStringList{"a.GC", "a.WI", "b.GC", "broken.GC", "c.GC"}));
    const struct
    {
        const char* name;
        QStringList cells; ///< Satellite to Overlap min
    } rows[] = {
        {"a.GC",
         {"NOAA-18", "2010-03-15 10:00:00", "2010-03-15 10:05:49", "700", "1", "0", "0", "0", "0",
          "no", "0", "0", "", ""}},
        // Another station's copy: wholly within a.GC's time.
        {"a.WI",
         {"NOAA-18", "2010-03-15 10:00:00", "2010-03-15 10:05:49", "700", "1", "0", "0", "0", "0",
          "no", "0", "0", "700", "5.8"}},
        {"b.GC",
         {"NOAA-18", "2010-03-15 10:05:00", "2010-03-15 10:10:49", "700", "1", "0", "0", "0", "0",
          "no", "0", "0", "100", "0.8"}},
        {"broken.GC",
         {"Read beyond end of file", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        // The first of its satellite: nothing to overlap.
        {"c.GC",
         {"NOAA-19", "2010-03-15 10:02:00", "2010-03-15 10:08:44", "800", "1", "0", "1", "0", "0",
          "offered", "1", "0", "", ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList cells;
        for (int column = Column::Satellite; column < Column::ColumnCount; ++column) {
            cells << Cell(QString::fromLatin1(row.name), column);
        }
        EXPECT_EQ(cells, row.cells);
    }
    EXPECT_EQ(Control<QLabel>("OverviewStatus")->text(),
              "5 GAC files in " + QString::fromStdString(std::filesystem::current_path().string()));
}

TEST_F(FolderOverviewTest, SortsByEveryColumnAsItsValuesCompare)
{
    StartAndOpen();
    QHeaderView* header = Table()->horizontalHeader();
    const struct
    {
        int column;
        QStringList names; ///< ascending
    } sorts[] = {
        // Files without a value last; equal values in the order the last sort left them.
        {Column::FirstTime, {"a.GC", "a.WI", "c.GC", "b.GC", "broken.GC"}},
        {Column::ScanLines, {"a.GC", "a.WI", "b.GC", "c.GC", "broken.GC"}},
        {Column::OverlapLines, {"b.GC", "a.WI", "a.GC", "c.GC", "broken.GC"}},
        {Column::Name, {"a.GC", "a.WI", "b.GC", "broken.GC", "c.GC"}},
    };
    for (const auto& sort : sorts) {
        SCOPED_TRACE(sort.column);
        const int x = header->sectionViewportPosition(sort.column) + 4;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        if (header->sortIndicatorOrder() != Qt::AscendingOrder) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(x, header->height() / 2));
        }
        EXPECT_EQ(header->sortIndicatorSection(), sort.column);
        EXPECT_EQ(ColumnTexts(Column::Name), sort.names);
    }
}

TEST_F(FolderOverviewTest, SortsFromTheKeyboardThroughTheTablesMenu)
{
    StartAndOpen();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Table()->hasFocus(); }, kWaitMs));
    QHeaderView* header = Table()->horizontalHeader();
    // The Menu key or Shift+F10, then the menu's entries by the arrow keys, as a user without a
    // mouse does.
    const auto sortBy = [this](int column, bool menuKey) {
        QStringList seen;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&seen, &answer, column] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) {
                return;
            }
            answer.stop();
            for (const QAction* action : menu->actions()) {
                seen << action->text() + (action->isChecked() ? " *" : "");
            }
            for (int i = 0; i <= column; ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        answer.start(5);
        if (menuKey) {
            // The system turns the Menu key into a request of its own.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, {},
                                      Table()->mapToGlobal(QPoint()));
            QApplication::sendEvent(Table(), &request);
        } else {
            QTest::keyClick(Table(), Qt::Key_F10, Qt::ShiftModifier);
        }
        EXPECT_TRUE(QTest::qWaitFor([&answer] { return !answer.isActive(); }, kWaitMs));
        QTest::qWait(10);
        return seen;
    };
    const QStringList first = sortBy(Column::ScanLines, true);
    ASSERT_EQ(first.size(), Column::ColumnCount);
    EXPECT_EQ(first[Column::Name], "Sort by Name *");
    EXPECT_EQ(first[Column::OverlapMinutes], "Sort by Overlap min");
    EXPECT_EQ(header->sortIndicatorSection(), Column::ScanLines);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(ColumnTexts(Column::Name),
              (QStringList{"a.GC", "a.WI", "b.GC", "c.GC", "broken.GC"}));

    // Chosen again, the column sorts the other way.
    EXPECT_EQ(sortBy(Column::ScanLines, false)[Column::ScanLines], "Sort by Scan lines *");
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(ColumnTexts(Column::Name).first(), "c.GC");
    // Files without a value stay last.
    EXPECT_EQ(ColumnTexts(Column::Name).last(), "broken.GC");
}

TEST_F(FolderOverviewTest, AClickOnARowPicksItsFileAsTheFileListDoes)
{
    StartAndOpen();
    ClickRow("b.GC");
    EXPECT_EQ(m_form->SelectedFile(), "b.GC");
    EXPECT_EQ(m_form->PickedPath(), m_home.File("b.GC"));
    EXPECT_EQ(m_form->windowTitle(), "b.GC - Tolvane");
    EXPECT_EQ(m_form->RecordCount(), 701);
    EXPECT_EQ(Rows("details").size(), 26);
    EXPECT_EQ(Control<QListWidget>("File001")->currentItem()->text(), "b.GC");

    // A file that offers a split asks, as a pick in the file list does.
    ModalAnswerer answerer({"&No"});
    ClickRow("c.GC");
    EXPECT_EQ(m_form->SelectedFile(), "c.GC");
    EXPECT_EQ(answerer.Boxes().size(), 1);
}

TEST_F(FolderOverviewTest, KeysMoveWithoutPickingAndEnterOrSpacePicks)
{
    StartAndOpen();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Table()->hasFocus(); }, kWaitMs));
    QTest::keyClick(Table(), Qt::Key_Home);
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_TRUE(m_form->SelectedFile().empty());
    // Enter picks in the table; OK, the window's default button, is not pressed.
    QTest::keyClick(Table(), Qt::Key_Return);
    EXPECT_EQ(m_form->SelectedFile(), "a.WI");
    EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
    QTest::keyClick(Table(), Qt::Key_Down);
    QTest::keyClick(Table(), Qt::Key_Space);
    EXPECT_EQ(m_form->SelectedFile(), "b.GC");
}

TEST_F(FolderOverviewTest, CellsAreSpokenWithTheirColumns)
{
    StartAndOpen();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Description), "FolderOverview");
    ASSERT_NE(table->tableInterface(), nullptr);
    const int row = RowOf("c.GC");
    const struct
    {
        int column;
        const char* spoken;
    } cells[] = {
        {Column::Name, "Name: c.GC"},
        {Column::Satellite, "Satellite: NOAA-19"},
        {Column::Gaps, "Gaps: 1"},
        {Column::OverlapLines, "Overlap lines: none"},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.spoken);
        QAccessibleInterface* found = table->tableInterface()->cellAt(row, cell.column);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(QAccessible::Name), cell.spoken);
    }
    QAccessibleInterface* broken =
        table->tableInterface()->cellAt(RowOf("broken.GC"), Column::Satellite);
    EXPECT_EQ(broken->text(QAccessible::Name), "Error: Read beyond end of file");
}

TEST_F(FolderOverviewTest, FollowsTheFolderAsFilesComeAndGo)
{
    StartAndOpen();
    fixtures::GacFileRecipe recipe;
    recipe.satellite = "NN";
    recipe.lines = fixtures::PassLines(fixtures::DayTime(10, 10), 700);
    fixtures::WriteRealisticGacFile(m_home.File("d.GC"), recipe);
    std::filesystem::remove(m_home.File("broken.GC"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return ColumnTexts(Column::Name) == QStringList{"a.GC", "a.WI", "b.GC", "c.GC", "d.GC"};
        },
        kWaitMs));
    WaitUntilRead();
    EXPECT_EQ(Cell("d.GC", Column::OverlapLines), "100");

    // A file written again is read again, its row kept in its place.
    recipe.satellite = "NP";
    recipe.lines = fixtures::PassLines(fixtures::DayTime(11, 0), 500);
    fixtures::WriteRealisticGacFile(m_home.File("c.GC"), recipe);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Cell("c.GC", Column::ScanLines) == "500"; }, kWaitMs));
    EXPECT_EQ(Cell("c.GC", Column::FirstTime), "2010-03-15 11:00:00");
    EXPECT_EQ(Table()->model()->rowCount(), 5);
}

TEST_F(FolderOverviewTest, StopLeavesWhatIsReadAndShowingAgainReadsTheRest)
{
    Start();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    auto* show = m_form->findChild<QAction*>("FolderOverview1");
    show->trigger();
    Control<QPushButton>("OverviewStop")->click();
    EXPECT_FALSE(Control<QPushButton>("OverviewStop")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("OverviewStatus")->text().startsWith("Stopped: "));
    // Nor does the look at the folder every second read the rest.
    const int read = Table()->model()->rowCount();
    QTest::qWait(1500);
    EXPECT_TRUE(Control<QLabel>("OverviewStatus")->text().startsWith("Stopped: "));
    EXPECT_EQ(Table()->model()->rowCount(), read);
    show->trigger();
    EXPECT_FALSE(Control<QDockWidget>("FolderOverviewDock")->isVisible());
    show->trigger();
    WaitUntilRead();
    EXPECT_EQ(Table()->model()->rowCount(), 5);
}

TEST_F(FolderOverviewTest, AltSPressesStop)
{
    Start();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    m_form->findChild<QAction*>("FolderOverview1")->trigger();
    auto* stop = Control<QPushButton>("OverviewStop");
    ASSERT_TRUE(stop->isEnabled());
    // The button presses itself a moment later, by which time the few files may all be read.
    const QSignalSpy pressed(stop, &QPushButton::clicked);
    QTest::keySequence(m_form.get(), QKeySequence(QStringLiteral("Alt+S")));
    EXPECT_TRUE(QTest::qWaitFor([&pressed] { return pressed.size() == 1; }, kWaitMs));
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(FolderOverviewTest, GoingToAnotherFolderShowsItsFiles)
{
    std::filesystem::create_directory(m_home.File("sub"));
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines(fixtures::DayTime(12, 0), 300);
    fixtures::WriteRealisticGacFile(m_home.File("sub/only.GC"), recipe);
    StartAndOpen();
    OpenFolder("sub");
    WaitUntilRead();
    EXPECT_EQ(ColumnTexts(Column::Name), QStringList{"only.GC"});
}

TEST_F(FolderOverviewTest, TheTimelineHasABarPerFileWithTimesNamedAndSpoken)
{
    StartAndOpen();
    MakeRoomForTimeline();
    app::FolderTimeline* timeline = Timeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->BarCount(), 4); // broken.GC has no times
    const int b = BarOf("b.GC");
    EXPECT_EQ(timeline->BarText(b),
              "b.GC: NOAA-18, 2010-03-15 10:05:00 to 2010-03-15 10:10:49 UTC");
    // Another station's copy stands under the first, not over it.
    EXPECT_EQ(timeline->BarRect(BarOf("a.GC")).left(), timeline->BarRect(BarOf("a.WI")).left());
    EXPECT_LT(timeline->BarRect(BarOf("a.GC")).bottom(), timeline->BarRect(BarOf("a.WI")).top());

    const QPoint centre = timeline->BarRect(b).center();
    QHelpEvent hover(QEvent::ToolTip, centre, timeline->mapToGlobal(centre));
    QApplication::sendEvent(timeline, &hover);
    EXPECT_EQ(QToolTip::text(), timeline->BarText(b));

    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(timeline);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Description), "FolderTimeline");
    ASSERT_EQ(spoken->childCount(), 4);
    QAccessibleInterface* bar = spoken->child(b);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ListItem);
    EXPECT_EQ(bar->text(QAccessible::Name), timeline->BarText(b));
    EXPECT_EQ(spoken->indexOfChild(bar), b);
}

TEST_F(FolderOverviewTest, ABarPicksItsFileByClickOrByKeysAndThePickedOneIsFilled)
{
    StartAndOpen();
    MakeRoomForTimeline();
    app::FolderTimeline* timeline = Timeline();
    QTest::mouseClick(timeline, Qt::LeftButton, {}, timeline->BarRect(BarOf("b.GC")).center());
    EXPECT_EQ(m_form->SelectedFile(), "b.GC");
    const QImage drawn = timeline->grab().toImage();
    const QColor picked = drawn.pixelColor(timeline->BarRect(BarOf("b.GC")).center());
    const QColor plain = drawn.pixelColor(timeline->BarRect(BarOf("a.GC")).center());
    EXPECT_NE(picked, plain);

    timeline->setFocus();
    QTest::keyClick(timeline, Qt::Key_Home);
    QTest::keyClick(timeline, Qt::Key_Right);
    EXPECT_EQ(timeline->CurrentBar(), BarOf("a.WI"));
    QTest::keyClick(timeline, Qt::Key_Left);
    EXPECT_EQ(timeline->CurrentBar(), BarOf("a.GC"));
    EXPECT_EQ(m_form->SelectedFile(), "b.GC"); // stepping picks nothing
    QTest::keyClick(timeline, Qt::Key_Return);
    EXPECT_EQ(m_form->SelectedFile(), "a.GC");
    EXPECT_EQ(timeline->grab().toImage().pixelColor(timeline->BarRect(BarOf("a.GC")).center()),
              picked);
}

TEST_F(FolderOverviewTest, TheWheelAndKeysZoomTheTimeAxis)
{
    StartAndOpen();
    MakeRoomForTimeline();
    app::FolderTimeline* timeline = Timeline();
    const std::int64_t whole = timeline->ViewLast() - timeline->ViewFirst();
    const QPointF at = timeline->BarRect(BarOf("c.GC")).center();
    const auto wheel = [&](int steps, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent event(at, timeline->mapToGlobal(at), {}, QPoint(0, 120 * steps), {}, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(timeline, &event);
    };
    wheel(2);
    const std::int64_t zoomed = timeline->ViewLast() - timeline->ViewFirst();
    EXPECT_NEAR(static_cast<double>(zoomed), static_cast<double>(whole) / 1.5625, 1000.0);
    // Zoomed about the pointer: the bar under it is still under it.
    EXPECT_TRUE(timeline->BarRect(BarOf("c.GC")).contains(at.toPoint()));
    const std::int64_t first = timeline->ViewFirst();
    wheel(-1, Qt::ShiftModifier);
    EXPECT_GT(timeline->ViewFirst(), first);
    EXPECT_EQ(timeline->ViewLast() - timeline->ViewFirst(), zoomed);

    timeline->setFocus();
    QTest::keyClick(timeline, Qt::Key_0);
    EXPECT_EQ(timeline->ViewLast() - timeline->ViewFirst(), whole);
    QTest::keyClick(timeline, Qt::Key_Plus);
    EXPECT_LT(timeline->ViewLast() - timeline->ViewFirst(), whole);
    // Out beyond the whole folder's time shows just all of it.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(timeline, Qt::Key_Minus);
    }
    EXPECT_EQ(timeline->ViewLast() - timeline->ViewFirst(), whole);
}

TEST_F(FolderOverviewTest, ShortTheTimelineScrollsItsBandsAndNoNameMeetsAnotherOrTheAxis)
{
    // Six satellites: more bands than a short timeline holds.
    for (const char* code : {"NK", "NL", "M1", "M2"}) {
        fixtures::GacFileRecipe recipe;
        recipe.satellite = code;
        recipe.lines = fixtures::PassLines(fixtures::DayTime(11, 0), 300);
        fixtures::WriteRealisticGacFile(m_home.File(std::string(code) + ".GC"), recipe);
    }
    StartAndOpen();
    app::FolderTimeline* timeline = Timeline();
    ASSERT_EQ(timeline->BandCount(), 6);
    // A large font, as a desktop may choose: names taller than the narrowest lanes.
    QFont large = timeline->font();
    large.setPixelSize(20);
    timeline->setFont(large);
    MakeRoomForTimeline();
    QApplication::processEvents();
    auto* split = Control<QSplitter>("OverviewSplitter");
    auto* scroll = Control<QScrollBar>("TimelineScroll");
    const int full = timeline->sizeHint().height();
    const int name = timeline->fontMetrics().height();

    const auto expectApart = [&](const char* where) {
        SCOPED_TRACE(where);
        std::vector<QRect> shown;
        for (int band = 0; band < timeline->BandCount(); ++band) {
            const QRect place = timeline->NameRect(band);
            if (place.isEmpty()) {
                continue;
            }
            EXPECT_FALSE(place.intersects(timeline->AxisRect())) << "band " << band;
            for (const QRect& other : shown) {
                EXPECT_FALSE(place.intersects(other)) << "band " << band;
            }
            shown.push_back(place);
        }
        // At least the band in view at the top shows its whole name.
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(std::ranges::any_of(shown, [&](const QRect& r) { return r.height() == name; }));
    };
    // From the least the splitter leaves it to room for every lane.
    for (const int height : {1, 60, 100, full}) {
        const int asked = height + split->handleWidth();
        split->setSizes({split->height() - asked, asked});
        QApplication::processEvents();
        const std::string where = "timeline " + std::to_string(timeline->height()) + " high";
        expectApart(where.c_str());
        EXPECT_EQ(scroll->isVisible(), timeline->height() < full) << where;
        if (scroll->isVisible()) {
            scroll->setValue(scroll->maximum());
            expectApart((where + ", scrolled to the foot").c_str());
            scroll->setValue(0);
        }
    }

    // Shortest, the keys bring the bar they step to into view.
    split->setSizes({split->height(), 1});
    QApplication::processEvents();
    ASSERT_TRUE(scroll->isVisible());
    timeline->setFocus();
    QTest::keyClick(timeline, Qt::Key_End);
    EXPECT_FALSE(timeline->BarRect(timeline->BarCount() - 1).isEmpty());
    EXPECT_GT(scroll->value(), 0);
    QTest::keyClick(timeline, Qt::Key_Home);
    EXPECT_FALSE(timeline->BarRect(0).isEmpty());
    EXPECT_EQ(scroll->value(), 0);

    // Over the names the wheel scrolls the bands, and pointing at a name says it whole.
    const QPointF over = timeline->NameRect(0).center();
    QWheelEvent down(over, timeline->mapToGlobal(over), {}, QPoint(0, -120), {}, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(timeline, &down);
    EXPECT_GT(scroll->value(), 0);
    scroll->setValue(0);
    const QPoint centre = timeline->NameRect(0).center();
    QHelpEvent hover(QEvent::ToolTip, centre, timeline->mapToGlobal(centre));
    QApplication::sendEvent(timeline, &hover);
    EXPECT_EQ(QToolTip::text(), "Metop-A");
}

} // namespace
