#include "fixtures/realisticgac.h"
#include "gac/bigendian.h"
#include "gac/podline.h"
#include "pass/calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pass {
namespace {

/// A scan line carrying the fixtures' realistic coefficients.
std::vector<std::byte> CalibratedLine()
{
    fixtures::GacFileRecipe recipe;
    recipe.calibration = fixtures::RealisticCalibration();
    return fixtures::ScanLineBytes(recipe, fixtures::PassLines({2004, 75, 0}, 1).front());
}

constexpr VisibleCalibration kChannel1{0.05, -2.0, 0.15, -52.0, 500};

// Reflectance = slope * count + intercept (percent), the first piece up to the
// intersection count: 0.05 * 40 - 2 = 0, 0.05 * 500 - 2 = 23, 0.15 * 501 - 52 = 23.15.
TEST(Calibration, ReflectanceTakesThePieceOnTheCountsSideOfTheIntersection)
{
    const struct
    {
        std::uint16_t count;
        double percent;
    } rows[] = {{0, -2.0}, {40, 0.0}, {500, 23.0}, {501, 23.15}, {1000, 98.0}, {1023, 101.45}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_NEAR(Reflectance(kChannel1, row.count), row.percent, 1e-9);
    }
}

TEST(Calibration, ZeroSlopeGivesNoReflectance)
{
    EXPECT_TRUE(std::isnan(Reflectance({}, 300)));
    // A line whose second piece is missing still has its first.
    const VisibleCalibration firstOnly{0.05, -2.0, 0.0, 0.0, 500};
    EXPECT_NEAR(Reflectance(firstOnly, 300), 13.0, 1e-9);
    EXPECT_TRUE(std::isnan(Reflectance(firstOnly, 501)));
}

// By hand from the guide's steps: radiance N = a0 + a1 C + a2 C², then
// T* = c2 ν / ln(1 + c1 ν³ / N) and T = (T* - A) / B, with c1 = 1.1910427e-5 and
// c2 = 1.4387752.
TEST(Calibration, BrightnessTemperatureInvertsPlanckWithTheBandCorrection)
{
    const PlanckConstants channel4{917.229, 0.33238, 0.998522};
    const PlanckConstants channel5{838.126, 0.67462, 0.998363};
    const PlanckConstants channel3b{2700.11, 1.59246, 0.998147};
    const struct
    {
        const char* name;
        ThermalCalibration calibration;
        PlanckConstants constants;
        std::uint16_t count;
        double kelvin;
    } rows[] = {
        // N = 167.79708 - 67.7968 + 0.32 = 100.32028
        {"4", {167.79708, -0.169492, 2e-6}, channel4, 400, 291.518831},
        // the same with the quadratic term ten times as large: N = 103.20028
        {"4, a2 x 10", {167.79708, -0.169492, 2e-5}, channel4, 400, 293.334204},
        // N = 181.355932 - 128.233 + 0.735 = 53.857932
        {"5", {181.355932, -0.18319, 1.5e-6}, channel5, 700, 247.001912},
        // N = 1.50975 - 0.61 = 0.89975
        {"3B", {1.50975, -0.001525, 0.0}, channel3b, 400, 310.501472},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(BrightnessTemperature(row.calibration, row.constants, row.count), row.kelvin,
                    1e-5);
    }
}

TEST(Calibration, MissingCoefficientsOrConstantsOrNoRadianceGiveNoTemperature)
{
    const ThermalCalibration channel3b{1.50975, -0.001525, 0.0};
    const PlanckConstants constants{2700.11, 1.59246, 0.998147};
    EXPECT_TRUE(std::isnan(BrightnessTemperature({}, constants, 400)));
    EXPECT_TRUE(std::isnan(BrightnessTemperature(channel3b, {}, 400)));
    EXPECT_TRUE(std::isnan(BrightnessTemperature(channel3b, {2700.11, 1.59246, 0.0}, 400)));
    // 1.50975 - 0.001525 * 990 = 0: colder than anything with a temperature.
    EXPECT_TRUE(std::isnan(BrightnessTemperature(channel3b, constants, 990)));
    EXPECT_TRUE(std::isnan(BrightnessTemperature(channel3b, constants, 1023)));
    EXPECT_FALSE(std::isnan(BrightnessTemperature(channel3b, constants, 989)));
}

/// Counts laid out as a line's sensor data holds them, pixel p's count of slot s at 5 p + s:
/// slot s of pixel p is (p * 5 + s * 211) mod 1024, so that each slot runs through every count
/// in turn.
gac::SensorCounts CountsInEverySlot()
{
    gac::SensorCounts counts{};
    for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
        for (std::size_t slot = 0; slot < 5; ++slot) {
            counts[5 * pixel + slot] = static_cast<std::uint16_t>((pixel * 5 + slot * 211) % 1024);
        }
    }
    return counts;
}

