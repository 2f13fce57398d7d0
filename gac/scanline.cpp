#include "gac/scanline.h"

#include "gac/bigendian.h"
#include "gac/vectorclones.h"

#include <array>
#include <stdexcept>

namespace gac {
namespace {

void CheckSize(std::span<const std::byte> bytes)
{
    if (bytes.size() < kDecodedBytes) {
        throw std::invalid_argument("a scan line needs " + std::to_string(kDecodedBytes) +
                                    " bytes");
    }
}

constexpr std::uint32_t kCountMask = 0x3FFU;

} // namespace

ScanLine DecodeScanLine(std::span<const std::byte> bytes)
{
    CheckSize(bytes);
    ScanLine line;
    line.number = ReadU16(bytes, scanfield::kNumber);
    line.time = {ReadU16(bytes, scanfield::kYear), ReadU16(bytes, scanfield::kDayOfYear),
                 static_cast<std::int32_t>(ReadU32(bytes, scanfield::kMsOfDay))};
    line.southbound = (ReadU16(bytes, scanfield::kBitField) & kSouthboundBit) != 0;
    line.gapBefore = (ReadU32(bytes, scanfield::kQuality) & kGapBeforeBit) != 0;
    for (std::size_t i = 0; i < kTiePoints; ++i) {
        const std::size_t at = scanfield::kEarthLocation + i * 8;
        line.tiePoints[i] = {ReadI32(bytes, at), ReadI32(bytes, at + 4)};
    }
    return line;
}

std::array<std::uint16_t, 3> UnpackWord(std::uint32_t word) noexcept
{
    return {static_cast<std::uint16_t>(word >> 20U & kCountMask),
            static_cast<std::uint16_t>(word >> 10U & kCountMask),
            static_cast<std::uint16_t>(word & kCountMask)};
}

void UnpackChannel(std::span<const std::byte> bytes, int channel,
                   std::span<std::uint16_t, kPixelsPerLine> counts)
{
    CheckSize(bytes);
    UnpackSensorData(bytes.subspan(scanfield::kSensorData), channel, counts);
}

namespace {

/// The counts of channel `kChannel` (1 to 5). Three pixels' 15 counts fill five words exactly,
/// so a channel sits at the same three places of every such group: known when compiled, they
/// leave each count a load, a shift and a mask.
template <int kChannel>
VECTOR_INLINE void UnpackChannelOf(std::span<const std::byte> words,
                                   std::span<std::uint16_t, kPixelsPerLine> counts) noexcept
{
    constexpr std::size_t kGroupPixels = 3;
    constexpr std::size_t kGroupWords = kGroupPixels * kChannels / 3;
    // Pixel k of a group is its count i = 5 k + kChannel - 1, in slot i % 3 of word i / 3.
    constexpr auto index = [](std::size_t k) {
        return k * kChannels + static_cast<std::size_t>(kChannel - 1);
    };
    const auto count = [&words, index](std::size_t group, std::size_t k) {
        const std::uint32_t word = ReadU32(words, (group * kGroupWords + index(k) / 3) * 4);
        return static_cast<std::uint16_t>(word >> (20 - 10 * (index(k) % 3)) & kCountMask);
    };
    constexpr std::size_t kWholeGroups = kPixelsPerLine / kGroupPixels;
    for (std::size_t group = 0; group < kWholeGroups; ++group) {
        counts[group * kGroupPixels] = count(group, 0);
        counts[group * kGroupPixels + 1] = count(group, 1);
        counts[group * kGroupPixels + 2] = count(group, 2);
    }
    static_assert(kPixelsPerLine == kWholeGroups * kGroupPixels + 1);
    counts[kPixelsPerLine - 1] = count(kWholeGroups, 0);
}

} // namespace

VECTOR_CLONES
void UnpackSensorData(std::span<const std::byte> words, int channel,
                      std::span<std::uint16_t, kPixelsPerLine> counts)
{
    if (words.size() < scanfield::kSensorWords * 4) {
        throw std::invalid_argument("sensor data needs " +
                                    std::to_string(scanfield::kSensorWords * 4) + " bytes");
    }
    switch (channel) {
    case 1:
        return UnpackChannelOf<1>(words, counts);
    case 2:
        return UnpackChannelOf<2>(words, counts);
    case 3:
        return UnpackChannelOf<3>(words, counts);
    case 4:
        return UnpackChannelOf<4>(words, counts);
    case 5:
        return UnpackChannelOf<5>(words, counts);
    default:
        throw std::invalid_argument("channels are 1 to 5");
    }
}

VECTOR_CLONES
void UnpackAllSensorData(std::span<const std::byte> words, SensorCounts& counts)
{
    if (words.size() < scanfield::kSensorWords * 4) {
        throw std::invalid_argument("sensor data needs " +
                                    std::to_string(scanfield::kSensorWords * 4) + " bytes");
    }
    // Word after word, each into its three slots: a loop the compiler runs over several
    // words at once.
    for (std::size_t w = 0; w < scanfield::kSensorWords; ++w) {
        const std::uint32_t word = ReadU32(words, 4 * w);
        counts[3 * w] = static_cast<std::uint16_t>(word >> 20U & kCountMask);
        counts[3 * w + 1] = static_cast<std::uint16_t>(word >> 10U & kCountMask);
        counts[3 * w + 2] = static_cast<std::uint16_t>(word & kCountMask);
    }
}

LineSummary SummariseLine(std::span<const std::byte> bytes, std::int32_t line)
{
    CheckSize(bytes);
    // Only the nadir of the tie points: a summary is made of every line a scan reads.
    const std::size_t nadirAt = scanfield::kEarthLocation + kNadirTiePoint * 8;
    const std::uint16_t bitField = ReadU16(bytes, scanfield::kBitField);
    const std::uint32_t quality = ReadU32(bytes, scanfield::kQuality);
    LineSummary summary{line,
                        ReadU16(bytes, scanfield::kNumber),
                        {ReadU16(bytes, scanfield::kYear), ReadU16(bytes, scanfield::kDayOfYear),
                         static_cast<std::int32_t>(ReadU32(bytes, scanfield::kMsOfDay))},
                        {ReadI32(bytes, nadirAt), ReadI32(bytes, nadirAt + 4)},
                        (bitField & kSouthboundBit) != 0,
                        (quality & kGapBeforeBit) != 0};
    summary.bitField = bitField;
    summary.qualityIndicators = quality;
    summary.scanLineQuality = ReadU32(bytes, scanfield::kScanLineQuality);
    for (std::size_t channel = 0; channel < summary.calibrationQuality.size(); ++channel) {
        summary.calibrationQuality[channel] =
            ReadU16(bytes, scanfield::kCalibrationQuality + 2 * channel);
    }
    return summary;
}

} // namespace gac
