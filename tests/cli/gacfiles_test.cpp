#include "cli/gacfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GacNames, AreTheWindowsStationAndGacMasksInAnyCase)
{
    const struct
    {
        const char* name;
        bool gac;
    } cases[] = {
        {"pass.GC", true},   {"pass.gc", true},      {"a.b.WI", true}, {"x.Sf", true},
        {"orbit.GAC", true}, {"orbit.gac", true},    {"x.DF", false},  {"x.txt", false},
        {"GC", false},       {"pass.GC.old", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::IsGacName(c.name), c.gac) << c.name;
    }
}

TEST(FindGacFiles, SearchesFoldersRecursivelyInPathOrderAndTakesNamedFilesAsTheyAre)
{
    const testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("b/deep"));
    std::filesystem::create_directories(dir.File(".hidden"));
    for (const char* name : {"b/deep/z.WI", "b/a.GC", "a.gac", "notes.txt", ".x.GC",
                             ".hidden/in.GC", "b/deep/y.dat"}) {
        testsupport::WriteWholeFile(dir.File(name), "x");
    }
    std::filesystem::create_directory_symlink(dir.File("b"), dir.File("b/deep/loop"));
    using Found = std::vector<cli::FoundPath>;
    EXPECT_EQ(
        cli::FindGacFiles(dir.Path()),
        (Found{{dir.File("a.gac"), {}}, {dir.File("b/a.GC"), {}}, {dir.File("b/deep/z.WI"), {}}}));
    EXPECT_EQ(cli::FindGacFiles(dir.File("notes.txt")), (Found{{dir.File("notes.txt"), {}}}));
    EXPECT_EQ(cli::FindGacFiles(dir.File("gone")), (Found{{dir.File("gone"), "File not found"}}));
}

} // namespace
