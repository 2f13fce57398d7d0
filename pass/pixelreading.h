#pragma once

#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/scanline.h"
#include "pass/calibration.h"
#include "pass/linequality.h"
#include "pass/linescan.h"
#include "pass/pixelplaces.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

// Every pixel of a file's scan lines with its place and its calibrated values, made line by
// line as the lines are read, so that memory does not grow with the range.

namespace pass {

/// One scan line's pixels.
struct PixelLine
{
    gac::LineSummary summary;
    /// What channel 3's slot holds: its values are reflectances for 3A, temperatures for 3B,
    /// and NaN for a line in transition or of the undefined value.
    Channel3 channel3 = Channel3::B;
    /// NaN throughout when the line says its earth location is not available.
    PixelPlaces places;
    /// Channels 1 to 5 (index 0 to 4), pixel 1 first: reflectance in percent (1, 2, 3A) or
    /// brightness temperature in kelvin (3B, 4, 5); NaN where there is no value.
    std::array<std::array<float, gac::kPixelsPerLine>, gac::kChannels> values{};
};

/// Receives each line's pixels; the line is valid during the call only.
using PixelSink = std::function<void(const PixelLine& line)>;

/// Makes the pixels of scan lines from records already read.
class PixelMaker
{
public:
    /// For lines laid out as `format` says, their thermal channels converted with `constants`.
    PixelMaker(const gac::FileFormat& format, const ThermalConstants& constants);

    /// The pixels of the scan line that record `line` of a KLM file holds, as line `line`.
    /// The line is valid until the next call.
    const PixelLine& Make(gac::RecordView record, std::int32_t line);

    /// The pixels of the scan line whose bytes start at `bytes[0]`, as line `line`; a POD
    /// line's visible channels calibrated with its own coefficients and its others left NaN
    /// (see ReadPodLineCalibration).
    const PixelLine& MakeFromLine(std::span<const std::byte> bytes, std::int32_t line);

    /// The same into `pixels`, which takes the place of the maker's own line.
    void MakeInto(std::span<const std::byte> bytes, std::int32_t line, PixelLine& pixels);

private:
    std::size_t m_offset;
    gac::LineDecoding m_decoding;
    std::uint16_t m_formatVersion;
    ThermalConstants m_constants;
    PixelLine m_line;
    gac::SensorCounts m_counts{};
    // A line's temperatures depend on its counts and coefficients alone, and the coefficients
    // may stay the same for runs of lines: once a thermal channel's come twice running, the
    // temperatures of all its counts are worked out once and looked up until they change.
    struct TemperatureTable
    {
        ThermalCalibration calibration;
        bool seen = false;
        bool filled = false;
        std::array<float, gac::kCountLevels> temperatures{};
    };
    std::array<TemperatureTable, 3> m_tables{};

    /// Thermal channel `index` (0 for 3B), its counts in slot `slot` of each pixel's five.
    void MakeTemperatures(const ThermalCalibration& calibration, std::size_t index,
                          std::size_t slot, std::span<float, gac::kPixelsPerLine> values);
};

/// The thermal constants of the file's header record, read where `format` places it; none
/// (zeros) for a POD file, whose header record holds none. Throws IoError.
ThermalConstants ReadFileConstants(const gac::RecordFile& file, const gac::FileFormat& format);

/// Reads the lines options.firstLine up to, not including, options.endLine (0: to the end)
/// of a GAC file and hands each one's pixels to `sink` in order. options.channel and
/// options.digests are not looked at. Returns false when stopped before the last line, true
/// otherwise. Throws IoError, and std::invalid_argument for a first line below 1; what
/// `sink` throws ends the scan.
bool ScanPixels(const gac::RecordFile& file, const gac::FileFormat& format,
                const LineScanOptions& options, const PixelSink& sink);

} // namespace pass
