#include "pass/calibration.h"

#include "gac/bigendian.h"
#include "gac/podline.h"
#include "gac/vectorclones.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace pass {
namespace {

/// The radiation constants of the Planck function in the units of the radiances:
/// c1 = 2hc² in mW/(m² sr cm⁻⁴), c2 = hc/k in cm K.
constexpr double kC1 = 1.1910427e-5;
constexpr double kC2 = 1.4387752;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double Scaled(std::span<const std::byte> bytes, std::size_t offset, double scale)
{
    return gac::ReadI32(bytes, offset) / scale;
}

/// ln x for x from 1 up to the largest float, within 1e-7 of std::log, without branches so
/// that a loop over pixels runs over several at once: x = 2^k m with m within √2 of 1, and
/// ln m = 2 atanh(s) with s = (m - 1) / (m + 1), at most 0.172, as a series in s².
VECTOR_INLINE float LogOfAtLeastOne(float x) noexcept
{
    constexpr std::uint32_t kBitsOfRootHalf = 0x3F35'04F3U;
    constexpr float kExponentUnit = 1U << 23U;
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t k = (bits - kBitsOfRootHalf) >> 23U;
    const float m = std::bit_cast<float>(bits - (k << 23U));
    // k as a float: its bits under those of 2^23, less 2^23.
    const float exponent =
        std::bit_cast<float>(k | std::bit_cast<std::uint32_t>(kExponentUnit)) - kExponentUnit;
    const float s = (m - 1.0F) / (m + 1.0F);
    const float z = s * s;
    const float z2 = z * z;
    const float series = (1.0F + z * (1.0F / 3.0F)) + z2 * (1.0F / 5.0F + z * (1.0F / 7.0F)) +
                         z2 * z2 * (1.0F / 9.0F);
    return exponent * std::numbers::ln2_v<float> + 2.0F * s * series;
}

constexpr float kNoTemperature = std::numeric_limits<float>::quiet_NaN();

/// The brightness temperature of a count for one line's coefficients, written for loops over
/// many counts: the radiance in double, as the coefficients' terms nearly cancel for cold
/// scenes; the rest in float, which holds the temperature to a hundred-thousandth of a kelvin
/// and divides twice as many counts at a time.
class InversePlanck
{
public:
    InversePlanck(const ThermalCalibration& calibration, const PlanckConstants& constants) noexcept
        : m_known((calibration.a0 != 0.0 || calibration.a1 != 0.0 || calibration.a2 != 0.0) &&
                  constants.waveNumber > 0.0 && constants.b != 0.0),
          m_a0(calibration.a0), m_a1(calibration.a1), m_a2(calibration.a2),
          m_first(static_cast<float>(kC1 * constants.waveNumber * constants.waveNumber *
                                     constants.waveNumber)),
          m_second(static_cast<float>(kC2 * constants.waveNumber)),
          m_perB(m_known ? static_cast<float>(1.0 / constants.b) : 0.0F),
          m_aPerB(m_known ? static_cast<float>(constants.a / constants.b) : 0.0F)
    {}

    /// Whether the coefficients and constants give temperatures at all.
    bool Known() const noexcept { return m_known; }

    VECTOR_INLINE float operator()(double count) const noexcept
    {
        const double radiance = m_a0 + m_a1 * count + m_a2 * count * count;
        const float ratio = m_first / static_cast<float>(radiance);
        // A radiance not above zero, or so small that the ratio overflows, has no temperature.
        const bool known =
            radiance > 0.0 && ratio > 0.0F && ratio <= std::numeric_limits<float>::max();
        const float x = known ? ratio : 1.0F;
        // ln(1 + x); below 1/16, where 1 + x would lose x's last digits, its series (within
        // 1e-8), for radiances far beyond any scene's.
        const float series =
            x * (1.0F - x * (0.5F - x * (1.0F / 3.0F -
                                         x * (0.25F - x * (1.0F / 5.0F - x * (1.0F / 6.0F))))));
        const float logarithm = x < 0.0625F ? series : LogOfAtLeastOne(1.0F + x);
        const float effective = m_second / logarithm;
        return known ? effective * m_perB - m_aPerB : kNoTemperature;
    }

private:
    bool m_known;
    double m_a0;
    double m_a1;
    double m_a2;
    float m_first;
    float m_second;
    float m_perB;
    float m_aPerB;
};

} // namespace

ThermalConstants ReadThermalConstants(std::span<const std::byte> bytes)
{
    if (bytes.size() < calibrationfield::kHeaderEnd) {
        throw std::invalid_argument("a header record's constants need " +
                                    std::to_string(calibrationfield::kHeaderEnd) + " bytes");
    }
    ThermalConstants constants{};
    for (std::size_t channel = 0; channel < constants.size(); ++channel) {
        const std::size_t at = calibrationfield::kPlanckConstants + 12 * channel;
        constants[channel] = {Scaled(bytes, at, channel == 0 ? 1e2 : 1e3),
                              Scaled(bytes, at + 4, 1e5), Scaled(bytes, at + 8, 1e6)};
    }
    return constants;
}

