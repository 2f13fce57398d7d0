/*
 * Checks how MakeOutputName builds a path: the directory unchanged, the file name cut at its first
 * .gac and lowered, the range if the split point is 0, then the suffix.
 */
#include "gac/outputname.h"

#include <gtest/gtest.h>

namespace gac {
namespace {

TEST(MakeOutputName, LowersCutsAndAddsTheRangeOnlyWithoutSplitPoint)
{
    const struct
    {
        const char* name;
        // The three numbers are the split point and the two ends of the range: 0, 241, 9000 adds
        // -241-9000, while 5000 or -1 in first place adds nothing.
        OutputNaming naming;
        const char* suffix;
        const char* expected;
    } rows[] = {
        {"range when SplitPoint is 0",
         {"/data/", "orbit.gac", 0, 241, 9000},
         "-crop.gac",
         "/data/orbit-241-9000-crop.gac"},
        {"no range otherwise",
         {"/data/", "orbit.gac", 5000, 241, 9000},
         "-crop.gac",
         "/data/orbit-crop.gac"},
        {"negative SplitPoint is not 0 either",
         {"/data/", "orbit.gac", -1, 1, 2},
         "-crop.gac",
         "/data/orbit-crop.gac"},
        {"capital extension is not cut",
         {"/data/", "Orbit.GAC", 1, 1, 2},
         "-crop.gac",
         "/data/orbit.gac-crop.gac"},
        {"capital base is lowered",
         {"/data/", "ORBIT.gac", 1, 1, 2},
         "-crop.gac",
         "/data/orbit-crop.gac"},
        {"everything from the first .gac on goes",
         {"/data/", "pass.gac.old", 1, 1, 2},
         "-a.gac",
         "/data/pass-a.gac"},
        {"the first .gac is found in the name as selected",
         {"/data/", "p.GAC.gac", 1, 1, 2},
         "-b.gac",
         "/data/p.gac-b.gac"},
        {"no extension at all",
         {"/data/", "noaa.gc", 0, 1, 12000},
         "-crop.gac",
         "/data/noaa.gc-1-12000-crop.gac"},
        {"only A to Z are lowered",
         {"/data/", "\xC4@X[\xC9.gac", 1, 1, 2},
         "-a.gac",
         "/data/\xC4@x[\xC9-a.gac"},
        {"the directory is taken as it stands",
         {"/Data/", "o.gac", 1, 1, 2},
         "-a.gac",
         "/Data/o-a.gac"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cutting comes before lowering: p.GAC.gac loses its last .gac, and p.GAC becomes p.gac.
        // Done the other way round, just p would remain.
        EXPECT_EQ(MakeOutputName(row.naming, row.suffix), row.expected);
    }
}

} // namespace
} // namespace gac
