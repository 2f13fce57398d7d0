#include "bench/podbenchmark.h"

#include "app/mainform.h"
#include "bench/benchfiles.h"
#include "bench/system.h"
#include "bench/windowdriver.h"
#include "fixtures/podgac.h"
#include "gac/fileformat.h"
#include "gac/podheader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

/// A full orbit of GAC lines, two a second.
constexpr std::int32_t kOrbitLines = 12999;
constexpr int kScanFiles = 20;
constexpr double kMegabyte = 1e6;

/// Puts the working directory back when the benchmark ends, also by an error, before the
/// temporary directory goes.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& path) { std::filesystem::current_path(path); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }

private:
    std::filesystem::path m_previous = std::filesystem::current_path();
};

/// Writes `bytes` a record at a time through the C library's buffer, as the benchmark's KLM
/// files are written: how a file was written decides how the system caches it, and `cat`
/// reads a file written in one piece more than twice as fast.
void WriteByRecords(const std::string& path, const std::vector<std::byte>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written; at += gac::kPodRecordSize) {
        const std::size_t size = std::min(gac::kPodRecordSize, bytes.size() - at);
        written = std::fwrite(bytes.data() + at, 1, size, file) == size;
    }
    if (std::fclose(file) != 0 || !written) {
        throw std::runtime_error("cannot write " + path);
    }
}

void PrintRatio(std::FILE* out, const char* what, const Samples& ours, const Samples& theirs,
                double aim)
{
    std::fprintf(out, "  %-44s %8.2f  (aim: at most %.2f)\n", what, ours.Median() / theirs.Median(),
                 aim);
}

} // namespace

PodResults RunPodBenchmark(const std::string& cli, int runs)
{
    PodResults results;
    results.runs = runs;
    results.scanFiles = kScanFiles;
    const TemporaryDirectory directory;
    fixtures::PodFileRecipe recipe;
    recipe.lines = fixtures::PassLines({1996, 144, 20 * 3'600'000}, kOrbitLines);
    const std::string name = fixtures::PodDataSetName(recipe);
    const std::string path = directory.Path() + name;
    std::fprintf(stderr, "writing the POD files into %s\n", directory.Path().c_str());
    WriteByRecords(path, fixtures::PodFileBytes(recipe));
    FlushToDisk(path);
    results.lines = kOrbitLines;
    results.bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    if (gac::DetectFileFormat(path).format != gac::GacFormat::PodGac) {
        throw std::runtime_error("the benchmark's POD file is not taken for one");
    }

    const BenchFile klm = SinglePass();
    Write(directory.Path(), klm);
    const std::string klmPath = directory.Path() + klm.name;

    /// `kScanFiles` copies of `source` in a folder of their own; the command that cats them.
    const auto copies = [&](const std::string& folder, const std::string& source) {
        std::filesystem::create_directories(folder);
        std::vector<std::string> cat{"cat"};
        for (int i = 0; i < kScanFiles; ++i) {
            const std::string copy = folder + "orbit" + std::to_string(100 + i) + ".GC";
            std::filesystem::copy_file(source, copy);
            FlushToDisk(copy);
            cat.push_back(copy);
        }
        RunTimed(cat); // warm cache: every measurement reads from memory
        return cat;
    };
    const std::string scanDir = directory.Path() + "pod-orbits/";
    const std::string klmScanDir = directory.Path() + "klm-orbits/";
    const std::vector<std::string> catFiles = copies(scanDir, path);
    const std::vector<std::string> klmCatFiles = copies(klmScanDir, klmPath);
    RunTimed({"cat", path});
    RunTimed({"cat", klmPath});
    RunTimed({cli, "scan", scanDir});
    results.loadBefore = LoadAverage();

    const WorkingDirectory inDirectory(directory.Path());
    TMainForm form;
    WindowDriver driver(form);
    const auto pick = [&](const QString& picked, Samples& alone, Samples& toPicture) {
        alone.Add(TimeSeconds([&] { driver.Pick(picked); }));
        driver.WaitForPicture();
        toPicture.Add(TimeSeconds([&] {
            driver.Pick(picked);
            driver.WaitForPicture();
        }));
    };
    const QString picked = QString::fromStdString(name);
    const QString klmPicked = QString::fromStdString(klm.name);
    Samples warmUp;
    pick(picked, warmUp, warmUp);
    pick(klmPicked, warmUp, warmUp);
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "POD run %d of %d\n", run + 1, runs);
        pick(picked, results.pickWindow, results.pickToPicture);
        results.catFile.Add(RunTimed({"cat", path}));
        pick(klmPicked, results.klmPickWindow, results.klmPickToPicture);
        results.klmCatFile.Add(RunTimed({"cat", klmPath}));
        results.scan.Add(RunTimed({cli, "scan", scanDir}));
        results.catFiles.Add(RunTimed(catFiles));
        results.klmScan.Add(RunTimed({cli, "scan", klmScanDir}));
        results.klmCatFiles.Add(RunTimed(klmCatFiles));
    }
    results.loadAfter = LoadAverage();
    return results;
}

void PrintPodReport(const PodResults& results, std::FILE* out)
{
    std::fprintf(out,
                 "POD files: medians of %d runs, warm cache; load average %.2f before, %.2f "
                 "after\n  a full-orbit POD file of NOAA-14: %d lines, %.1f MB (blocked, ASCII "
                 "archive header)\n",
                 results.runs, results.loadBefore, results.loadAfter, results.lines,
                 static_cast<double>(results.bytes) / kMegabyte);
    PrintTime(out, "the pick in the window", results.pickWindow);
    PrintTime(out, "pick to finished picture", results.pickToPicture);
    PrintTime(out, "cat of the file > /dev/null", results.catFile);
    PrintRatio(out, "ratio pick : cat", results.pickWindow, results.catFile, 1.5);
    PrintRatio(out, "ratio pick to picture : cat", results.pickToPicture, results.catFile, 1.5);
    PrintTime(out,
              "tolvane-cli scan of " + std::to_string(results.scanFiles) + " such files (" +
                  std::to_string(results.bytes * results.scanFiles /
                                 static_cast<std::int64_t>(kMegabyte)) +
                  " MB)",
              results.scan);
    PrintTime(out, "cat of the same files > /dev/null", results.catFiles);
    PrintRatio(out, "ratio scan : cat", results.scan, results.catFiles, 1.25);
    std::fprintf(out,
                 "  the same of a full-orbit KLM file (13,000 records, 60 MB), for comparison:\n");
    PrintTime(out, "the pick in the window, KLM", results.klmPickWindow);
    PrintTime(out, "pick to finished picture, KLM", results.klmPickToPicture);
    PrintTime(out, "cat of the file, KLM", results.klmCatFile);
    PrintRatio(out, "ratio pick : cat, KLM", results.klmPickWindow, results.klmCatFile, 1.5);
    PrintRatio(out, "ratio pick to picture : cat, KLM", results.klmPickToPicture,
               results.klmCatFile, 1.5);
    PrintRatio(out, "ratio scan : cat, KLM", results.klmScan, results.klmCatFiles, 1.25);
}

} // namespace bench