LineCalibration ReadLineCalibration(std::span<const std::byte> bytes, std::uint16_t formatVersion)
{
    if (bytes.size() < gac::kDecodedBytes) {
        throw std::invalid_argument("a scan line needs " + std::to_string(gac::kDecodedBytes) +
                                    " bytes");
    }
    LineCalibration calibration;
    for (std::size_t channel = 0; channel < calibration.visible.size(); ++channel) {
        const std::size_t at =
            calibrationfield::kVisible + calibrationfield::kVisibleStride * channel;
        calibration.visible[channel] = {Scaled(bytes, at, 1e7), Scaled(bytes, at + 4, 1e6),
                                        Scaled(bytes, at + 8, 1e7), Scaled(bytes, at + 12, 1e6),
                                        gac::ReadI32(bytes, at + 16)};
    }
    for (std::size_t channel = 0; channel < calibration.thermal.size(); ++channel) {
        const std::size_t at =
            calibrationfield::kThermal + calibrationfield::kThermalStride * channel;
        // Channels 4 and 5's quadratic term gained a digit when the format moved to version 3;
        // 3B's, zero in practice, kept its scale.
        const double quadraticScale = channel > 0 && formatVersion >= 3 ? 1e7 : 1e6;
        calibration.thermal[channel] = {Scaled(bytes, at, 1e6), Scaled(bytes, at + 4, 1e6),
                                        Scaled(bytes, at + 8, quadraticScale)};
    }
    return calibration;
}

LineCalibration ReadPodLineCalibration(std::span<const std::byte> bytes)
{
    if (bytes.size() < gac::kPodRecordSize) {
        std::string message = "a POD scan line needs ";
        message += std::to_string(gac::kPodRecordSize);
        message += " bytes";
        throw std::invalid_argument(message);
    }
    constexpr double kSlopeScale = 1U << 30U;
    constexpr double kInterceptScale = 1U << 22U;
    LineCalibration calibration;
    for (std::size_t channel = 0; channel < 2; ++channel) {
        const std::size_t at = gac::podline::kCalibration + channel * 8;
        const double slope = gac::ReadI32(bytes, at) / kSlopeScale;
        const double intercept = gac::ReadI32(bytes, at + 4) / kInterceptScale;
        calibration.visible[channel] = {slope, intercept, slope, intercept, gac::kCountLevels - 1};
    }
    return calibration;
}

double Reflectance(const VisibleCalibration& calibration, std::uint16_t count) noexcept
{
    const bool low = count <= calibration.intersection;
    const double slope = low ? calibration.slope1 : calibration.slope2;
    if (slope == 0.0) {
        return kNoValue;
    }
    return slope * count + (low ? calibration.intercept1 : calibration.intercept2);
}

double BrightnessTemperature(const ThermalCalibration& calibration,
                             const PlanckConstants& constants, std::uint16_t count) noexcept
{
    if ((calibration.a0 == 0.0 && calibration.a1 == 0.0 && calibration.a2 == 0.0) ||
        !(constants.waveNumber > 0.0) || constants.b == 0.0) {
        return kNoValue;
    }
    const double c = count;
    const double radiance = calibration.a0 + calibration.a1 * c + calibration.a2 * c * c;
    if (!(radiance > 0.0)) {
        return kNoValue;
    }
    const double nu = constants.waveNumber;
    const double effective = kC2 * nu / std::log1p(kC1 * nu * nu * nu / radiance);
    return (effective - constants.a) / constants.b;
}

VECTOR_CLONES
void Reflectances(const VisibleCalibration& calibration, const gac::SensorCounts& counts,
                  std::size_t slot, std::span<float, gac::kPixelsPerLine> values) noexcept
{
    // A piece without a slope gives no value: NaN through its intercept.
    const double slope1 = calibration.slope1;
    const double slope2 = calibration.slope2;
    const double intercept1 = slope1 == 0.0 ? kNoValue : calibration.intercept1;
    const double intercept2 = slope2 == 0.0 ? kNoValue : calibration.intercept2;
    // Counts run to 1023, so an intersection beyond that range is as good as its end.
    const auto intersection =
        static_cast<std::uint16_t>(std::clamp(calibration.intersection, -1, gac::kCountLevels) + 1);
    const std::uint16_t* count = counts.data() + slot;
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        const std::uint16_t n = count[gac::kChannels * pixel];
        const bool low = n < intersection;
        const double c = n;
        values[pixel] = static_cast<float>(low ? slope1 * c + intercept1 : slope2 * c + intercept2);
    }
}

VECTOR_CLONES
void BrightnessTemperatures(const ThermalCalibration& calibration, const PlanckConstants& constants,
                            const gac::SensorCounts& counts, std::size_t slot,
                            std::span<float, gac::kPixelsPerLine> values) noexcept
{
    const InversePlanck temperature(calibration, constants);
    if (!temperature.Known()) {
        std::ranges::fill(values, kNoTemperature);
        return;
    }
    const std::uint16_t* count = counts.data() + slot;
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        values[pixel] = temperature(count[gac::kChannels * pixel]);
    }
}

VECTOR_CLONES
void TemperaturesOfEveryCount(const ThermalCalibration& calibration,
                              const PlanckConstants& constants,
                              std::span<float, gac::kCountLevels> temperatures) noexcept
{
    const InversePlanck temperature(calibration, constants);
    if (!temperature.Known()) {
        std::ranges::fill(temperatures, kNoTemperature);
        return;
    }
    for (std::size_t count = 0; count < temperatures.size(); ++count) {
        temperatures[count] = temperature(static_cast<double>(count));
    }
}

VECTOR_CLONES
void LookUpCounts(std::span<const float, gac::kCountLevels> table, const gac::SensorCounts& counts,
                  std::size_t slot, std::span<float, gac::kPixelsPerLine> values) noexcept
{
    const std::uint16_t* count = counts.data() + slot;
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        // Counts are 10 bits wide, so each indexes the table.
        values[pixel] = table[count[gac::kChannels * pixel] & (gac::kCountLevels - 1U)];
    }
}

} // namespace pass