// The loops over a whole line's counts, and over every count at once, give what the
// functions of one count give: reflectances to a float's rounding, temperatures within a
// ten-thousandth of a kelvin (they work in float once the radiance is known), and no value
// wherever those give none.
TEST(Calibration, WholeLinesAndEveryCountAgreeWithOneCountAtATime)
{
    const struct
    {
        const char* name;
        ThermalCalibration calibration;
        PlanckConstants constants;
    } thermal[] = {
        {"3B, no radiance from count 990", {1.50975, -0.001525, 0.0}, {2700.11, 1.59246, 0.998147}},
        {"4", {167.79708, -0.169492, 2e-6}, {917.229, 0.33238, 0.998522}},
        {"4, quadratic", {167.79708, -0.169492, 2e-5}, {917.229, 0.33238, 0.998522}},
        {"5", {181.355932, -0.18319, 1.5e-6}, {838.126, 0.67462, 0.998363}},
        {"no coefficients", {}, {917.229, 0.33238, 0.998522}},
        {"no band correction", {167.79708, -0.169492, 2e-6}, {917.229, 0.33238, 0.0}},
    };
    const gac::SensorCounts counts = CountsInEverySlot();
    const auto expectNear = [](float got, double expected, double tolerance) {
        ASSERT_EQ(std::isnan(got), std::isnan(expected)) << got << " for " << expected;
        if (!std::isnan(expected)) {
            ASSERT_NEAR(got, expected, tolerance);
        }
    };
    for (const auto& row : thermal) {
        SCOPED_TRACE(row.name);
        std::array<float, gac::kCountLevels> everyCount{};
        TemperaturesOfEveryCount(row.calibration, row.constants, everyCount);
        for (std::size_t count = 0; count < everyCount.size(); ++count) {
            SCOPED_TRACE(count);
            expectNear(everyCount[count],
                       BrightnessTemperature(row.calibration, row.constants,
                                             static_cast<std::uint16_t>(count)),
                       1e-4);
        }
        for (const std::size_t slot : {2U, 3U, 4U}) {
            std::array<float, gac::kPixelsPerLine> line{};
            BrightnessTemperatures(row.calibration, row.constants, counts, slot, line);
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
                SCOPED_TRACE(pixel);
                expectNear(
                    line[pixel],
                    BrightnessTemperature(row.calibration, row.constants, counts[5 * pixel + slot]),
                    1e-4);
            }
        }
    }
    const struct
    {
        const char* name;
        VisibleCalibration calibration;
    } visible[] = {
        {"two pieces", kChannel1},
        {"first piece only", {0.05, -2.0, 0.0, 0.0, 500}},
        {"no coefficients", {}},
        {"intersection below every count", {0.05, -2.0, 0.15, -52.0, -7}},
        {"intersection above every count", {0.05, -2.0, 0.15, -52.0, 5000}},
    };
    for (const auto& row : visible) {
        SCOPED_TRACE(row.name);
        for (const std::size_t slot : {0U, 1U, 2U}) {
            std::array<float, gac::kPixelsPerLine> line{};
            Reflectances(row.calibration, counts, slot, line);
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
                SCOPED_TRACE(pixel);
                const double expected = Reflectance(row.calibration, counts[5 * pixel + slot]);
                expectNear(line[pixel], expected, 1e-6 * (1.0 + std::abs(expected)));
            }
        }
    }
}

// Coefficients no scene gives, as a damaged line may hold: a radiance so large against the
// wave number that 1 + c1 ν³ / N rounds to 1 in float still gives the finite temperature the
// one-count function gives, and a wave number below zero gives none.
TEST(Calibration, WholeLinesGiveFiniteTemperaturesOrNoneForCoefficientsNoSceneGives)
{
    const ThermalCalibration huge{2000.0, 2000.0, 2000.0};
    const PlanckConstants tiny{0.001, 0.0, 1.0};
    std::array<float, gac::kCountLevels> temperatures{};
    TemperaturesOfEveryCount(huge, tiny, temperatures);
    for (std::size_t count = 0; count < temperatures.size(); ++count) {
        SCOPED_TRACE(count);
        const double expected =
            BrightnessTemperature(huge, tiny, static_cast<std::uint16_t>(count));
        ASSERT_TRUE(std::isfinite(temperatures[count]));
        ASSERT_NEAR(temperatures[count], expected, 1e-5 * expected);
    }
    const PlanckConstants negative{-917.229, 0.33238, 0.998522};
    TemperaturesOfEveryCount({167.79708, -0.169492, 2e-6}, negative, temperatures);
    EXPECT_TRUE(std::ranges::all_of(temperatures, [](float t) { return std::isnan(t); }));
    EXPECT_TRUE(std::isnan(BrightnessTemperature({167.79708, -0.169492, 2e-6}, negative, 400)));
}

