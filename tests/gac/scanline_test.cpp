#include "gac/linedecoding.h"
#include "gac/scanline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gac {
namespace {

using Bytes = std::vector<std::byte>;

void Put(Bytes& bytes, std::size_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<std::byte>(value >> (8 * (size - 1 - i)) & 0xFFU);
    }
}

TEST(UnpackWord, TakesBits29To20Then19To10Then9To0)
{
    const struct
    {
        std::uint32_t word;
        std::array<std::uint16_t, 3> counts;
    } rows[] = {
        {0x00000000U, {0, 0, 0}},          {0x3FFFFFFFU, {1023, 1023, 1023}},
        {0xFFFFFFFFU, {1023, 1023, 1023}}, // bits 31-30 are not a count
        {0x3FF00000U, {1023, 0, 0}},       {0x000FFC00U, {0, 1023, 0}},
        {0x000003FFU, {0, 0, 1023}},       {0x00100401U, {1, 1, 1}},
        {0x20080200U, {512, 512, 512}},    {(301U << 20U) | (502U << 10U) | 703U, {301, 502, 703}},
        {0xC0000001U, {0, 0, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(UnpackWord(row.word), row.counts);
    }
}

// A scan line written by hand at the octets NOAA's guide gives (1-based there, 0-based here).
Bytes HandMadeLine()
{
    Bytes line(4608);
    Put(line, 0, 1234, 2);       // scan-line number
    Put(line, 2, 2004, 2);       // year
    Put(line, 4, 366, 2);        // day of year
    Put(line, 8, 86'399'500, 4); // milliseconds of the day
    Put(line, 12, 0x8000, 2);    // flying south
    Put(line, 24, 1U << 29U, 4); // a gap precedes this line
    for (std::size_t k = 0; k < 51; ++k) {
        const auto lat = static_cast<std::int32_t>(512000 - 1000 * static_cast<int>(k));
        const auto lon = static_cast<std::int32_t>(-104000 + 2000 * static_cast<int>(k));
        Put(line, 640 + 8 * k, static_cast<std::uint32_t>(lat), 4);
        Put(line, 644 + 8 * k, static_cast<std::uint32_t>(lon), 4);
    }
    // Count i of the line is 100 + i % 900; three to a word from octet 1265 on.
    for (std::size_t word = 0; word < 682; ++word) {
        std::uint32_t packed = 0;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            const std::size_t i = word * 3 + slot;
            packed = packed << 10U | (i < 2045 ? static_cast<std::uint32_t>(100 + i % 900) : 0U);
        }
        Put(line, 1264 + 4 * word, packed, 4);
    }
    return line;
}

TEST(DecodeScanLine, ReadsNumberTimeFlagsAndTiePoints)
{
    const ScanLine line = DecodeScanLine(HandMadeLine());
    EXPECT_EQ(line.number, 1234);
    EXPECT_EQ(line.time, (UtcTime{2004, 366, 86'399'500}));
    EXPECT_TRUE(line.southbound);
    EXPECT_TRUE(line.gapBefore);
    EXPECT_EQ(line.tiePoints[0], (GeoPoint{512000, -104000}));
    EXPECT_EQ(line.tiePoints[50], (GeoPoint{462000, -4000}));
    EXPECT_EQ(line.Nadir(), (GeoPoint{487000, -54000}));
    EXPECT_EQ(PlaceText(line.Nadir()), "48.7°N 5.4°W");

    Bytes northbound = HandMadeLine();
    Put(northbound, 12, 0x7FFF, 2);
    Put(northbound, 24, ~(1U << 29U), 4);
    const ScanLine other = DecodeScanLine(northbound);
    EXPECT_FALSE(other.southbound);
    EXPECT_FALSE(other.gapBefore);
}

TEST(SummariseLine, KeepsTheQualityFieldsAsTheyStand)
{
    Bytes line = HandMadeLine();
    Put(line, 12, 0xC002, 2);      // octets 13-14: south, clock drift corrected, transition
    Put(line, 24, 0x8000'0041, 4); // octets 25-28: quality indicators
    Put(line, 28, 0x0040'2010, 4); // octets 29-32: scan-line quality codes
    Put(line, 32, 0x0020, 2);      // octets 33-38: calibration quality of 3B, 4 and 5
    Put(line, 34, 0x0001, 2);
    Put(line, 36, 0x8004, 2);
    Put(line, 38, 0xFFFF, 2); // octets 39-40, the frame sync's bit errors: not quality flags
    const LineSummary summary = SummariseLine(line, 7);
    EXPECT_EQ(summary.line, 7);
    EXPECT_EQ(summary.scanLineNumber, 1234);
    EXPECT_EQ(summary.bitField, 0xC002);
    EXPECT_TRUE(summary.southbound);
    EXPECT_EQ(summary.qualityIndicators, 0x8000'0041U);
    EXPECT_FALSE(summary.gapBefore);
    EXPECT_EQ(summary.scanLineQuality, 0x0040'2010U);
    EXPECT_EQ(summary.calibrationQuality, (std::array<std::uint16_t, 3>{0x0020, 0x0001, 0x8004}));
}

// A summary reads the nadir alone of the tie points: it must say what the whole decoding
// says, for either direction and with or without a gap before.
TEST(SummariseLine, AgreesWithTheWholeDecoding)
{
    struct Case
    {
        std::uint32_t bitField;
        std::uint32_t quality;
    };
    const Case cases[] = {{0x8000, 1U << 29U}, {0x7FFF, ~(1U << 29U)}, {0, 0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.bitField);
        Bytes line = HandMadeLine();
        Put(line, 12, each.bitField, 2);
        Put(line, 24, each.quality, 4);
        const ScanLine decoded = DecodeScanLine(line);
        const LineSummary summary = SummariseLine(line, 3);
        EXPECT_EQ(summary.scanLineNumber, decoded.number);
        EXPECT_EQ(summary.time, decoded.time);
        EXPECT_EQ(summary.nadir, decoded.Nadir());
        EXPECT_EQ(summary.nadir, (GeoPoint{487000, -54000}));
        EXPECT_EQ(summary.southbound, decoded.southbound);
        EXPECT_EQ(summary.gapBefore, decoded.gapBefore);
    }
    const Bytes line = HandMadeLine();
    EXPECT_NO_THROW(SummariseLine(std::span(line).first(kDecodedBytes), 1));
    EXPECT_THROW(SummariseLine(std::span(line).first(kDecodedBytes - 1), 1), std::invalid_argument);
}

TEST(UnpackChannel, TakesEveryFifthCountFromTheChannelsPlace)
{
    // Bits 31-30 of every word set, which no count takes.
    Bytes line = HandMadeLine();
    for (std::size_t word = 0; word < 682; ++word) {
        line[1264 + 4 * word] |= std::byte{0xC0};
    }
    for (int channel = 1; channel <= 5; ++channel) {
        SCOPED_TRACE(channel);
        std::array<std::uint16_t, kPixelsPerLine> counts{};
        UnpackChannel(line, channel, counts);
        for (std::size_t pixel = 0; pixel < kPixelsPerLine; ++pixel) {
            const std::size_t i = pixel * 5 + static_cast<std::size_t>(channel - 1);
            ASSERT_EQ(counts[pixel], 100 + i % 900) << "pixel " << pixel + 1;
        }
    }
}

// Every count in the order the line holds them, whatever bits 31-30 of its word hold.
TEST(UnpackAllSensorData, KeepsEachCountInItsPlaceAndLeavesOutTheTopBits)
{
    Bytes line = HandMadeLine();
    for (std::size_t word = 0; word < 682; word += 2) {
        line[1264 + 4 * word] |= std::byte{0xC0};
    }
    SensorCounts counts{};
    UnpackAllSensorData(std::span(line).subspan(1264), counts);
    for (std::size_t i = 0; i < kSensorCounts; ++i) {
        ASSERT_EQ(counts[i], i < 2045 ? 100 + i % 900 : 0U) << "count " << i;
    }
    EXPECT_THROW(UnpackAllSensorData(std::span(line).subspan(1264, 682 * 4 - 1), counts),
                 std::invalid_argument);
}

TEST(DecodeScanLine, RefusesTooFewBytesAndChannelsOutOfRange)
{
    const Bytes line = HandMadeLine();
    std::array<std::uint16_t, kPixelsPerLine> counts{};
    EXPECT_EQ(kDecodedBytes, 3992U);
    EXPECT_NO_THROW(DecodeScanLine(std::span(line).first(3992)));
    EXPECT_THROW(DecodeScanLine(std::span(line).first(3991)), std::invalid_argument);
    EXPECT_THROW(UnpackChannel(std::span(line).first(3991), 4, counts), std::invalid_argument);
    EXPECT_THROW(UnpackChannel(line, 0, counts), std::invalid_argument);
    EXPECT_THROW(UnpackChannel(line, 6, counts), std::invalid_argument);
    SensorCounts all{};
    EXPECT_THROW(LineDecoding().UnpackAll(std::span(line).first(3991), all), std::invalid_argument);
}

} // namespace
} // namespace gac
