#include "bench/pixelbenchmark.h"

#include "bench/benchfiles.h"
#include "bench/clibenchmark.h"
#include "bench/system.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/coastmarks.h"
#include "pass/pixelreading.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace bench {
namespace {

constexpr double kMegabyte = 1e6;
constexpr double kMebibyteInKib = 1024;

/// Every pixel's place and values of the file, made and let go line by line; returns a sum
/// of them, so that no work can be left out.
double PixelsOfFile(const std::string& path)
{
    const gac::RecordFile file(path);
    double sum = 0;
    pass::ScanPixels(file, gac::DetectFileFormat(file), {}, [&sum](const pass::PixelLine& line) {
        sum += line.places.latitude[204] + line.values[3][204];
    });
    return sum;
}

/// The places of every pixel of the file, kept.
std::vector<pass::PixelPlaces> PlacesOfFile(const std::string& path)
{
    const gac::RecordFile file(path);
    std::vector<pass::PixelPlaces> places;
    pass::ScanPixels(file, gac::DetectFileFormat(file), {},
                     [&places](const pass::PixelLine& line) { places.push_back(line.places); });
    return places;
}

std::int64_t MarkedPixels(const pass::SwathMarks& marks)
{
    std::int64_t count = 0;
    for (std::size_t line = 0; line < marks.Lines(); ++line) {
        count += std::ranges::count(marks.Line(line), std::uint8_t{1});
    }
    return count;
}

std::vector<std::string> PixelsJson(const std::string& cli, const std::string& path,
                                    std::int32_t endLine)
{
    return {cli, "pixels", path, "--lines", "1:" + std::to_string(endLine), "--json"};
}

} // namespace

PixelResults RunPixelBenchmark(const std::string& cli, int runs)
{
    PixelResults results;
    results.runs = runs;
    const TemporaryDirectory scratch;
    const std::string& directory = scratch.Path();
    const BenchFile orbit = SinglePass();
    std::fprintf(stderr, "writing a full-orbit file into %s\n", directory.c_str());
    Write(directory, orbit);
    const std::string path = directory + orbit.name;
    results.fileBytes = orbit.bytes;
    results.lines = orbit.records - 1;
    const std::string jsonPath = directory + "pixels.jsonl";
    RunTimed(PixelsJson(cli, path, orbit.records), jsonPath); // warm cache
    results.jsonBytes = static_cast<std::int64_t>(std::filesystem::file_size(jsonPath));
    std::filesystem::remove(jsonPath);
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "pixels run %d of %d\n", run + 1, runs);
        volatile double sum = 0;
        results.library.Add(TimeSeconds([&] { sum = PixelsOfFile(path); }));
        results.json.Add(RunTimed(PixelsJson(cli, path, orbit.records)));
        results.catFile.Add(RunTimed({"cat", path}));
    }
    const std::vector<pass::PixelPlaces> places = PlacesOfFile(path);
    for (int run = 0; run < runs; ++run) {
        std::optional<pass::Coastlines> coast;
        results.coastRead.Add(TimeSeconds([&] { coast = pass::Coastlines::Read(); }));
        pass::SwathMarks marks;
        results.coastMarks.Add(TimeSeconds([&] { marks = pass::MarkCoastlines(*coast, places); }));
        results.coastPixels = MarkedPixels(marks);
    }
    results.tenthKib = PeakKib(PixelsJson(cli, path, orbit.records / 10), directory);
    results.wholeKib = PeakKib(PixelsJson(cli, path, orbit.records), directory);
    return results;
}

void PrintPixelReport(const PixelResults& results, std::FILE* out)
{
    const auto time = [out](const char* what, const Samples& samples) {
        std::fprintf(out, "  %-44s %8.1f ms  (%.1f to %.1f)\n", what, samples.Median() * 1e3,
                     samples.Min() * 1e3, samples.Max() * 1e3);
    };
    const auto ratio = [out](const char* what, double value) {
        std::fprintf(out, "  %-44s %8.2f\n", what, value);
    };
    std::fprintf(out,
                 "\n7. Every pixel's place and calibrated values, a full-orbit file of %d lines, "
                 "%.0f MB (medians of %d runs)\n",
                 results.lines, static_cast<double>(results.fileBytes) / kMegabyte, results.runs);
    time("places and values, the library, nothing printed", results.library);
    time("cat of the same file > /dev/null", results.catFile);
    ratio("ratio library : cat", results.library.Median() / results.catFile.Median());
    time("pixels --json of every line > /dev/null", results.json);
    ratio("ratio pixels --json : cat", results.json.Median() / results.catFile.Median());
    const double numbers = 7.0 * 409 * results.lines;
    std::fprintf(out, "  %-44s %8.1f MB, %.1f million numbers\n", "pixels --json prints",
                 static_cast<double>(results.jsonBytes) / kMegabyte, numbers / 1e6);
    std::fprintf(out, "  %-44s %8.1f MB/s, %.1f million numbers/s\n", "pixels --json writes",
                 static_cast<double>(results.jsonBytes) / kMegabyte / results.json.Median(),
                 numbers / 1e6 / results.json.Median());
    time("reading the packaged coastlines", results.coastRead);
    time("coastlines of every line, places known", results.coastMarks);
    std::fprintf(out, "  %-44s %8lld\n", "pixels the coastlines mark",
                 static_cast<long long>(results.coastPixels));
    std::fprintf(out, "  %-44s %8.1f MiB\n", "peak memory, pixels --json of a tenth",
                 static_cast<double>(results.tenthKib) / kMebibyteInKib);
    std::fprintf(out, "  %-44s %8.1f MiB\n", "peak memory, pixels --json of every line",
                 static_cast<double>(results.wholeKib) / kMebibyteInKib);
}

} // namespace bench