// The quadratic term of each thermal channel, stored as 1 234 567 in a line: 10⁶ to the
// unit up to format version 2; from version 3 on 10⁷ for channels 4 and 5, while 3B's keeps
// 10⁶ (as NOAA's own reader of the format takes it).
TEST(Calibration, EachThermalChannelsQuadraticTermTakesTheScaleOfItsChannelAndVersion)
{
    std::vector<std::byte> line = CalibratedLine();
    for (std::size_t channel = 0; channel < 3; ++channel) {
        gac::PutU32(line,
                    calibrationfield::kThermal + calibrationfield::kThermalStride * channel + 8,
                    1'234'567);
    }
    const struct
    {
        std::uint16_t version;
        std::array<double, 3> quadratic; // 3B, 4, 5
    } rows[] = {
        {1, {1.234567, 1.234567, 1.234567}},   {2, {1.234567, 1.234567, 1.234567}},
        {3, {1.234567, 0.1234567, 0.1234567}}, {4, {1.234567, 0.1234567, 0.1234567}},
        {5, {1.234567, 0.1234567, 0.1234567}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        const LineCalibration calibration = ReadLineCalibration(line, row.version);
        for (std::size_t channel = 0; channel < 3; ++channel) {
            EXPECT_DOUBLE_EQ(calibration.thermal[channel].a2, row.quadratic[channel])
                << "thermal channel " << channel;
        }
    }
}

// A POD line's visible channels: slope over 2^30 and intercept over 2^22, one piece over
// every count. 0.05 % a count from -2 %: 0.05 * 400 - 2 = 18 %; channel 2 twice the slope.
TEST(Calibration, APodLinesVisibleCoefficientsAreBinaryScaledAndHoldForEveryCount)
{
    std::vector<std::byte> line(gac::kPodRecordSize);
    const auto put = [&line](std::size_t at, double value) {
        gac::PutU32(line, at, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    };
    put(gac::podline::kCalibration, 0.05 * (1U << 30U));
    put(gac::podline::kCalibration + 4, -2.0 * (1U << 22U));
    put(gac::podline::kCalibration + 8, 0.1 * (1U << 30U));
    put(gac::podline::kCalibration + 12, -2.0 * (1U << 22U));
    put(gac::podline::kCalibration + 16, 12345.0); // channel 3: a radiance, not read
    const LineCalibration calibration = ReadPodLineCalibration(line);
    EXPECT_NEAR(Reflectance(calibration.visible[0], 400), 18.0, 1e-6);
    EXPECT_NEAR(Reflectance(calibration.visible[0], 1023), 49.15, 1e-6);
    EXPECT_NEAR(Reflectance(calibration.visible[1], 400), 38.0, 1e-6);
    EXPECT_TRUE(std::isnan(Reflectance(calibration.visible[2], 400)));
    EXPECT_TRUE(std::isnan(
        BrightnessTemperature(calibration.thermal[0], {2700.11, 1.59246, 0.998147}, 400)));
    EXPECT_THROW(ReadPodLineCalibration(std::span(line).first(gac::kPodRecordSize - 1)),
                 std::invalid_argument);
}

TEST(Calibration, ReadsEachChannelsCoefficientsFromTheLineScaledAsTheFormatVersionSays)
{
    const std::vector<std::byte> line = CalibratedLine();
    const LineCalibration version5 = ReadLineCalibration(line, 5);
    const LineCalibration version2 = ReadLineCalibration(line, 2);
    EXPECT_DOUBLE_EQ(version5.visible[0].slope1, 0.05);
    EXPECT_DOUBLE_EQ(version5.visible[0].intercept1, -2.0);
    EXPECT_DOUBLE_EQ(version5.visible[1].slope2, 0.15);
    EXPECT_DOUBLE_EQ(version5.visible[1].intercept2, -52.0);
    EXPECT_EQ(version5.visible[2].intersection, 500);
    EXPECT_DOUBLE_EQ(version5.visible[2].slope2, 0.35);
    EXPECT_DOUBLE_EQ(version5.thermal[0].a0, 1.50975);
    EXPECT_DOUBLE_EQ(version5.thermal[1].a1, -0.169492);
    EXPECT_DOUBLE_EQ(version5.thermal[1].a2, 2e-6);
    EXPECT_DOUBLE_EQ(version2.thermal[1].a2, 2e-5);
    EXPECT_DOUBLE_EQ(version5.thermal[2].a0, 181.355932);
    EXPECT_DOUBLE_EQ(version5.thermal[2].a2, 1.5e-6);
    EXPECT_THROW(ReadLineCalibration(std::span(line).first(gac::kDecodedBytes - 1), 5),
                 std::invalid_argument);
}

} // namespace
} // namespace pass
