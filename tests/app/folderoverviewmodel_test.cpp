#include "app/folderoverviewmodel.h"
#include "fixtures/gacfolder.h"
#include "tests/support/passrow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Column = app::FolderOverviewModel::Column;
using fixtures::DayTime;
using pass::FolderRow;

/// A NOAA-18 file of one pass, 700 lines unless told.
FolderRow PassRow(const std::string& path, gac::UtcTime start, std::int32_t lines = 700,
                  const std::string& satellite = "NOAA-18")
{
    return testsupport::PassRow(path, satellite, start, lines);
}

/// The first and last row of each notice of `spy` (rowsInserted, rowsRemoved, dataChanged).
std::vector<std::pair<int, int>> Spans(const QSignalSpy& spy, bool indexes)
{
    std::vector<std::pair<int, int>> spans;
    for (const QList<QVariant>& notice : spy) {
        if (indexes) {
            spans.emplace_back(notice[0].toModelIndex().row(), notice[1].toModelIndex().row());
        } else {
            spans.emplace_back(notice[1].toInt(), notice[2].toInt());
        }
    }
    return spans;
}

/// Each row's overlap is what the whole folder worked out at once gives, and its path finds it.
void ExpectOverlapsOfTheWholeFolder(const app::FolderOverviewModel& model)
{
    const std::vector<std::optional<pass::Overlap>> whole =
        pass::OverlapsWithPrevious(model.Rows());
    for (int row = 0; row < model.rowCount(); ++row) {
        const std::string& path = model.Rows()[static_cast<std::size_t>(row)].path;
        SCOPED_TRACE(path);
        EXPECT_EQ(model.OverlapOf(row), whole[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.RowOf(path), row);
    }
}

TEST(FolderOverviewModel, RowsReadTogetherComeInOneInsertionAndReplaceThoseOfTheirPaths)
{
    app::FolderOverviewModel model;
    model.Put({PassRow("x/a.GC", DayTime(10, 0)), PassRow("x/b.GC", DayTime(10, 5))});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // b read again, now starting before a; two new files, one within a.
    model.Put({PassRow("c.GC", DayTime(10, 1), 100), PassRow("x/b.GC", DayTime(9, 59)),
               PassRow("d.GC", DayTime(11, 0))});

    EXPECT_EQ(Spans(inserted, false), (std::vector<std::pair<int, int>>{{2, 3}}));
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(1, Column::FirstTime).data().toString(), "2010-03-15 09:59:00");
    EXPECT_EQ(model.index(2, Column::Name).data().toString(), "c.GC");
    ExpectOverlapsOfTheWholeFolder(model);
    // b's row as a whole; a's overlap, which b now gives it where it gave none.
    EXPECT_EQ(Spans(changed, true), (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
    EXPECT_EQ(changed[1][0].toModelIndex().column(), Column::OverlapLines);
    // b ends at 10:04:49.5: the first 580 of a's lines, half a second apart.
    EXPECT_EQ(model.index(0, Column::OverlapLines).data().toInt(), 580);
}

TEST(FolderOverviewModel, FilesGoneAreRemovedARunAtATimeAndTheOverlapsFollow)
{
    app::FolderOverviewModel model;
    model.Put({PassRow("a.GC", DayTime(10, 0)), PassRow("b.GC", DayTime(10, 1)),
               PassRow("c.GC", DayTime(10, 2)), PassRow("d.GC", DayTime(10, 3)),
               PassRow("e.GC", DayTime(10, 4)), PassRow("f.GC", DayTime(10, 30))});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.KeepOnly({"a.GC", "d.GC", "f.GC"});

    EXPECT_EQ(Spans(removed, false), (std::vector<std::pair<int, int>>{{4, 4}, {1, 2}}));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, Column::Name).data().toString(), "f.GC");
    ExpectOverlapsOfTheWholeFolder(model);
    // d now follows a, two minutes on: its overlap is another; f's, none either way, is not.
    EXPECT_EQ(Spans(changed, true), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(model.RowOf("b.GC"), -1);

    changed.clear();
    model.KeepOnly({"a.GC", "d.GC", "f.GC"});
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(removed.size(), 2);
}

} // namespace
