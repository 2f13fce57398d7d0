#include "gac/linedecoding.h"

#include "gac/bigendian.h"
#include "gac/podline.h"

#include <stdexcept>
#include <string>

namespace gac {
namespace {

void CheckSize(std::span<const std::byte> bytes, std::size_t needed)
{
    if (bytes.size() < needed) {
        std::string message = "a scan line needs ";
        message += std::to_string(needed);
        message += " bytes";
        throw std::invalid_argument(message);
    }
}

} // namespace

std::size_t LineDecoding::DigestedBytes() const noexcept
{
    return m_pod ? kPodRecordSize : kDigestedBytes;
}

ScanLine LineDecoding::Decode(std::span<const std::byte> bytes) const
{
    return m_pod ? DecodePodScanLine(bytes) : DecodeScanLine(bytes);
}

LineSummary LineDecoding::Summarise(std::span<const std::byte> bytes, std::int32_t line) const
{
    return m_pod ? SummarisePodLine(bytes, line) : SummariseLine(bytes, line);
}

void LineDecoding::Unpack(std::span<const std::byte> bytes, int channel,
                          std::span<std::uint16_t, kPixelsPerLine> counts) const
{
    if (m_pod) {
        UnpackPodChannel(bytes, channel, counts);
    } else {
        UnpackChannel(bytes, channel, counts);
    }
}

void LineDecoding::UnpackAll(std::span<const std::byte> bytes, SensorCounts& counts) const
{
    CheckSize(bytes, m_pod ? kPodRecordSize : kDecodedBytes);
    UnpackAllSensorData(bytes.subspan(m_pod ? podline::kSensorData : scanfield::kSensorData),
                        counts);
}

bool LineDecoding::NoEarthLocation(std::span<const std::byte> bytes) const
{
    constexpr std::uint32_t kKlmNoEarthLocation = 1U << 27U;
    CheckSize(bytes, m_pod ? kPodRecordSize : kDecodedBytes);
    return m_pod ? (ReadU32(bytes, podline::kQuality) & podquality::kNoEarthLocation) != 0
                 : (ReadU32(bytes, scanfield::kQuality) & kKlmNoEarthLocation) != 0;
}

} // namespace gac
