/*
 * Checks the way from a filter text to the files shown: ParseFilter splits the text into
 * descriptions and masks, MatchesMask tests a name against a mask, and ListMatchingFiles lists the
 * fitting files of a directory. ListDirectoryRows is checked apart, as the folder tree from the
 * root down to the children of one directory. The listing tests work on real temporary
 * directories.
 */
#include "app/directorylisting.h"
#include "app/filefilter.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

TEST(ParseFilter, GivesThreeEntriesWithTheirOwnMasks)
{
    const std::vector<FilterEntry> entries = ParseFilter(kGacFilter);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].description,
              "GAC Files (*.CF;*.DU;*.EB;*.GC;*.HO;*.MI;*.MO;*.DF;*.SO;*.SV;*.WE;*.WI)");
    EXPECT_EQ(entries[0].mask, "*.CF;*.DU;*.EB;*.GC;*.HO;*.MI;*.MO;*.SF;*.SO;*.SV;*.WE;*.WI");
    EXPECT_EQ(entries[1].description, "GAC Files (*.GAC)");
    EXPECT_EQ(entries[1].mask, "*.GAC");
    EXPECT_EQ(entries[2].description, "All files (*.*)");
    EXPECT_EQ(entries[2].mask, "*.*");
    // A last description without a mask still makes an entry.
    EXPECT_EQ(ParseFilter("Only|*.a|Dangling").size(), 2U);
}

TEST(MatchesMask, MatchesAnyPatternWithoutRegardToCase)
{
    const std::string gac = ParseFilter(kGacFilter)[0].mask;
    // "*.*" also takes names without a dot, and "?" stands for exactly one character. In
    // "orbit.gac-crop.gac" the star has to run past the first ".gac" to the last. An empty mask
    // matches nothing.
    const struct
    {
        const char* name;
        std::string mask;
        bool matches;
    } rows[] = {
        {"NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC", gac, true},
        {"pass.gc", gac, true},
        {"pass.sf", gac, true},
        {"pass.df", gac, false},
        {"pass.gac", gac, false},
        {"pass.GC.old", gac, false},
        {"orbit.gac", "*.GAC", true},
        {"orbit.GaC", "*.GAC", true},
        {"orbit.gac-crop.gac", "*.GAC", true},
        {"README", "*.*", true},
        {"a.b", "*.*", true},
        {"noextension", "no*.*", true},
        {"x.dat", "?.DAT", true},
        {"xy.dat", "?.DAT", false},
        {"anything", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " ~ " + row.mask);
        EXPECT_EQ(MatchesMask(row.name, row.mask), row.matches);
    }
}

TEST(ListMatchingFiles, ListsPlainVisibleMatchingFilesSortedWithoutRegardToCase)
{
    testsupport::TempDir dir;
    for (const char* name : {"b.GC", "A.gc", "c.gc", ".hidden.gc", "notes.txt", "C2.WI"}) {
        testsupport::WriteWholeFile(dir.File(name), "x");
    }
    // Both names fit the mask, yet a folder and a link to nothing are not plain files, so neither
    // is listed.
    std::filesystem::create_directory(dir.File("folder.gc"));
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("broken.gc"));
    // With case ignored, "C2.WI" still follows "c.gc", because the dot sorts before the 2.
    const std::vector<std::string> expected = {"A.gc", "b.GC", "c.gc", "C2.WI"};
    EXPECT_EQ(ListMatchingFiles(dir.Path(), ParseFilter(kGacFilter)[0].mask), expected);
    EXPECT_EQ(ListMatchingFiles(dir.File("missing"), "*.*"), std::vector<std::string>{});
}

TEST(ListDirectoryRows, ShowsAncestorsOpenThenSubfoldersOneLevelDeeper)
{
    testsupport::TempDir dir;
    for (const char* name : {"beta", "Alpha", ".hidden", "gamma"}) {
        std::filesystem::create_directory(dir.File(name));
    }
    testsupport::WriteWholeFile(dir.File("file.gc"), "x");
    // Path() ends with a slash, so parent_path() removes only that and base is the directory
    // itself.
    const std::string base = std::filesystem::path(dir.Path()).parent_path().string();
    const std::vector<DirectoryRow> rows = ListDirectoryRows(base);

    // The three visible subfolders come last; ".hidden" and the plain file make no row. The number
    // of rows before them depends on where the temporary directory lies: for "/tmp/x" the rows
    // "/", "/tmp" and "/tmp/x" have depths 0 to 2, and the subfolders depth 3.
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
