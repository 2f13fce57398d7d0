#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/pixelprobe.h"
#include "pass/pixelreading.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace pass {
namespace {

using fixtures::GacFileRecipe;
using testsupport::TempDir;

constexpr std::uint16_t kChannel3A = 1;
constexpr std::uint16_t kChannel3Transition = 2;
constexpr std::uint32_t kNoEarthLocation = 1U << 27U;

/// Ten lines with the fixtures' coefficients: line 3 holds 3A, line 4 is in transition, line
/// 5 has no earth location, the others hold 3B.
GacFileRecipe TenLines(bool archiveHeader)
{
    GacFileRecipe recipe;
    recipe.archiveHeader = archiveHeader;
    recipe.calibration = fixtures::RealisticCalibration();
    recipe.lines = fixtures::PassLines({2004, 75, 37'800'000}, 10);
    recipe.lines[2].bitField = kChannel3A;
    recipe.lines[3].bitField = kChannel3Transition;
    recipe.lines[4].qualityIndicators = kNoEarthLocation;
    return recipe;
}

/// Equal, or both not a number (no place, no value).
template <typename Number>::testing::AssertionResult SameOrBothNan(Number got, Number expected)
{
    if ((std::isnan(got) && std::isnan(expected)) || got == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << got << " where " << expected << " was expected";
}

/// Every line's pixels and, beside them, each channel's counts as ScanLines hands them.
struct Read
{
    std::vector<PixelLine> lines;
    std::vector<std::array<std::vector<std::uint16_t>, gac::kChannels>> counts;
};

Read ReadFile(const std::string& path, const LineScanOptions& options = {})
{
    const gac::RecordFile file(path);
    const gac::FileFormat format = gac::DetectFileFormat(file);
    Read read;
    EXPECT_TRUE(ScanPixels(file, format, options,
                           [&read](const PixelLine& line) { read.lines.push_back(line); }));
    read.counts.resize(read.lines.size());
    for (int channel = 1; channel <= gac::kChannels; ++channel) {
        LineScanOptions counted = options;
        counted.channel = channel;
        std::size_t i = 0;
        ScanLines(file, format, counted,
                  [&](const gac::LineSummary&, std::span<const std::uint16_t> counts) {
                      read.counts[i++][static_cast<std::size_t>(channel - 1)].assign(counts.begin(),
                                                                                     counts.end());
                  });
    }
    return read;
}

TEST(ScanPixels, ReadsTheHeadersConstantsWhereverTheHeaderRecordStands)
{
    TempDir dir;
    for (const bool archiveHeader : {true, false}) {
        SCOPED_TRACE(archiveHeader);
        fixtures::WriteRealisticGacFile(dir.File("in.gac"), TenLines(archiveHeader));
        const gac::RecordFile file(dir.File("in.gac"));
        const ThermalConstants constants = ReadFileConstants(file, gac::DetectFileFormat(file));
        EXPECT_DOUBLE_EQ(constants[0].waveNumber, 2700.11);
        EXPECT_DOUBLE_EQ(constants[0].a, 1.59246);
        EXPECT_DOUBLE_EQ(constants[0].b, 0.998147);
        EXPECT_DOUBLE_EQ(constants[1].waveNumber, 917.229);
        EXPECT_DOUBLE_EQ(constants[2].waveNumber, 838.126);
        EXPECT_DOUBLE_EQ(constants[2].a, 0.67462);
    }
}

// Each channel goes by its own counts and its own coefficients, channel 3 by the line's 3A or
// 3B, and the places by the line's own tie points, in files with and without an archive
// header.
TEST(ScanPixels, CalibratesEachChannelWithItsOwnCoefficientsAndPlacesEachLine)
{
    TempDir dir;
    const VisibleCalibration channel12{0.05, -2.0, 0.15, -52.0, 500};
    const VisibleCalibration channel3a{0.05, -2.0, 0.35, -152.0, 500};
    const std::array<ThermalCalibration, 3> thermal{
        {{1.50975, -0.001525, 0.0}, {167.79708, -0.169492, 2e-6}, {181.355932, -0.18319, 1.5e-6}}};
    const ThermalConstants constants{
        {{2700.11, 1.59246, 0.998147}, {917.229, 0.33238, 0.998522}, {838.126, 0.67462, 0.998363}}};
    for (const bool archiveHeader : {true, false}) {
        SCOPED_TRACE(archiveHeader);
        const GacFileRecipe recipe = TenLines(archiveHeader);
        fixtures::WriteRealisticGacFile(dir.File("in.gac"), recipe);
        const Read read = ReadFile(dir.File("in.gac"));
        ASSERT_EQ(read.lines.size(), 10U);
        for (std::size_t i = 0; i < read.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const PixelLine& line = read.lines[i];
            EXPECT_EQ(line.summary.line, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(line.summary.time, recipe.lines[i].time);
            EXPECT_EQ(line.channel3, i == 2   ? Channel3::A
                                     : i == 3 ? Channel3::Transition
                                              : Channel3::B);
            const auto& counts = read.counts[i];
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
                const auto expect = [&](int channel, double value) {
                    const float got = line.values[static_cast<std::size_t>(channel - 1)][pixel];
                    if (std::isnan(value)) {
                        ASSERT_TRUE(std::isnan(got)) << "channel " << channel;
                    } else {
                        ASSERT_NEAR(got, value, 1e-3) << "channel " << channel;
                    }
                };
                expect(1, Reflectance(channel12, counts[0][pixel]));
                expect(2, Reflectance(channel12, counts[1][pixel]));
                const double channel3 =
                    i == 2   ? Reflectance(channel3a, counts[2][pixel])
                    : i == 3 ? std::nan("")
                             : BrightnessTemperature(thermal[0], constants[0], counts[2][pixel]);
                expect(3, channel3);
                expect(4, BrightnessTemperature(thermal[1], constants[1], counts[3][pixel]));
                expect(5, BrightnessTemperature(thermal[2], constants[2], counts[4][pixel]));
            }
            // The fixture's scene is calibrated throughout but for the coldest thermal counts.
            for (std::size_t channel = 0; channel < gac::kChannels; ++channel) {
                EXPECT_GT(std::ranges::count_if(line.values[channel],
                                                [](float v) { return !std::isnan(v); }),
                          i == 3 && channel == 2 ? -1 : 300)
                    << "channel " << channel + 1;
            }
            if (i == 4) {
                EXPECT_TRUE(std::isnan(line.places.latitude[204]));
                EXPECT_TRUE(std::isnan(line.places.longitude[0]));
            } else {
                // The nadir pixel is the middle tie point.
                EXPECT_NEAR(line.places.latitude[204], line.summary.nadir.latitude * 1e-4, 1e-9);
                EXPECT_NEAR(line.places.longitude[204], line.summary.nadir.longitude * 1e-4, 1e-9);
            }
        }
    }
}

TEST(ScanPixels, AFileWithoutCoefficientsHasPlacesButNoValues)
{
    TempDir dir;
    GacFileRecipe recipe = TenLines(true);
    recipe.calibration.reset();
    fixtures::WriteRealisticGacFile(dir.File("in.gac"), recipe);
    const Read read = ReadFile(dir.File("in.gac"));
    ASSERT_EQ(read.lines.size(), 10U);
    for (const PixelLine& line : read.lines) {
        for (const auto& values : line.values) {
            for (const float value : values) {
                ASSERT_TRUE(std::isnan(value));
            }
        }
        EXPECT_FALSE(std::isnan(line.places.latitude[0]) && line.summary.line != 5);
    }
}

TEST(ScanPixels, ReadsOnlyTheLinesAskedFor)
{
    TempDir dir;
    fixtures::WriteRealisticGacFile(dir.File("in.gac"), TenLines(true));
    const Read read = ReadFile(dir.File("in.gac"), {.firstLine = 3, .endLine = 7});
    ASSERT_EQ(read.lines.size(), 4U);
    EXPECT_EQ(read.lines.front().summary.line, 3);
    EXPECT_EQ(read.lines.back().summary.line, 6);
}

TEST(PixelProbe, GivesALinesPixelsAsAScanDoes)
{
    TempDir dir;
    for (const bool archiveHeader : {true, false}) {
        SCOPED_TRACE(archiveHeader ? "archive header" : "no archive header");
        const std::string path = dir.File(archiveHeader ? "with.gac" : "without.gac");
        fixtures::WriteRealisticGacFile(path, TenLines(archiveHeader));
        const Read read = ReadFile(path);
        PixelProbe probe(path, gac::DetectFileFormat(path));
        // In any order, and the same line twice.
        for (const std::int32_t n : {3, 10, 1, 3, 5}) {
            SCOPED_TRACE(n);
            const PixelLine* line = probe.Line(n);
            ASSERT_NE(line, nullptr);
            const PixelLine& scanned = read.lines.at(static_cast<std::size_t>(n - 1));
            EXPECT_EQ(line->summary.line, n);
            EXPECT_EQ(line->channel3, scanned.channel3);
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; pixel += 37) {
                EXPECT_TRUE(
                    SameOrBothNan(line->places.latitude[pixel], scanned.places.latitude[pixel]));
                EXPECT_TRUE(SameOrBothNan(line->values[3][pixel], scanned.values[3][pixel]));
            }
        }
        for (const std::int32_t n : {0, -1, 11, 1000}) {
            EXPECT_EQ(probe.Line(n), nullptr) << n;
        }
    }
}

} // namespace
} // namespace pass

