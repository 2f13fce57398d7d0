// Writes GAC files with calibration coefficients for pygac to read, and beside each one the
// places and values the pass library makes of it: `<name>.gac` and `<name>.bin`, the latter
// holding, line after line, latitude, longitude and channels 1 to 5 of every pixel as
// little-endian doubles (NaN where there is none). One file passes near the north pole with
// lines of 3B and then of 3A, one crosses the date line under format version 2, and a POD file
// of NOAA-14 carries each line's own slopes and intercepts.
//
// Usage: pixels_for_pygac DIRECTORY

#include "fixtures/passgeometry.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/pixelreading.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr std::int32_t kLines = 400;
constexpr std::int64_t kOrbitMs = 6'090'000;
constexpr std::int64_t kStepMs = 5'000;
/// The orbit number the fixtures' files carry, and where it puts the ascending node.
constexpr double kOrbitPhase = 17930 % 97 / 97.0;

/// The moment of the orbit starting at `startMs` that scores highest by `score` of its
/// nadir, in steps of kStepMs.
std::int64_t BestMoment(std::int64_t startMs, const std::function<double(gac::GeoPoint)>& score)
{
    std::int64_t best = startMs;
    double bestScore = -1e300;
    for (std::int64_t ms = startMs; ms < startMs + kOrbitMs; ms += kStepMs) {
        const double value = score(fixtures::SwathAt(ms, kOrbitPhase).tiePoints[25]);
        if (value > bestScore) {
            bestScore = value;
            best = ms;
        }
    }
    return best;
}

/// Writes the pass library's places and values of the file `name`.gac as `name`.bin.
void WriteValues(const std::string& dir, const std::string& name)
{
    const std::string path = dir + "/" + name + ".gac";
    std::ofstream out(dir + "/" + name + ".bin", std::ios::binary);
    const gac::RecordFile file(path);
    const auto put = [&out](double value) {
        static_assert(std::endian::native == std::endian::little);
        out.write(reinterpret_cast<const char*>(&value), sizeof value);
    };
    pass::ScanPixels(file, gac::DetectFileFormat(file), {}, [&put](const pass::PixelLine& line) {
        for (const double value : line.places.latitude) {
            put(value);
        }
        for (const double value : line.places.longitude) {
            put(value);
        }
        for (const auto& channel : line.values) {
            for (const float value : channel) {
                put(value);
            }
        }
    });
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + name + ".bin");
    }
}

void Write(const std::string& dir, const std::string& name, std::int64_t middleMs,
           std::uint16_t formatVersion, bool laterHalf3A)
{
    fixtures::GacFileRecipe recipe;
    recipe.formatVersion = formatVersion;
    recipe.calibration = fixtures::RealisticCalibration();
    recipe.lines = fixtures::PassLines(gac::TimeFromMilliseconds(middleMs - 250 * kLines), kLines);
    if (laterHalf3A) {
        for (std::size_t i = kLines / 2; i < recipe.lines.size(); ++i) {
            recipe.lines[i].bitField = 1;
        }
    }
    fixtures::WriteRealisticGacFile(dir + "/" + name + ".gac", recipe);
    WriteValues(dir, name);
}

std::int32_t Fixed(double value, double scale)
{
    return static_cast<std::int32_t>(std::lround(value * scale));
}

/// A POD file whose lines carry NOAA-14-like coefficients: channels 1 and 2 slopes of three
/// decimals (as pygac rounds its own) with the dark counts 39 and 40, and radiance lines for
/// channels 3 to 5.
void WritePod(const std::string& dir, std::int64_t middleMs)
{
    constexpr double kSlope = 1U << 30U;
    constexpr double kIntercept = 1U << 22U;
    fixtures::PodFileRecipe recipe;
    recipe.calibration = std::array<std::int32_t, 10>{
        Fixed(0.105, kSlope),           Fixed(-0.105 * 39, kIntercept), Fixed(0.131, kSlope),
        Fixed(-0.131 * 40, kIntercept), Fixed(-0.0016, kSlope),         Fixed(1.64, kIntercept),
        Fixed(-0.162, kSlope),          Fixed(165.3, kIntercept),       Fixed(-0.181, kSlope),
        Fixed(183.5, kIntercept)};
    recipe.lines = fixtures::PassLines(gac::TimeFromMilliseconds(middleMs - 250 * kLines), kLines);
    fixtures::WritePodGacFile(dir + "/pod_noaa14.gac", recipe);
    WriteValues(dir, "pod_noaa14");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    try {
        const std::int64_t dayStart =
            gac::MillisecondsSinceEpoch({2004, 75, 0}); // 2004-03-15, as NOAA-16 flew
        Write(argv[1], "near_pole",
              BestMoment(dayStart, [](gac::GeoPoint p) { return p.latitude; }), 5, true);
        Write(argv[1], "date_line",
              BestMoment(dayStart,
                         [](gac::GeoPoint p) {
                             return std::abs(p.longitude) - std::abs(p.latitude) * 1e-3;
                         }),
              2, false);
        WritePod(argv[1], gac::MillisecondsSinceEpoch({1996, 144, 20 * 3'600'000}));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
