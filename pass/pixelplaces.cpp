#include "pass/pixelplaces.h"

#include "gac/vectorclones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace pass {
namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr std::size_t kTaps = 4;
/// Pixels from one tie point to the next, and before the first tie point.
constexpr std::size_t kSpacing = 8;
constexpr std::size_t kLead = TiePointColumn(0);
/// The line's pixels held kLead further on, so that the pixels of each block of kSpacing lie
/// between the same two tie points and take the same four: 52 blocks, the first and last
/// partly padding.
constexpr std::size_t kBlocks = (kLead + gac::kPixelsPerLine + kSpacing - 1) / kSpacing;
constexpr std::size_t kSlots = kBlocks * kSpacing;
/// Ten-thousandths of a degree in a quarter turn.
constexpr double kQuarterTurn = 90e4;
constexpr double kRadiansPerUnit = std::numbers::pi / 180e4;

/// The first of the four tie points that place the pixels of block b: those around the
/// block, kept where the window of four fits.
constexpr std::size_t FirstTap(std::size_t block)
{
    return std::clamp<std::size_t>(block, 2, gac::kTiePoints - kTaps + 2) - 2;
}

/// Each slot's Lagrange weights of its four tie points, tap by tap: the same for every line,
/// so worked out once.
struct WeightTable
{
    std::array<std::array<double, kSlots>, kTaps> weights{};
};

WeightTable MakeWeights()
{
    WeightTable table{};
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const double column = static_cast<double>(slot) - static_cast<double>(kLead);
        const std::size_t first = FirstTap(slot / kSpacing);
        for (std::size_t i = 0; i < kTaps; ++i) {
            double weight = 1.0;
            const auto at = static_cast<double>(TiePointColumn(first + i));
            for (std::size_t j = 0; j < kTaps; ++j) {
                if (j != i) {
                    const auto other = static_cast<double>(TiePointColumn(first + j));
                    weight *= (column - other) / (at - other);
                }
            }
            table.weights[i][slot] = weight;
        }
    }
    return table;
}

const WeightTable& Weights()
{
    static const WeightTable table = MakeWeights();
    return table;
}

/// atan(t) = t P(t²) for |t| up to tan(π/8): a least-squares fit on Chebyshev nodes, within
/// 4e-12 radians (3e-10 degrees) of the true value.
constexpr std::array<double, 7> kArcTangent{
    0.9999999998482044,  -0.3333332999123101,  0.19999786272125195, -0.1427964840206326,
    0.11021714865839798, -0.08368934968921836, 0.045512821816560536};
constexpr double kTanEighthPi = 0.41421356237309503;

/// What an arc tangent of y / x is taken of once the quadrant and octant are known: the
/// angle is `offset` + atan(numerator / denominator), turned back by `steep`. Branch-free,
/// like everything the pixel loops call, so that the compiler runs them over several pixels
/// at once.
struct Octant
{
    double numerator;
    double denominator;
    double offset;
    bool steep;
};

VECTOR_INLINE Octant ReduceToOctant(double y, double x) noexcept
{
    const double ax = std::abs(x);
    const double ay = std::abs(y);
    const bool steep = ay > ax;
    const double big = steep ? ay : ax;
    const double small = steep ? ax : ay;
    // Past tan(π/8): atan(t) = π/4 + atan((t - 1) / (t + 1)), with t = small / big.
    const bool far = small > kTanEighthPi * big;
    return {far ? small - big : small, far ? small + big : big, far ? std::numbers::pi / 4 : 0.0,
            steep};
}

/// The angle of the point (x, y) from its octant's reduced tangent `t`.
VECTOR_INLINE double AngleOf(const Octant& octant, double t, double y, double x) noexcept
{
    // The series in pairs of terms (Estrin's scheme) rather than term by term, so that each
    // step waits on fewer before it.
    const double u = t * t;
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const auto& c = kArcTangent;
    const double series =
        (c[0] + c[1] * u) + u2 * (c[2] + c[3] * u) + u4 * ((c[4] + c[5] * u) + u2 * c[6]);
    double angle = octant.offset + t * series;
    angle = octant.steep ? std::numbers::pi / 2 - angle : angle;
    angle = x < 0.0 ? std::numbers::pi - angle : angle;
    return std::copysign(angle, y);
}

/// sin x and cos x for |x| up to π/4: their Taylor series to the 15th and 16th power,
/// within 1e-16.
VECTOR_INLINE void SineCosineOfSmall(double x, double& sine, double& cosine) noexcept
{
    constexpr std::array<double, 6> kSine{1.0 / 6'227'020'800.0, -1.0 / 39'916'800.0,
                                          1.0 / 362'880.0,       -1.0 / 5'040.0,
                                          1.0 / 120.0,           -1.0 / 6.0};
    constexpr std::array<double, 8> kCosine{-1.0 / 87'178'291'200.0,
                                            1.0 / 479'001'600.0,
                                            -1.0 / 3'628'800.0,
                                            1.0 / 40'320.0,
                                            -1.0 / 720.0,
                                            1.0 / 24.0,
                                            -1.0 / 2.0,
                                            1.0};
    const double u = x * x;
    double s = -1.0 / 1'307'674'368'000.0;
    for (const double k : kSine) {
        s = s * u + k;
    }
    double c = 1.0 / 20'922'789'888'000.0;
    for (const double k : kCosine) {
        c = c * u + k;
    }
    sine = x + x * u * s;
    cosine = c;
}