namespace pass {
namespace {

TEST(ScanPixels, TemperaturesFollowEachLinesOwnCoefficientsAsTheyChange)
{
    // Channel 4's offset coefficient raised from line 6 on, back again on line 9: the
    // temperatures of a count kept from one line must not stand for another's.
    TempDir dir;
    GacFileRecipe recipe = TenLines(false);
    fixtures::WriteRealisticGacFile(dir.File("in.gac"), recipe);
    const fixtures::CalibrationRecipe calibration = *recipe.calibration;
    const std::int32_t raised = calibration.thermal[1][0] + 5'000'000;
    std::string bytes = testsupport::ReadWholeFile(dir.File("in.gac"));
    for (const std::size_t line : {6, 7, 8}) {
        const std::size_t at = line * gac::kRecordBytes + calibrationfield::kThermal +
                               calibrationfield::kThermalStride;
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(static_cast<std::uint32_t>(raised) >> (24 - 8 * i));
        }
    }
    testsupport::WriteWholeFile(dir.File("in.gac"), bytes);

    const Read read = ReadFile(dir.File("in.gac"));
    ASSERT_EQ(read.lines.size(), 10U);
    const PlanckConstants constants{calibration.planck[1][0] / 1e3, calibration.planck[1][1] / 1e5,
                                    calibration.planck[1][2] / 1e6};
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const bool isRaised = i >= 5 && i <= 7;
        const ThermalCalibration thermal{(isRaised ? raised : calibration.thermal[1][0]) / 1e6,
                                         calibration.thermal[1][1] / 1e6,
                                         calibration.thermal[1][2] / 1e7};
        for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
            // The raise moves every temperature by kelvins; the lines' own arithmetic, in
            // float after the radiance, keeps within a ten-thousandth of a kelvin.
            const double expected =
                BrightnessTemperature(thermal, constants, read.counts[i][3][pixel]);
            const float got = read.lines[i].values[3][pixel];
            ASSERT_EQ(std::isnan(got), std::isnan(expected)) << pixel;
            if (!std::isnan(expected)) {
                ASSERT_NEAR(got, expected, 1e-4) << pixel;
            }
        }
    }
}

} // namespace
} // namespace pass

