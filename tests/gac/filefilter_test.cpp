#include "gac/filefilter.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gac {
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
    EXPECT_EQ(ParseFilter("Only|*.a|Dangling").size(), 2U);
}

TEST(MatchesMask, MatchesAnyPatternWithoutRegardToCase)
{
    const std::string gac = ParseFilter(kGacFilter)[0].mask;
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
    std::filesystem::create_directory(dir.File("folder.gc"));
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("broken.gc"));
    const std::vector<std::string> expected = {"A.gc", "b.GC", "c.gc", "C2.WI"};
    EXPECT_EQ(ListMatchingFiles(dir.Path(), ParseFilter(kGacFilter)[0].mask), expected);
    EXPECT_EQ(ListMatchingFiles(dir.File("missing"), "*.*"), std::vector<std::string>{});
}

} // namespace
} // namespace gac
