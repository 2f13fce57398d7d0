#include "fixtures/passgeometry.h"
#include "fixtures/passscene.h"
#include "fixtures/podgac.h"
#include "gac/bigendian.h"
#include "gac/linedecoding.h"
#include "gac/podline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace gac {
namespace {

using Bytes = std::vector<std::byte>;

TEST(DecodePodTime, UnpacksSevenBitYearNineBitDayAndTwentySevenBitMilliseconds)
{
    const struct
    {
        const char* name;
        std::array<std::uint16_t, 3> words;
        UtcTime time;
    } rows[] = {
        {"1996, the last millisecond of a day",
         {96U << 9U | 144U, 0x0526, 0x5BFF},
         {1996, 144, kMsPerDay - 1}},
        {"the first year read as after 1900", {76U << 9U | 1U, 0, 0}, {1976, 1, 0}},
        {"75 and below read as after 2000", {75U << 9U | 366U, 0, 1}, {2075, 366, 1}},
        {"year 0 is 2000", {0U << 9U | 60U, 0, 500}, {2000, 60, 500}},
        {"bits above the 27 of the milliseconds ignored",
         {80U << 9U | 2U, 0xF800, 7},
         {1980, 2, 7}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bytes(6);
        for (std::size_t i = 0; i < 3; ++i) {
            PutU16(bytes, 2 * i, row.words[i]);
        }
        EXPECT_EQ(DecodePodTime(bytes, 0), row.time);
        if ((row.words[1] & 0xF800U) == 0) {
            EXPECT_EQ(EncodePodTime(row.time), row.words);
        }
    }
}

TEST(PodSatelliteName, NamesEachIdAndTellsTirosNFromNoaa11ByDate)
{
    const struct
    {
        std::uint8_t id;
        int year;
        const char* name;
    } rows[] = {
        {1, 1979, "TIROS-N"}, {1, 1981, "TIROS-N"}, {1, 1982, "NOAA-11"}, {1, 1990, "NOAA-11"},
        {2, 1980, "NOAA-6"},  {3, 1996, "NOAA-14"}, {4, 1983, "NOAA-7"},  {5, 1993, "NOAA-12"},
        {6, 1984, "NOAA-8"},  {7, 1986, "NOAA-9"},  {8, 1988, "NOAA-10"}, {0, 1990, nullptr},
        {9, 1990, nullptr},   {255, 1990, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " in " + std::to_string(row.year));
        const auto name = PodSatelliteName(row.id, {row.year, 1, 0});
        ASSERT_EQ(name.has_value(), row.name != nullptr);
        if (name) {
            EXPECT_EQ(*name, row.name);
        }
    }
}

TEST(EbcdicToAscii, DecodesNamesNumbersAndSignsAndMarksTheRest)
{
    EXPECT_EQ(EbcdicToAscii("\xD5\xE2\xE2\x4B\xC7\xC8\xD9\xD9\x4B\xD5\xD1\x4B\xC4\xF9\xF6\xF1"
                            "\xF4\xF4"),
              "NSS.GHRR.NJ.D96144");
    EXPECT_EQ(EbcdicToAscii(std::string("\x4E\x60\x40\x81\xA9\x00\xFF", 7)),
              std::string("+- az\0?", 7));
}

TEST(PodDegreesToGeo, ScalesOneHundredTwentyEighthsToTenThousandthsRoundingHalvesAway)
{
    const struct
    {
        std::int16_t pod;
        std::int32_t geo;
    } rows[] = {
        {0, 0},
        {128, 10'000},
        {-128, -10'000},
        {1, 78},
        {-1, -78},
        {3, 234},
        {-3, -234},
        {23'040, 1'800'000},
        {-23'040, -1'800'000},
        {32'767, 2'559'922},
        {-32'768, -2'560'000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pod);
        EXPECT_EQ(PodDegreesToGeo(row.pod), row.geo);
    }
}

TEST(TranslatePodQuality, CarriesEachPodBitToTheKlmBitOfTheSameMeaning)
{
    const struct
    {
        const char* name;
        std::uint32_t pod;
        std::uint32_t klm;
        std::uint16_t bitField;
    } rows[] = {
        {"none", 0, 0, 0},
        {"fatal", 1U << 31U, 1U << 31U, 0},
        {"time error", 1U << 30U, 1U << 30U, 0},
        {"gap before", 1U << 29U, 1U << 29U, 0},
        {"resync", 1U << 28U, 1U << 1U, 0},
        {"insufficient calibration", 1U << 27U, 1U << 28U, 0},
        {"no earth location", 1U << 26U, 1U << 27U, 0},
        {"descending", 1U << 25U, 0, kSouthboundBit},
        {"descending after a gap", 1U << 25U | 1U << 29U, 1U << 29U, kSouthboundBit},
        {"pseudo noise", 1U << 24U, 1U, 0},
        {"bit sync dropped", 1U << 23U, 1U << 24U, 0},
        {"frame sync error", 1U << 22U, 1U << 23U, 0},
        {"frame sync lock dropped", 1U << 21U, 1U << 22U, 0},
        {"flywheeling", 1U << 20U, 1U << 21U, 0},
        {"bit slip", 1U << 19U, 1U << 20U, 0},
        {"solar contamination 3, 4, 5", 7U << 16U, 1U << 6U | 1U << 4U | 1U << 2U, 0},
        {"TIP parity in any minor frame", 1U << 13U, 1U << 8U, 0},
        {"spare bits ignored", 0x7U << 8U | 0x3U, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TranslatedQuality quality = TranslatePodQuality(row.pod);
        EXPECT_EQ(quality.indicators, row.klm);
        EXPECT_EQ(quality.bitField, row.bitField);
    }
}

TEST(DecodePodScanLine, ReadsWhatTheFixtureWriterPutThere)
{
    fixtures::PodFileRecipe recipe;
    fixtures::GacLine written;
    written.number = 4321;
    written.time = {1996, 144, 37'200'500};
    written.gapBefore = true;
    written.qualityIndicators = 1U << 26U;
    const Bytes bytes = fixtures::PodScanLineBytes(recipe, written);
    const ScanLine line = DecodePodScanLine(bytes);
    EXPECT_EQ(line.number, 4321);
    EXPECT_EQ(line.time, written.time);
    EXPECT_TRUE(line.gapBefore);

    const fixtures::SwathLine swath = fixtures::SwathAt(MillisecondsSinceEpoch(written.time),
                                                        static_cast<double>(4567 % 97) / 97.0);
    EXPECT_EQ(line.southbound, swath.southbound);
    for (std::size_t k = 0; k < kTiePoints; ++k) {
        SCOPED_TRACE(k);
        // 1/128 degree is 78 ten-thousandths: half of it is the most a stored place is off.
        EXPECT_LE(std::abs(line.tiePoints[k].latitude - swath.tiePoints[k].latitude), 40);
        EXPECT_LE(std::abs(line.tiePoints[k].longitude - swath.tiePoints[k].longitude), 40);
    }

    const LineSummary summary = SummarisePodLine(bytes, 7);
    EXPECT_EQ(summary.line, 7);
    EXPECT_EQ(summary.scanLineNumber, 4321);
    EXPECT_EQ(summary.nadir, line.Nadir());
    EXPECT_EQ(summary.qualityIndicators, 1U << 29U | 1U << 27U);
    EXPECT_EQ(summary.bitField, swath.southbound ? kSouthboundBit : 0U);

    const fixtures::LineCounts scene = fixtures::SceneCounts(
        swath, static_cast<std::uint32_t>(MillisecondsSinceEpoch(written.time)));
    std::array<std::uint16_t, kPixelsPerLine> counts{};
    for (int channel = 1; channel <= kChannels; ++channel) {
        SCOPED_TRACE(channel);
        UnpackPodChannel(bytes, channel, counts);
        for (std::size_t pixel = 0; pixel < kPixelsPerLine; ++pixel) {
            ASSERT_EQ(counts[pixel],
                      scene[pixel * kChannels + static_cast<std::size_t>(channel - 1)]);
        }
    }
    // All channels at once, through the decoder a POD file chooses.
    FileFormat pod;
    pod.format = GacFormat::PodGac;
    SensorCounts all{};
    LineDecoding(pod).UnpackAll(bytes, all);
    for (std::size_t i = 0; i < kPixelsPerLine * kChannels; ++i) {
        ASSERT_EQ(all[i], scene[i]) << "count " << i;
    }
}

TEST(DecodePodScanLine, RefusesFewerBytesThanARecordAndChannelsOutside1To5)
{
    const Bytes shortLine(kPodRecordSize - 1);
    EXPECT_THROW(DecodePodScanLine(shortLine), std::invalid_argument);
    EXPECT_THROW(SummarisePodLine(shortLine, 1), std::invalid_argument);
    std::array<std::uint16_t, kPixelsPerLine> counts{};
    EXPECT_THROW(UnpackPodChannel(shortLine, 4, counts), std::invalid_argument);
    FileFormat pod;
    pod.format = GacFormat::PodGac;
    SensorCounts all{};
    EXPECT_THROW(LineDecoding(pod).UnpackAll(shortLine, all), std::invalid_argument);
    const Bytes line(kPodRecordSize);
    EXPECT_THROW(UnpackPodChannel(line, 0, counts), std::invalid_argument);
    EXPECT_THROW(UnpackPodChannel(line, 6, counts), std::invalid_argument);
}

} // namespace
} // namespace gac
