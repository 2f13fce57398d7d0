#include "bench/clibenchmark.h"

#include "bench/benchfiles.h"
#include "bench/system.h"

#include <filesystem>
#include <stdexcept>

namespace bench {
namespace {

constexpr int kScanFiles = 20;
constexpr double kMegabyte = 1e6;
constexpr double kMebibyteInKib = 1024;

std::string Range(const BenchFile& file)
{
    return "1:" + std::to_string(file.records);
}

/// A whole-file trim into `outputDir`, which is emptied afterwards; returns the child's figures.
ChildRun Trim(const std::string& cli, const std::string& path, const BenchFile& file,
              const std::string& outputDir)
{
    const ChildRun run =
        RunMeasured({cli, "trim", path, "--lines", Range(file), "--output-dir", outputDir});
    std::filesystem::remove_all(outputDir);
    return run;
}

void PrintTime(std::FILE* out, const std::string& what, const Samples& samples)
{
    std::fprintf(out, "  %-44s %8.1f ms  (%.1f to %.1f)\n", what.c_str(), samples.Median() * 1e3,
                 samples.Min() * 1e3, samples.Max() * 1e3);
}

void PrintMemory(std::FILE* out, const char* what, std::int64_t kib)
{
    std::fprintf(out, "  %-44s %8.1f MiB\n", what, static_cast<double>(kib) / kMebibyteInKib);
}

} // namespace

CliResults RunCliBenchmark(const std::string& cli, int runs)
{
    CliResults results;
    results.runs = runs;
    results.scanFiles = kScanFiles;
    const std::string directory = MakeTemporaryDirectory();
    const auto removeAll = [&directory] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    };
    try {
        const BenchFile orbit = SinglePass();
        const BenchFile large = TenOrbits();
        std::fprintf(stderr, "writing %d full-orbit files and one of ten orbits into %s\n",
                     kScanFiles, directory.c_str());
        const std::string scanDir = directory + "orbits/";
        std::filesystem::create_directories(scanDir);
        Write(scanDir, orbit);
        std::vector<std::string> catCommand{"cat"};
        for (int i = 0; i < kScanFiles; ++i) {
            const std::string name = scanDir + "orbit" + std::to_string(100 + i) + ".GC";
            std::filesystem::copy_file(scanDir + orbit.name, name);
            FlushToDisk(name);
            catCommand.push_back(name);
        }
        std::filesystem::remove(scanDir + orbit.name);
        Write(directory, orbit);
        Write(directory, large);
        const std::string small = directory + orbit.name;
        const std::string big = directory + large.name;
        results.scanBytes = orbit.bytes * kScanFiles;
        results.smallBytes = orbit.bytes;
        results.largeBytes = large.bytes;
        const std::string outputDir = directory + "out";

        RunTimed(catCommand); // warm cache
        RunTimed({"cat", small, big});
        RunTimed({cli, "scan", scanDir});
        for (int run = 0; run < runs; ++run) {
            std::fprintf(stderr, "tolvane-cli run %d of %d\n", run + 1, runs);
            results.scan.Add(RunTimed({cli, "scan", scanDir}));
            results.catFiles.Add(RunTimed(catCommand));
            results.trim.Add(Trim(cli, small, orbit, outputDir).seconds);
            results.cp.Add(RunTimed({"cp", small, directory + "copy"}));
            std::filesystem::remove(directory + "copy");
        }
        results.scanSmallKib = RunMeasured({cli, "scan", small}).peakKib;
        results.scanLargeKib = RunMeasured({cli, "scan", big}).peakKib;
        results.trimSmallKib = Trim(cli, small, orbit, outputDir).peakKib;
        results.trimLargeKib = Trim(cli, big, large, outputDir).peakKib;
    } catch (...) {
        removeAll();
        throw;
    }
    removeAll();
    return results;
}

void PrintCliReport(const CliResults& results, std::FILE* out)
{
    std::fprintf(out, "\n5. tolvane-cli, run as a program (medians of %d runs)\n", results.runs);
    PrintTime(out,
              "scan of " + std::to_string(results.scanFiles) + " full-orbit files (" +
                  std::to_string(results.scanBytes / static_cast<std::int64_t>(kMegabyte)) + " MB)",
              results.scan);
    PrintTime(out, "cat of the same files > /dev/null", results.catFiles);
    std::fprintf(out, "  %-44s %8.2f\n", "ratio scan : cat",
                 results.scan.Median() / results.catFiles.Median());
    PrintTime(out, "trim --lines of a whole full-orbit file", results.trim);
    PrintTime(out, "cp of the same file", results.cp);
    std::fprintf(out, "  %-44s %8.2f\n", "ratio trim : cp",
                 results.trim.Median() / results.cp.Median());
    std::fprintf(out, "  peak resident memory, %.0f MB file against %.0f MB:\n",
                 static_cast<double>(results.largeBytes) / kMegabyte,
                 static_cast<double>(results.smallBytes) / kMegabyte);
    PrintMemory(out, "scan, full-orbit file", results.scanSmallKib);
    PrintMemory(out, "scan, ten orbits", results.scanLargeKib);
    PrintMemory(out, "trim, full-orbit file", results.trimSmallKib);
    PrintMemory(out, "trim, ten orbits", results.trimLargeKib);
}

} // namespace bench
