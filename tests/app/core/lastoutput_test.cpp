#include "app/core/lastoutput.h"
#include "fixtures/realisticgac.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr gac::UtcTime kLastSecondOf2003{2003, 365, 86'399'000};
constexpr gac::UtcTime kNewYear{2004, 1, 0};

TEST(LastOutputText, NamesEachFileWithItsLinesAndTimesAndWhyAWriteStopped)
{
    const WrittenOutput a{"/out/x.gc-a.gac", 1, 3, kLastSecondOf2003, kLastSecondOf2003};
    const WrittenOutput b{"/out/x.gc-b.gac", 3, 5, {}, {}};
    const struct
    {
        const char* name;
        std::vector<WrittenOutput> written;
        std::string failure;
        std::string text;
    } rows[] = {
        {"one file, one day",
         {a},
         "",
         "Written x.gc-a.gac: lines 1-2, 2 lines, 2003-12-31 23:59:59 to 23:59:59 UTC"},
        {"across midnight the end carries its date",
         {{"x-2-5-crop.gac", 2, 5, kLastSecondOf2003, kNewYear}},
         "",
         "Written x-2-5-crop.gac: lines 2-4, 3 lines, 2003-12-31 23:59:59 to 2004-01-01 "
         "00:00:00 UTC"},
        {"times not known",
         {a, b},
         "",
         "Written x.gc-a.gac: lines 1-2, 2 lines, 2003-12-31 23:59:59 to 23:59:59 UTC; "
         "x.gc-b.gac: lines 3-4, 2 lines"},
        {"the lines written, with those judged bad left out",
         {{"x.gc-1-11-crop.gac", 1, 11, kNewYear, kNewYear, 2}},
         "",
         "Written x.gc-1-11-crop.gac: lines 1-10, 8 lines, 2 judged bad left out, 2004-01-01 "
         "00:00:00 to 00:00:00 UTC"},
        {"nothing written", {}, "File access denied", "Nothing written: File access denied."},
        {"stopped after the first half",
         {b},
         "Disk full",
         "Written x.gc-b.gac: lines 3-4, 2 lines; then stopped: Disk full."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LastOutputText(row.written, row.failure), row.text);
    }
}

TEST(ReadLineTimes, TakesTheTimesOfTheFirstAndLastLineFromTheInputWhereItCan)
{
    testsupport::TempDir dir;
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2004, 75, 36'000'000}, 300);
    fixtures::WriteRealisticGacFile(dir.File("pass.GC"), recipe);
    testsupport::WriteWholeFile(dir.File("noise.GC"), std::string(3 * 4608, 'x'));

    WrittenOutput output{.path = "out.gac", .firstLine = 241, .endLine = 301};
    ReadLineTimes(dir.File("pass.GC"), output);
    EXPECT_EQ(output.firstTime, (gac::UtcTime{2004, 75, 36'120'000}));
    EXPECT_EQ(output.lastTime, (gac::UtcTime{2004, 75, 36'149'500}));

    for (const char* name : {"noise.GC", "gone.GC"}) {
        SCOPED_TRACE(name);
        WrittenOutput unknown{.path = "out.gac", .firstLine = 1, .endLine = 3};
        ReadLineTimes(dir.File(name), unknown);
        EXPECT_FALSE(unknown.firstTime.has_value());
        EXPECT_FALSE(unknown.lastTime.has_value());
    }
}

} // namespace
} // namespace app
