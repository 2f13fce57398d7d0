// Writes, into the directory given as its argument, POD GAC files as the fixture writer makes
// them (a short pass, a pass with a gap, two joined passes, an EBCDIC archive header, an
// EBCDIC data set name in the header record, an empty archive header, none at all; blocked
// two records to a block and not), then "expected.txt" with, for each file, its name, whether
// it is blocked and its line count, and for each line as the pass library reads it: its
// scan-line number, time (milliseconds since 1970), nadir latitude and longitude (1/128
// degree) and the sum of its channel-4 counts. Then, the same way, whole-line crops of the
// short files, blocked and not, and the two halves of the joined passes, as trim and split
// write them.
// A reader of Level 1b files checks the files against that list.

#include "fixtures/podgac.h"
#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "pass/linescan.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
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

class NoProgress : public gac::CopyObserver
{
    void SetProgress(int) override {}
    void HandlePendingEvents() override {}
};

/// Lists the file at `path` as the pass library reads it; returns its rows of lines.
std::vector<std::string> List(std::ofstream& expected, const std::filesystem::path& path)
{
    const gac::FileFormat format = gac::DetectFileFormat(path.string());
    std::vector<std::string> rows;
    pass::ScanLines(path.string(), format, {.channel = 4},
                    [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                        std::ostringstream row;
                        row << line.scanLineNumber << ' ' << gac::MillisecondsSinceEpoch(line.time)
                            << ' ' << Pod128(line.nadir.latitude) << ' '
                            << Pod128(line.nadir.longitude) << ' '
                            << std::accumulate(counts.begin(), counts.end(), 0L);
                        rows.push_back(row.str());
                    });
    expected << path.filename().string() << ' ' << (format.pod.blocked ? "blocked" : "unblocked")
             << ' ' << rows.size() << '\n';
    for (const std::string& row : rows) {
        expected << row << '\n';
    }
    return rows;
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
        std::map<std::string, std::vector<std::string>> listed;
        for (const Case& c : Cases()) {
            const std::string name = std::string(c.kind) + "." + fixtures::PodDataSetName(c.recipe);
            const std::string path = (dir / name).string();
            fixtures::WritePodGacFile(path, c.recipe);
            listed[c.kind] = List(expected, path);
        }
        const struct
        {
            const char* input;
            const char* output;
            std::int32_t first;
            std::int32_t end;
        } crops[] = {
            {"short", "crop-blocked", 4, 11},
            {"short-unblocked", "crop-unblocked", 4, 11},
            {"even-lines", "crop-blocked-even", 2, 20},
            {"joined", "split-a", 1, 26},
            {"joined", "split-b", 26, 43},
        };
        NoProgress progress;
        for (const auto& crop : crops) {
            for (const Case& c : Cases()) {
                if (std::string(c.kind) != crop.input) {
                    continue;
                }
                const std::string name = fixtures::PodDataSetName(c.recipe);
                const std::filesystem::path output = dir / (std::string(crop.output) + "." + name);
                gac::CopyRecords((dir / (std::string(c.kind) + "." + name)).string(), crop.first,
                                 crop.end, output.string(), progress,
                                 gac::OutputLayout::WholeLines);
                // The reader's check below holds only if these are the chosen lines.
                const std::vector<std::string>& input = listed[crop.input];
                if (List(expected, output) !=
                    std::vector<std::string>(input.begin() + crop.first - 1,
                                             input.begin() + crop.end - 1)) {
                    std::fprintf(stderr, "pod_fixtures: %s holds other lines\n", crop.output);
                    return 1;
                }
            }
        }
        return expected.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pod_fixtures: %s\n", error.what());
        return 1;
    }
}
