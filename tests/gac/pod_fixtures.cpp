// Writes, into the directory given as its argument, POD GAC files as the fixture writer makes
// them (a short pass, a pass with a gap, two joined passes, an EBCDIC archive header, an
// EBCDIC data set name in the header record, an empty archive header, none at all; blocked
// two records to a block and not), then "expected.txt" with, for each file, its name, whether
// it is blocked and its line count, and for each line as the pass library reads it: its
// scan-line number, time (milliseconds since 1970), nadir latitude and longitude (1/128
// degree) and the sum of its channel-4 counts. Then, the same way, whole-line crops of the
// short files, blocked and not, and the two halves of the joined passes, as trim and split
// write them, whole-line crops of files whose headers are in EBCDIC, the lines of a file with
// a gap that are not judged bad, as --drop-bad-lines writes them (blocked and not), and the
// outputs of dedupe over two overlapping files of different layouts, a better copy of a line
// taken from the later and its bad line left out. Each name in the list says whether it is an
// input or an output.
// A reader of Level 1b files checks the files against that list.

#include "dedupe/dedupeplan.h"
#include "dedupe/dedupewrite.h"
#include "fixtures/podgac.h"
#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/podline.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "pass/linescan.h"
#include "pass/usablelines.h"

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
    // The EBCDIC files' lines run into the next minute, so that their crops are named anew.
    add("ebcdic-archive", [](fixtures::PodFileRecipe& r) {
        r.archive = PodArchive::Ebcdic;
        r.lines = Lines(21, 37'258'000);
    });
    add("ebcdic-name", [](fixtures::PodFileRecipe& r) {
        r.archive = PodArchive::None;
        r.ebcdicHeaderName = true;
        r.blocked = false;
        r.lines = Lines(21, 37'258'000);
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
    // Lines 5, 6 and 31 fatal, 4 missing before line 21.
    const auto withBadLines = [](fixtures::PodFileRecipe& r) {
        r.lines = fixtures::WithGap(Lines(60), 20, 4);
        for (const std::size_t bad : {4, 5, 30}) {
            r.lines[bad].qualityIndicators = gac::podquality::kFatal;
        }
    };
    add("bad-lines", [&](fixtures::PodFileRecipe& r) {
        withBadLines(r);
        r.blocked = false;
    });
    add("bad-lines-blocked", withBadLines);
    // Two files of one pass: x blocked behind an archive header, its line 35 fatal; y neither
    // blocked nor headed, 15 s later, its line 5 (x's 35) good and its line 20 fatal.
    add("dedupe-x", [](fixtures::PodFileRecipe& r) {
        r.lines = Lines(40);
        r.lines[34].qualityIndicators = gac::podquality::kFatal;
    });
    add("dedupe-y", [](fixtures::PodFileRecipe& r) {
        r.lines = fixtures::PassLines({1996, 144, 37'215'000}, 40, 31);
        r.lines[19].qualityIndicators = gac::podquality::kFatal;
        r.archive = PodArchive::None;
        r.blocked = false;
        r.station = "WI";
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

/// Lists the file at `path` as the pass library reads it, an input or an output as `role`
/// says; returns its rows of lines.
std::vector<std::string> List(std::ofstream& expected, const std::filesystem::path& path,
                              const char* role)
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
    expected << path.filename().string() << ' ' << role << ' '
             << (format.pod.blocked ? "blocked" : "unblocked") << ' ' << rows.size() << '\n';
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
            listed[c.kind] = List(expected, path, "input");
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
            {"ebcdic-archive", "crop-ebcdic-archive", 6, 22},
            {"ebcdic-name", "crop-ebcdic-name", 6, 20},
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
                if (List(expected, output, "output") !=
                    std::vector<std::string>(input.begin() + crop.first - 1,
                                             input.begin() + crop.end - 1)) {
                    std::fprintf(stderr, "pod_fixtures: %s holds other lines\n", crop.output);
                    return 1;
                }
            }
        }
        const auto inputOf = [&dir](const char* kind) {
            for (const Case& c : Cases()) {
                if (std::string(c.kind) == kind) {
                    return (dir / (std::string(kind) + "." + fixtures::PodDataSetName(c.recipe)))
                        .string();
                }
            }
            throw std::logic_error(kind);
        };
        // The lines not judged bad, whole.
        for (const char* kind : {"bad-lines", "bad-lines-blocked"}) {
            const gac::RecordFile input(inputOf(kind));
            const gac::LineRun all{1, 57};
            const gac::ChosenLines chosen =
                pass::ChooseUsableLines(input, gac::DetectFileFormat(input), std::span(&all, 1))
                    .front();
            const std::filesystem::path output =
                dir / ("drop-" + std::filesystem::path(inputOf(kind)).filename().string());
            gac::CopyChosenLines(input, chosen, output.string(), progress);
            std::vector<std::string> kept = listed[kind];
            kept.erase(kept.begin() + 30);
            kept.erase(kept.begin() + 4, kept.begin() + 6);
            if (List(expected, output, "output") != kept) {
                std::fprintf(stderr, "pod_fixtures: %s holds other lines\n", output.c_str());
                return 1;
            }
        }
        // dedupe's outputs: x whole but for its line 35, taken from y; y from its line 11 on,
        // its line 20 left out.
        std::vector<dedupe::DedupeFile> files;
        for (const char* kind : {"dedupe-x", "dedupe-y"}) {
            files.push_back(dedupe::ReadForDedupe(inputOf(kind)));
        }
        const pass::OverlapPlan plan = dedupe::PlanDedupe(files, true, true);
        dedupe::NameOutputs(files, plan, (dir / "deduped").string());
        std::vector<std::string> x = listed["dedupe-x"];
        x[34] = listed["dedupe-y"][4];
        std::vector<std::string> y(listed["dedupe-y"].begin() + 10, listed["dedupe-y"].end());
        y.erase(y.begin() + 9);
        const std::vector<std::string>* wanted[] = {&x, &y};
        for (std::size_t i = 0; i < files.size(); ++i) {
            dedupe::WriteDedupeOutput(files, i, plan.files[i], gac::OutputLayout::WholeLines,
                                      (dir / "deduped").string(), progress);
            const std::filesystem::path written = files[i].output;
            const std::filesystem::path output =
                dir / ("dedupe-out-" + written.filename().string());
            std::filesystem::rename(written, output);
            if (List(expected, output, "output") != *wanted[i]) {
                std::fprintf(stderr, "pod_fixtures: %s holds other lines\n", output.c_str());
                return 1;
            }
        }
        return expected.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pod_fixtures: %s\n", error.what());
        return 1;
    }
}
