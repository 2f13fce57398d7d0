#include "gac/podline.h"

#include "gac/bigendian.h"

#include <stdexcept>
#include <string>

namespace gac {
namespace {

void CheckSize(std::span<const std::byte> bytes)
{
    if (bytes.size() < kPodRecordSize) {
        std::string message = "a POD scan line needs ";
        message += std::to_string(kPodRecordSize);
        message += " bytes";
        throw std::invalid_argument(message);
    }
}

std::int16_t ReadI16(std::span<const std::byte> bytes, std::size_t offset) noexcept
{
    return static_cast<std::int16_t>(ReadU16(bytes, offset));
}

} // namespace

std::int32_t PodDegreesToGeo(std::int16_t value) noexcept
{
    constexpr std::int32_t kGeoPerDegree = 10'000;
    constexpr std::int32_t kPodPerDegree = 128;
    const std::int32_t scaled = std::int32_t{value} * kGeoPerDegree;
    const std::int32_t half = scaled < 0 ? -kPodPerDegree / 2 : kPodPerDegree / 2;
    return (scaled + half) / kPodPerDegree;
}

ScanLine DecodePodScanLine(std::span<const std::byte> bytes)
{
    CheckSize(bytes);
    ScanLine line;
    line.number = ReadU16(bytes, podline::kNumber);
    line.time = DecodePodTime(bytes, podline::kTime);
    const std::uint32_t quality = ReadU32(bytes, podline::kQuality);
    line.southbound = (quality & podquality::kDescending) != 0;
    line.gapBefore = (quality & podquality::kGapBefore) != 0;
    for (std::size_t i = 0; i < kTiePoints; ++i) {
        const std::size_t at = podline::kEarthLocation + i * 4;
        line.tiePoints[i] = {PodDegreesToGeo(ReadI16(bytes, at)),
                             PodDegreesToGeo(ReadI16(bytes, at + 2))};
    }
    return line;
}

TranslatedQuality TranslatePodQuality(std::uint32_t quality) noexcept
{
    // POD bit, then the KLM quality-word bit of the same meaning.
    struct Carried
    {
        std::uint32_t pod;
        std::uint32_t klm;
    };
    constexpr std::array<Carried, 14> kCarried{{
        {podquality::kFatal, 1U << 31U},
        {podquality::kTimeError, 1U << 30U},
        {podquality::kGapBefore, 1U << 29U},
        {podquality::kInsufficientCalibration, 1U << 28U},
        {podquality::kNoEarthLocation, 1U << 27U},
        {podquality::kBitSyncDropped, 1U << 24U},
        {podquality::kFrameSyncError, 1U << 23U},
        {podquality::kFrameSyncLockDropped, 1U << 22U},
        {podquality::kFlywheeling, 1U << 21U},
        {podquality::kBitSlip, 1U << 20U},
        {podquality::kTipParity, 1U << 8U},
        // Solar contamination shows as reflected sunlight on channels 3B, 4 and 5.
        {podquality::kSolarChannel3, 1U << 6U},
        {podquality::kSolarChannel4, 1U << 4U},
        {podquality::kSolarChannel5, 1U << 2U},
    }};
    TranslatedQuality translated;
    if ((quality & podquality::kDescending) != 0) {
        translated.bitField = kSouthboundBit;
    }
    if ((quality & ~podquality::kDescending) == 0) {
        return translated; // as most lines' words are: every line of a scan is judged
    }
    for (const Carried& bit : kCarried) {
        if ((quality & bit.pod) != 0) {
            translated.indicators |= bit.klm;
        }
    }
    if ((quality & podquality::kResync) != 0) {
        translated.indicators |= 1U << 1U;
    }
    if ((quality & podquality::kPseudoNoise) != 0) {
        translated.indicators |= 1U;
    }
    return translated;
}

LineSummary SummarisePodLine(std::span<const std::byte> bytes, std::int32_t line)
{
    CheckSize(bytes);
    // Only the nadir of the tie points: a summary is made of every line a scan reads.
    const std::size_t nadirAt = podline::kEarthLocation + kNadirTiePoint * 4;
    const std::uint32_t word = ReadU32(bytes, podline::kQuality);
    LineSummary summary{
        line,
        ReadU16(bytes, podline::kNumber),
        DecodePodTime(bytes, podline::kTime),
        {PodDegreesToGeo(ReadI16(bytes, nadirAt)), PodDegreesToGeo(ReadI16(bytes, nadirAt + 2))},
        (word & podquality::kDescending) != 0,
        (word & podquality::kGapBefore) != 0};
    const TranslatedQuality quality = TranslatePodQuality(word);
    summary.qualityIndicators = quality.indicators;
    summary.bitField = quality.bitField;
    return summary;
}

void UnpackPodChannel(std::span<const std::byte> bytes, int channel,
                      std::span<std::uint16_t, kPixelsPerLine> counts)
{
    CheckSize(bytes);
    UnpackSensorData(bytes.subspan(podline::kSensorData), channel, counts);
}

} // namespace gac
