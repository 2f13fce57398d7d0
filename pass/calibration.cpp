#include "pass/calibration.h"

#include "gac/bigendian.h"
#include "gac/podline.h"

#include <cmath>
#include <limits>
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
    // The quadratic term gained a digit when the format moved to version 3.
    const double quadraticScale = formatVersion >= 3 ? 1e7 : 1e6;
    for (std::size_t channel = 0; channel < calibration.thermal.size(); ++channel) {
        const std::size_t at =
            calibrationfield::kThermal + calibrationfield::kThermalStride * channel;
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
        constants.waveNumber == 0.0 || constants.b == 0.0) {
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

} // namespace pass
