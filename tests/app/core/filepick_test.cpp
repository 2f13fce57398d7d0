#include "app/core/filepick.h"
#include "gac/filefilter.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PlanFilePick, GoesToTheFilesDirectoryUnderAFilterThatListsIt)
{
    const std::vector<gac::FilterEntry> filters = gac::ParseFilter(gac::kGacFilter);
    const struct
    {
        const char* path;
        std::size_t currentFilter;
        const char* directory;
        const char* name;
        std::size_t filter;
    } cases[] = {
        {"/data/gac/NSS.GHRR.NK.D11001.GC", 0, "/data/gac", "NSS.GHRR.NK.D11001.GC", 0},
        {"/data/gac/pass.gc", 0, "/data/gac", "pass.gc", 0},   // without regard to case
        {"/data/gac/pass.GC", 2, "/data/gac", "pass.GC", 2},   // the chosen filter lists it
        {"/data/gac/pass.gac", 0, "/data/gac", "pass.gac", 1}, // the first that lists it
        {"/data/gac/pass.n19", 1, "/data/gac", "pass.n19", 2}, // all files
        {"/data/gac/noextension", 0, "/data/gac", "noextension", 2},
        {"/pass.GC", 1, "/", "pass.GC", 0},
        {"/data/.hidden.GC", 0, "/data", ".hidden.GC", 0}, // not listed: fails when picked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FilePick pick = PlanFilePick(c.path, filters, c.currentFilter);
        EXPECT_EQ(pick.directory, c.directory);
        EXPECT_EQ(pick.name, c.name);
        EXPECT_EQ(pick.filter, c.filter);
    }
}

TEST(PlanFilePick, NoFilterListingItKeepsTheChosenOne)
{
    const std::vector<gac::FilterEntry> filters = gac::ParseFilter("GAC|*.GC|Plain|*.GAC|");
    EXPECT_EQ(PlanFilePick("/data/pass.n19", filters, 1).filter, 1U);
}

} // namespace
} // namespace app
