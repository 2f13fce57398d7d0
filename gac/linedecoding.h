#pragma once

#include "gac/fileformat.h"
#include "gac/scanline.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The decoder of a file's scan lines, chosen once from its format, so that whatever reads
// lines hands their bytes on without asking which format they are in.

namespace gac {

class LineDecoding
{
public:
    /// KLM lines unless `format` is POD.
    explicit LineDecoding(const FileFormat& format) noexcept
        : m_pod(format.format == GacFormat::PodGac)
    {}
    LineDecoding() noexcept = default;

    bool Pod() const noexcept { return m_pod; }

    /// The bytes of a line that its digest covers.
    std::size_t DigestedBytes() const noexcept;

    /// DecodeScanLine or DecodePodScanLine; throws as they do.
    ScanLine Decode(std::span<const std::byte> bytes) const;

    /// SummariseLine or SummarisePodLine; throws as they do.
    LineSummary Summarise(std::span<const std::byte> bytes, std::int32_t line) const;

    /// UnpackChannel or UnpackPodChannel; throws as they do.
    void Unpack(std::span<const std::byte> bytes, int channel,
                std::span<std::uint16_t, kPixelsPerLine> counts) const;

    /// UnpackAllSensorData of the line's sensor data; throws std::invalid_argument when
    /// `bytes` holds fewer than the decoder reads.
    void UnpackAll(std::span<const std::byte> bytes, SensorCounts& counts) const;

    /// Whether the line's quality bits say it has no earth location.
    bool NoEarthLocation(std::span<const std::byte> bytes) const;

private:
    bool m_pod = false;
};

} // namespace gac
