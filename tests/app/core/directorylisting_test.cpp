/*
 * Checks that ListDirectoryRows gives one flat list, from the root down to the folder asked for
 * and then on to its subfolders.
 */
#include "app/core/directorylisting.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

TEST(ListDirectoryRows, ShowsAncestorsOpenThenSubfoldersOneLevelDeeper)
{
    testsupport::TempDir dir;
    for (const char* name : {"beta", "Alpha", ".hidden", "gamma"}) {
        std::filesystem::create_directory(dir.File(name));
    }
    testsupport::WriteWholeFile(dir.File("file.gc"), "x");
    // Takes off the slash at the end of the path, so that joining a child's name with "/" below
    // gives a single one.
    const std::string base = std::filesystem::path(dir.Path()).parent_path().string();
    const std::vector<DirectoryRow> rows = ListDirectoryRows(base);

    // Three rows are left for the children, so a row for .hidden or file.gc would upset the checks
    // below. For a base of /tmp/x the ancestors are /, /tmp and /tmp/x with depths 0 to 2, and the
    // children have depth 3.
    const std::size_t ancestors = rows.size() - 3;
    EXPECT_EQ(rows.front().path, "/");
    EXPECT_EQ(rows.front().label, "/");
    EXPECT_EQ(rows[ancestors - 1].path, base);
    for (std::size_t i = 0; i < ancestors; ++i) {
        EXPECT_TRUE(rows[i].isOpen);
        EXPECT_EQ(rows[i].depth, static_cast<int>(i));
    }
    const char* children[] = {"Alpha", "beta", "gamma"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(children[i]);
        const DirectoryRow& row = rows[ancestors + i];
        EXPECT_EQ(row.label, children[i]);
        EXPECT_EQ(row.path, base + "/" + children[i]);
        EXPECT_FALSE(row.isOpen);
        EXPECT_EQ(row.depth, static_cast<int>(ancestors));
    }
}

} // namespace
} // namespace app
