// Writes, into the directory given as its argument, POD GAC files as the fixture writer makes
// them (a short pass, a pass with a gap, two joined passes, an EBCDIC archive header, an
// EBCDIC data set name in the header record, an empty archive header, none at all; blocked
// two records to a block and not), then "expected.txt" with, for each file, its name, whether
// it is blocked and its line count, and for each line as the pass library reads it: its
// scan-line number, time (milliseconds since 1970), nadir latitude and longitude (1/128
// degree) and the sum of its channel-4 counts.
// A reader of Level 1b files checks the files against that list.

#include "fixtures/podgac.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/linescan.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

struct Case
{
    const char* kind;
    fixtures::PodFileRecipe recipe;
};

std::vector<fixtures::GacLine> Lines(std::int32_t count, std::int32_t ms = 37'200'000)
{
    return fixtures::PassLines({1996, 144, ms}, count);
}

std::vector<Case> Cases()
{
    using fixtures::PodArchive;
    std::vector<Case> cases;
    const auto add = [&cases](const char* kind, auto change) {
        fixtures::PodFileRecipe recipe;
        recipe.lines = Lines(21);
        change(recipe);
        cases.push_back({kind, recipe});
    };
    add("short", [](fixtures::PodFileRecipe&) {});
    add("short-unblocked", [](fixtures::PodFileRecipe& r) { r.blocked = false; });
    add("even-lines", [](fixtures::PodFileRecipe& r) { r.lines = Lines(20); });
    add("gap", [](fixtures::PodFileRecipe& r) { r.lines = fixtures::WithGap(Lines(40), 12, 9); });
    add("joined", [](fixtures::PodFileRecipe& r) {
        r.lines = fixtures::Joined(Lines(25), Lines(17, 37'200'000 + 6'060'000));
        r.blocked = false;
    });
    add("ebcdic-archive", [](fixtures::PodFileRecipe& r) { r.archive = PodArchive::Ebcdic; });
    add("ebcdic-name", [](fixtures::PodFileRecipe& r) {
        r.archive = PodArchive::None;
        r.ebcdicHeaderName = true;
        r.blocked = false;
    });
    add("empty-archive", [](fixtures::PodFileRecipe& r) { r.archive = PodArchive::Empty; });
    add("no-archive", [](fixtures::PodFileRecipe& r) {
        r.archive = PodArchive::None;
        r.satellite = "NH";
        r.spacecraftId = 1;
    });
    add("tiros-n", [](fixtures::PodFileRecipe& r) {
        r.satellite = "TN";
        r.spacecraftId = 1;
        r.lines = fixtures::PassLines({1980, 32, 600'000}, 15);
    });
    return cases;
}

std::int64_t Pod128(std::int32_t geo)
{
    return std::lround(geo * 128.0 / 10'000.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pod_fixtures DIRECTORY\n", stderr);
        return 1;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::ofstream expected(dir / "expected.txt");
        for (const Case& c : Cases()) {
            const std::string name = std::string(c.kind) + "." + fixtures::PodDataSetName(c.recipe);
            const std::string path = (dir / name).string();
            fixtures::WritePodGacFile(path, c.recipe);
            const gac::FileFormat format = gac::DetectFileFormat(path);
            std::ostringstream rows;
            std::int32_t count = 0;
            pass::ScanLines(
                path, format, {.channel = 4},
                [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                    rows << line.scanLineNumber << ' ' << gac::MillisecondsSinceEpoch(line.time)
                         << ' ' << Pod128(line.nadir.latitude) << ' '
                         << Pod128(line.nadir.longitude) << ' '
                         << std::accumulate(counts.begin(), counts.end(), 0L) << '\n';
                    ++count;
                });
            expected << name << ' ' << (format.pod.blocked ? "blocked" : "unblocked") << ' '
                     << count << '\n'
                     << rows.str();
        }
        return expected.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pod_fixtures: %s\n", error.what());
        return 1;
    }
}
