#include "pass/pixelplaces.h"

#include "gac/bigendian.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pass {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTenThousandths = 1e-4;
constexpr std::size_t kTaps = 4;
/// Bit 27 of the quality indicators: the line carries no earth location.

/// Which four tie points place a pixel, and how much each one counts.
struct PixelWeights
{
    std::size_t first = 0;
    std::array<double, kTaps> weights{};
};

using WeightTable = std::array<PixelWeights, gac::kPixelsPerLine>;

/// The Lagrange weights of the four tie points around each pixel: the same for every line,
/// so worked out once.
WeightTable MakeWeights()
{
    WeightTable table{};
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        const double column = static_cast<double>(pixel);
        // The tie point at or before the pixel, kept where the window of four fits.
        const double before = std::floor((column - static_cast<double>(TiePointColumn(0))) / 8.0);
        const auto last = static_cast<double>(gac::kTiePoints - kTaps);
        const auto first = static_cast<std::size_t>(std::clamp(before - 1.0, 0.0, last));
        PixelWeights& entry = table[pixel];
        entry.first = first;
        for (std::size_t i = 0; i < kTaps; ++i) {
            double weight = 1.0;
            const auto at = static_cast<double>(TiePointColumn(first + i));
            for (std::size_t j = 0; j < kTaps; ++j) {
                if (j != i) {
                    const auto other = static_cast<double>(TiePointColumn(first + j));
                    weight *= (column - other) / (at - other);
                }
            }
            entry.weights[i] = weight;
        }
    }
    return table;
}

/// atan(t) = t P(t²) for |t| up to tan(π/8): a least-squares fit on Chebyshev nodes, within
/// 4e-12 radians (3e-10 degrees) of the true value.
constexpr std::array<double, 7> kArcTangent{
    0.9999999998482044,  -0.3333332999123101,  0.19999786272125195, -0.1427964840206326,
    0.11021714865839798, -0.08368934968921836, 0.045512821816560536};

} // namespace

double ArcTangent2(double y, double x) noexcept
{
    if (std::isnan(x) || std::isnan(y)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double ax = std::abs(x);
    const double ay = std::abs(y);
    const bool steep = ay > ax;
    const double big = steep ? ay : ax;
    if (big == 0.0) {
        return std::atan2(y, x); // the signed zeros and pi, as the C library gives them
    }
    double t = (steep ? ax : ay) / big; // 0 to 1
    double angle = 0.0;
    constexpr double kTanEighthPi = 0.41421356237309503;
    if (t > kTanEighthPi) {
        // atan(t) = π/4 + atan((t - 1) / (t + 1)), the latter within tan(π/8) of 0.
        t = (t - 1.0) / (t + 1.0);
        angle = std::numbers::pi / 4;
    }
    const double u = t * t;
    double series = kArcTangent.back();
    for (auto c = kArcTangent.rbegin() + 1; c != kArcTangent.rend(); ++c) {
        series = series * u + *c;
    }
    angle += t * series;
    if (steep) {
        angle = std::numbers::pi / 2 - angle;
    }
    if (x < 0.0) {
        angle = std::numbers::pi - angle;
    }
    return y < 0.0 ? -angle : angle;
}

namespace {

void Unplace(PixelPlaces& places)
{
    places.latitude.fill(std::numeric_limits<double>::quiet_NaN());
    places.longitude.fill(std::numeric_limits<double>::quiet_NaN());
}

const WeightTable& Weights()
{
    static const WeightTable table = MakeWeights();
    return table;
}

} // namespace

void PlacePixels(std::span<const gac::GeoPoint, gac::kTiePoints> tiePoints, PixelPlaces& places)
{
    std::array<double, gac::kTiePoints> x{};
    std::array<double, gac::kTiePoints> y{};
    std::array<double, gac::kTiePoints> z{};
    for (std::size_t k = 0; k < gac::kTiePoints; ++k) {
        const double latitude = tiePoints[k].latitude * kTenThousandths;
        const double longitude = tiePoints[k].longitude * kTenThousandths;
        if (std::abs(latitude) > 90.0 || std::abs(longitude) > 180.0) {
            Unplace(places);
            return;
        }
        const double cosLatitude = std::cos(latitude * kRadiansPerDegree);
        x[k] = cosLatitude * std::cos(longitude * kRadiansPerDegree);
        y[k] = cosLatitude * std::sin(longitude * kRadiansPerDegree);
        z[k] = std::sin(latitude * kRadiansPerDegree);
    }
    const WeightTable& table = Weights();
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        const PixelWeights& entry = table[pixel];
        double px = 0.0;
        double py = 0.0;
        double pz = 0.0;
        for (std::size_t i = 0; i < kTaps; ++i) {
            px += entry.weights[i] * x[entry.first + i];
            py += entry.weights[i] * y[entry.first + i];
            pz += entry.weights[i] * z[entry.first + i];
        }
        // The point lies a little inside the sphere; its direction is all that matters.
        places.latitude[pixel] = ArcTangent2(pz, std::sqrt(px * px + py * py)) / kRadiansPerDegree;
        places.longitude[pixel] = ArcTangent2(py, px) / kRadiansPerDegree;
    }
}

void PlaceLine(std::span<const std::byte> bytes, PixelPlaces& places,
               const gac::LineDecoding& decoding)
{
    const gac::ScanLine line = decoding.Decode(bytes);
    if (decoding.NoEarthLocation(bytes)) {
        Unplace(places);
        return;
    }
    PlacePixels(line.tiePoints, places);
}

} // namespace pass
