// Writes a small archive of GAC files for the command-line tests, the parallel run and the
// cluster run: a day of NOAA-18 files in two folders, laid out as the archive delivers them,
// consecutive files overlapping in time, among them joined passes, a pass with a gap, one
// with a repeat and a time jump, a first pass too short to split off, a file wholly inside
// another's time, a header-only file and a broken file; and a NOAA-16 file in a third folder.

#include "fixtures/gacwriter.h"
#include "fixtures/realisticgac.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

namespace {

using fixtures::GacLine;

constexpr std::int32_t kMsPerMinute = 60'000;

/// 2004, day 75, at hh:mm UTC.
gac::UtcTime At(std::int32_t hours, std::int32_t minutes)
{
    return {2004, 75, (hours * 60 + minutes) * kMsPerMinute};
}

void Write(const std::filesystem::path& path, std::vector<GacLine> lines,
           const std::string& satellite = "NN")
{
    std::filesystem::create_directories(path.parent_path());
    fixtures::GacFileRecipe recipe;
    recipe.satellite = satellite;
    recipe.lines = std::move(lines);
    fixtures::WriteRealisticGacFile(path.string(), recipe);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 1;
    }
    try {
        using fixtures::Joined;
        using fixtures::PassLines;
        const std::filesystem::path dir(argv[1]);
        // 01:02:00 to 01:26:59.5.
        Write(dir / "am/NSS.GHRR.NN.D04075.S0102.E0126.B1234567.GC", PassLines(At(1, 2), 3000));
        // From 01:20, so its first 840 lines repeat the end of the file before; a second pass
        // joined to it from 02:00.
        Write(dir / "am/NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI",
              Joined(PassLines(At(1, 20), 2000), PassLines(At(2, 0), 1500)));
        // A first pass of 20 lines numbered from 40: too short to split off.
        Write(dir / "am/short.SV",
              Joined(PassLines(At(4, 30), 20, 40), PassLines(At(4, 31), 2000)));
        // Lines 1001 to 1010 missing.
        Write(dir / "pm/gap.GAC", fixtures::WithGap(PassLines(At(14, 20), 2410), 1000, 10));
        // Lines 1481 to 1500 written twice; from line 2001 on the clock runs 5 minutes ahead.
        Write(dir / "pm/repeat.CF",
              fixtures::WithTimesShifted(fixtures::WithRepeat(PassLines(At(15, 0), 2400), 1500, 20),
                                         2000, 5 * kMsPerMinute));
        fixtures::WriteGacFile((dir / "pm/headeronly.DU").string(),
                               fixtures::RealisticHeader().Text(), {});
        // 17:00:00 to 17:20:49.5, numbered from 7; the next file lies wholly inside it.
        Write(dir / "pm/plain.Mo", PassLines(At(17, 0), 2500, 7));
        Write(dir / "pm/within.HO", PassLines(At(17, 5), 600, 607));
        std::ofstream(dir / "pm/broken.GC") << "not a GAC file";
        std::ofstream(dir / "pm/notes.txt") << "not listed";
        Write(dir / "other/NSS.GHRR.NL.D04075.S0900.E0920.B1793030.GC", PassLines(At(9, 0), 2400),
              "NL");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
