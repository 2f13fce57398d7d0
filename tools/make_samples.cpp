// Writes a folder of sample GAC files to try the program on, laid out and headed as NOAA's
// archive delivers them: a single pass, two passes joined in one file, a pass with missing,
// repeated and flagged lines that crosses midnight, a file without an archive header, a file
// too short to trim, and a NOAA-14 pass in the older POD layout; all carry calibration
// coefficients.

#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// A GAC orbit lasts about 101.5 minutes.
constexpr std::int64_t kOrbitMs = 6'090'000;

fixtures::GacFileRecipe Recipe(const std::string& satellite, const std::string& orbit,
                               const std::string& station, std::vector<fixtures::GacLine> lines)
{
    fixtures::GacFileRecipe recipe;
    recipe.satellite = satellite;
    recipe.orbit = orbit;
    recipe.station = station;
    recipe.lines = std::move(lines);
    // So that the window's readout and `pixels` have values to show.
    recipe.calibration = fixtures::RealisticCalibration();
    return recipe;
}

} // namespace

int main(int argc, char* argv[])
{
    // A folder named like an option is taken for one: "--help" would otherwise be filled
    // with samples.
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argc != 2 || argument.starts_with('-')) {
        const bool asked = argument == "-h" || argument == "--help";
        std::fprintf(asked ? stdout : stderr, "usage: %s DIRECTORY\n", argv[0]);
        return asked ? 0 : 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        const auto write = [&dir](const fixtures::GacFileRecipe& recipe) {
            fixtures::WriteRealisticGacFile((dir / fixtures::DataSetName(recipe)).string(), recipe);
        };

        write(Recipe("NP", "01702", "GC", fixtures::PassLines({2009, 132, 25'920'000}, 12081)));

        const gac::UtcTime joinedStart{2004, 75, 37'200'000};
        write(Recipe("NN", "04412", "WI",
                     fixtures::Joined(fixtures::PassLines(joinedStart, 5000),
                                      fixtures::PassLines(
                                          gac::TimeFromMilliseconds(
                                              gac::MillisecondsSinceEpoch(joinedStart) + kOrbitMs),
                                          4000))));

        std::vector<fixtures::GacLine> broken = fixtures::PassLines({2005, 365, 84'600'000}, 9000);
        broken = fixtures::WithGap(std::move(broken), 2500, 240);
        broken = fixtures::WithRepeat(std::move(broken), 6000, 12);
        // Lines whose own quality fields warn (insufficient calibration) or forbid their use.
        for (std::size_t index = 4000; index < 4060; ++index) {
            broken[index].qualityIndicators = 1U << 28U;
        }
        for (std::size_t index = 7500; index < 7506; ++index) {
            broken[index].qualityIndicators = 1U << 31U;
        }
        write(Recipe("NL", "22815", "SV", std::move(broken)));

        fixtures::GacFileRecipe bare =
            Recipe("M1", "05521", "WE", fixtures::PassLines({2013, 200, 43'260'000}, 6000));
        bare.archiveHeader = false;
        write(bare);

        write(Recipe("M2", "28870", "SV", fixtures::PassLines({2012, 151, 82'860'000}, 180)));

        fixtures::PodFileRecipe pod;
        pod.satellite = "NJ";
        pod.spacecraftId = 3;
        pod.orbit = "23456";
        pod.station = "GC";
        pod.lines = fixtures::PassLines({1999, 200, 47'100'000}, 6000);
        // Visible slopes of 0.1 % a count above a dark count of 40, stored as the older layout
        // stores them; the thermal channels' coefficients stay zero.
        constexpr std::int32_t kSlope = 107'374'182;
        constexpr std::int32_t kIntercept = -16'777'216;
        pod.calibration = {{kSlope, kIntercept, kSlope, kIntercept, 0, 0, 0, 0, 0, 0}};
        fixtures::WritePodGacFile((dir / fixtures::PodDataSetName(pod)).string(), pod);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