namespace pass {
namespace {

/// A file of several blocks of lines whose channel 4 coefficients change every 50 lines.
std::string ManyLines(const TempDir& dir, std::int32_t count)
{
    GacFileRecipe recipe = TenLines(true);
    recipe.lines = fixtures::PassLines({2004, 75, 37'800'000}, count);
    const std::string path = dir.File("many.gac");
    fixtures::WriteRealisticGacFile(path, recipe);
    std::string bytes = testsupport::ReadWholeFile(path);
    for (std::int32_t line = 1; line <= count; line += 50) {
        const std::size_t at = 512 + static_cast<std::size_t>(line) * gac::kRecordBytes +
                               calibrationfield::kThermal + calibrationfield::kThermalStride;
        const auto a0 = static_cast<std::uint32_t>(167'797'080 + 100'000 * line);
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(a0 >> (24 - 8 * i));
        }
    }
    testsupport::WriteWholeFile(path, bytes);
    return path;
}

// The lines of a long file are made in blocks, every other one on a thread of its own: they
// come in order and as the lines made one by one from their bytes, also in ranges that start
// and end inside a block.
TEST(ScanPixels, BlocksMadeOnTwoThreadsComeInOrderAsLinesMadeOneByOne)
{
    TempDir dir;
    const std::string path = ManyLines(dir, 1000);
    const gac::RecordFile file(path);
    const gac::FileFormat format = gac::DetectFileFormat(file);
    for (const LineScanOptions& options :
         {LineScanOptions{}, LineScanOptions{.firstLine = 100, .endLine = 333}}) {
        SCOPED_TRACE(options.firstLine);
        PixelMaker single(format, ReadFileConstants(file, format));
        std::vector<PixelLine> expected;
        ScanLineBytes(file, format, options,
                      [&](std::span<const std::byte> bytes, std::int32_t line) {
                          expected.push_back(single.MakeFromLine(bytes, line));
                      });
        std::size_t seen = 0;
        EXPECT_TRUE(ScanPixels(file, format, options, [&](const PixelLine& line) {
            ASSERT_LT(seen, expected.size());
            const PixelLine& want = expected[seen++];
            ASSERT_EQ(line.summary.line, want.summary.line);
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
                ASSERT_TRUE(
                    SameOrBothNan(line.places.latitude[pixel], want.places.latitude[pixel]));
                for (std::size_t channel = 0; channel < gac::kChannels; ++channel) {
                    ASSERT_NEAR(line.values[channel][pixel], want.values[channel][pixel], 1e-4)
                        << "line " << line.summary.line << " channel " << channel + 1;
                }
            }
        }));
        EXPECT_EQ(seen, expected.size());
    }
}

// What the sink throws comes out as it was, in the first or the second block of a pair, and
// a stop asked for ends the scan after the pair (which at 650 holds the file's last line).
TEST(ScanPixels, TheSinksErrorOrAStopEndsTheScanInEitherBlockOfAPair)
{
    TempDir dir;
    const std::string path = ManyLines(dir, 700);
    const gac::RecordFile file(path);
    const gac::FileFormat format = gac::DetectFileFormat(file);
    const struct
    {
        std::int32_t at;
        bool whole;
    } rows[] = {{10, false}, {100, false}, {650, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        std::int32_t last = 0;
        EXPECT_THROW(ScanPixels(file, format, {},
                                [&](const PixelLine& line) {
                                    last = line.summary.line;
                                    if (last == row.at) {
                                        throw std::runtime_error("enough");
                                    }
                                }),
                     std::runtime_error);
        EXPECT_EQ(last, row.at);
        std::stop_source stop;
        last = 0;
        EXPECT_EQ(ScanPixels(file, format, {.stop = stop.get_token()},
                             [&](const PixelLine& line) {
                                 last = line.summary.line;
                                 if (last == row.at) {
                                     stop.request_stop();
                                 }
                             }),
                  row.whole);
        EXPECT_GE(last, row.at);
        EXPECT_LT(last, row.at + 2 * 64);
    }
}

} // namespace
} // namespace pass
