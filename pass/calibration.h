#pragma once

#include "gac/scanline.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Turning counts into what the instrument saw: reflectance in percent for channels 1, 2 and
// 3A, brightness temperature in kelvin for 3B, 4 and 5, from the coefficients each scan line
// carries and the constants of the header record.

namespace pass {

/// Byte offsets (0-based) of the calibration fields: in a scan line, and in the header record.
namespace calibrationfield {
/// Channel 1's operational slope 1, intercept 1, slope 2, intercept 2 and intersection
/// (5 i32); channels 2 and 3A follow, each after 60 bytes (the test and pre-launch sets).
inline constexpr std::size_t kVisible = 48;
inline constexpr std::size_t kVisibleStride = 60;
/// Channel 3B's operational coefficients 1 to 3 (3 i32); channels 4 and 5 follow, each after
/// 24 bytes (the test set).
inline constexpr std::size_t kThermal = 228;
inline constexpr std::size_t kThermalStride = 24;
/// In the header record: channel 3B's central wave number and constants 1 and 2 (3 i32);
/// channels 4 and 5 follow.
inline constexpr std::size_t kPlanckConstants = 280;
/// The bytes of a header record up to the end of the last constants.
inline constexpr std::size_t kHeaderEnd = kPlanckConstants + 36;
} // namespace calibrationfield

/// Channel 3A or 1 or 2: reflectance = slope * count + intercept, in percent, with the first
/// pair up to and including the intersection count and the second above it.
struct VisibleCalibration
{
    double slope1 = 0.0;
    double intercept1 = 0.0;
    double slope2 = 0.0;
    double intercept2 = 0.0;
    std::int32_t intersection = 0;
};

/// Channel 3B, 4 or 5: radiance = a0 + a1 count + a2 count², in mW/(m² sr cm⁻¹).
struct ThermalCalibration
{
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

/// What turns a thermal channel's radiance into its brightness temperature: the central wave
/// number (cm⁻¹) of the inverse Planck function, and the band correction T = (T* - a) / b.
struct PlanckConstants
{
    double waveNumber = 0.0;
    double a = 0.0;
    double b = 0.0;
};

/// Channels 3B, 4 and 5.
using ThermalConstants = std::array<PlanckConstants, 3>;

/// The coefficients of one scan line: channels 1, 2, 3A, then 3B, 4, 5.
struct LineCalibration
{
    std::array<VisibleCalibration, 3> visible{};
    std::array<ThermalCalibration, 3> thermal{};
};

/// The constants of the header record that starts at `bytes[0]`: wave numbers scaled by 10²
/// (3B) and 10³ (4 and 5), constants 1 by 10⁵ and 2 by 10⁶. Throws std::invalid_argument
/// when `bytes` holds fewer than calibrationfield::kHeaderEnd bytes.
ThermalConstants ReadThermalConstants(std::span<const std::byte> bytes);

/// The operational coefficients of the scan line that starts at `bytes[0]`: slopes scaled by
/// 10⁷, intercepts by 10⁶; thermal coefficients 1 and 2 by 10⁶, and 3 by 10⁶ but for
/// channels 4 and 5 from format version 3 on, by 10⁷ (3B's stays at 10⁶). Throws
/// std::invalid_argument when `bytes` holds fewer than kDecodedBytes.
LineCalibration ReadLineCalibration(std::span<const std::byte> bytes, std::uint16_t formatVersion);

/// The coefficients of the POD scan line that starts at `bytes[0]`: channels 1 and 2 each a
/// slope scaled by 2^30 and an intercept by 2^22 (reflectance in percent), one piece over
/// every count. Channel 3 and the thermal channels are left zero: their coefficients give a
/// radiance, and the file holds no constants to turn it into a temperature. Throws
/// std::invalid_argument when `bytes` holds fewer than gac::kPodRecordSize.
LineCalibration ReadPodLineCalibration(std::span<const std::byte> bytes);

/// The reflectance in percent of `count`; NaN when the slope of its piece is zero (no
/// calibration).
double Reflectance(const VisibleCalibration& calibration, std::uint16_t count) noexcept;

/// The brightness temperature in kelvin of `count`; NaN when the coefficients are all zero,
/// the constants' wave number is not above zero or their b is zero, or the radiance is not
/// above zero.
double BrightnessTemperature(const ThermalCalibration& calibration,
                             const PlanckConstants& constants, std::uint16_t count) noexcept;

/// The reflectances, as Reflectance gives them, of one channel's counts of a line: pixel p's
/// count (0-based) at counts[5 p + slot], slot 0 for channel 1, 1 for 2 and 2 for 3A.
void Reflectances(const VisibleCalibration& calibration, const gac::SensorCounts& counts,
                  std::size_t slot, std::span<float, gac::kPixelsPerLine> values) noexcept;

/// The brightness temperatures, as BrightnessTemperature gives them to a float's precision, of
/// one channel's counts of a line laid out as for Reflectances: slot 2 for channel 3B, 3 for 4
/// and 4 for 5.
void BrightnessTemperatures(const ThermalCalibration& calibration, const PlanckConstants& constants,
                            const gac::SensorCounts& counts, std::size_t slot,
                            std::span<float, gac::kPixelsPerLine> values) noexcept;

/// The brightness temperatures of counts 0 to 1023, as BrightnessTemperatures gives them.
void TemperaturesOfEveryCount(const ThermalCalibration& calibration,
                              const PlanckConstants& constants,
                              std::span<float, gac::kCountLevels> temperatures) noexcept;

/// The values in `table` of one channel's counts of a line, laid out as for Reflectances.
void LookUpCounts(std::span<const float, gac::kCountLevels> table, const gac::SensorCounts& counts,
                  std::size_t slot, std::span<float, gac::kPixelsPerLine> values) noexcept;

} // namespace pass