/// sin and cos of an angle in ten-thousandths of a degree, |angle| up to 180°: the angle less
/// the nearest quarter turn, taken exactly in those units, then turned back by that quarter.
VECTOR_INLINE void SineCosine(double units, double& sine, double& cosine) noexcept
{
    // Adding and taking away 1.5 × 2^52 rounds to the nearest whole number.
    constexpr double kRound = 6'755'399'441'055'744.0;
    const double quarters = (units / kQuarterTurn + kRound) - kRound; // -2 to 2
    double s = 0.0;
    double c = 0.0;
    SineCosineOfSmall((units - quarters * kQuarterTurn) * kRadiansPerUnit, s, c);
    const double turns = std::abs(quarters);
    const bool odd = turns == 1.0;
    const double a = odd ? c : s;
    const double b = odd ? s : c;
    sine = (quarters == -1.0 || turns == 2.0) ? -a : a;
    cosine = (quarters == 1.0 || turns == 2.0) ? -b : b;
}

void Unplace(PixelPlaces& places)
{
    places.latitude.fill(std::numeric_limits<double>::quiet_NaN());
    places.longitude.fill(std::numeric_limits<double>::quiet_NaN());
}

} // namespace

double ArcTangent2(double y, double x) noexcept
{
    if (std::isnan(x) || std::isnan(y)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (x == 0.0 && y == 0.0) {
        return std::atan2(y, x); // the signed zeros and pi, as the C library gives them
    }
    const Octant octant = ReduceToOctant(y, x);
    return AngleOf(octant, octant.numerator / octant.denominator, y, x);
}

VECTOR_CLONES
void PlacePixels(std::span<const gac::GeoPoint, gac::kTiePoints> tiePoints, PixelPlaces& places)
{
    std::array<double, gac::kTiePoints> latitude{};
    std::array<double, gac::kTiePoints> longitude{};
    bool onTheGlobe = true;
    for (std::size_t k = 0; k < gac::kTiePoints; ++k) {
        const std::int64_t north = tiePoints[k].latitude;
        const std::int64_t east = tiePoints[k].longitude;
        onTheGlobe = onTheGlobe && std::abs(north) <= 900'000 && std::abs(east) <= 1'800'000;
        latitude[k] = static_cast<double>(north);
        longitude[k] = static_cast<double>(east);
    }
    if (!onTheGlobe) {
        Unplace(places);
        return;
    }
    // Each tie point's direction from the Earth's centre.
    std::array<double, gac::kTiePoints> x{};
    std::array<double, gac::kTiePoints> y{};
    std::array<double, gac::kTiePoints> z{};
    for (std::size_t k = 0; k < gac::kTiePoints; ++k) {
        double sinLatitude = 0.0;
        double cosLatitude = 0.0;
        double sinLongitude = 0.0;
        double cosLongitude = 0.0;
        SineCosine(latitude[k], sinLatitude, cosLatitude);
        SineCosine(longitude[k], sinLongitude, cosLongitude);
        x[k] = cosLatitude * cosLongitude;
        y[k] = cosLatitude * sinLongitude;
        z[k] = sinLatitude;
    }
    // Each pixel's, a cubic through its four tie points.
    const auto& weights = Weights().weights;
    // Every slot is written before it is read.
    std::array<double, kSlots> px;
    std::array<double, kSlots> py;
    std::array<double, kSlots> pz;
    for (std::size_t block = 0; block < kBlocks; ++block) {
        const std::size_t f = FirstTap(block);
        for (std::size_t slot = block * kSpacing; slot < (block + 1) * kSpacing; ++slot) {
            px[slot] = weights[0][slot] * x[f] + weights[1][slot] * x[f + 1] +
                       weights[2][slot] * x[f + 2] + weights[3][slot] * x[f + 3];
            py[slot] = weights[0][slot] * y[f] + weights[1][slot] * y[f + 1] +
                       weights[2][slot] * y[f + 2] + weights[3][slot] * y[f + 3];
            pz[slot] = weights[0][slot] * z[f] + weights[1][slot] * z[f + 1] +
                       weights[2][slot] * z[f + 2] + weights[3][slot] * z[f + 3];
        }
    }
    // The point lies a little inside the sphere; its direction is all that matters.
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        const double ex = px[pixel + kLead];
        const double ey = py[pixel + kLead];
        const double ez = pz[pixel + kLead];
        const double across = std::sqrt(ex * ex + ey * ey);
        const Octant north = ReduceToOctant(ez, across);
        const Octant east = ReduceToOctant(ey, ex);
        // Both tangents from one division; at a pole the longitude is 0.
        const double eastDenominator = east.denominator == 0.0 ? 1.0 : east.denominator;
        const double inverse = 1.0 / (north.denominator * eastDenominator);
        const double northTangent = north.numerator * eastDenominator * inverse;
        const double eastTangent = east.numerator * north.denominator * inverse;
        places.latitude[pixel] = AngleOf(north, northTangent, ez, across) * kDegreesPerRadian;
        places.longitude[pixel] = AngleOf(east, eastTangent, ey, ex) * kDegreesPerRadian;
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
