#include "cli/gacfiles.h"
#include "gac/ioerror.h"
#include "tests/support/expecterror.h"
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
    EXPECT_EQ(
        cli::FindGacFiles(dir.Path()),
        (std::vector<std::string>{dir.File("a.gac"), dir.File("b/a.GC"), dir.File("b/deep/z.WI")}));
    EXPECT_EQ(cli::FindGacFiles(dir.File("notes.txt")),
              std::vector<std::string>{dir.File("notes.txt")});
    testsupport::ExpectErrorWithCode<gac::IoError>([&] { cli::FindGacFiles(dir.File("gone")); },
                                                   gac::kFileNotFound, "File not found");
}

} // namespace
