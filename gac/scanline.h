#pragma once

#include "gac/geopoint.h"
#include "gac/utctime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// One scan line of a 10-bit Level 1b GAC file (NOAA-15 on, Metop): its number, time, flags,
// the places of 51 tie points across the swath, and the packed counts of five channels.

namespace gac {

inline constexpr std::size_t kTiePoints = 51;
/// The tie point below the satellite: the middle one.
inline constexpr std::size_t kNadirTiePoint = kTiePoints / 2;
inline constexpr std::size_t kPixelsPerLine = 409;
inline constexpr int kChannels = 5;
/// Counts are 10 bits wide.
inline constexpr int kCountLevels = 1024;

/// Byte offsets (0-based) of the fields inside a scan line.
namespace scanfield {
inline constexpr std::size_t kNumber = 0;              ///< u16, counting from 1 within a pass
inline constexpr std::size_t kYear = 2;                ///< u16
inline constexpr std::size_t kDayOfYear = 4;           ///< u16
inline constexpr std::size_t kMsOfDay = 8;             ///< u32, UTC
inline constexpr std::size_t kBitField = 12;           ///< u16; bit 15: flying south
inline constexpr std::size_t kQuality = 24;            ///< u32; bit 29: a gap precedes this line
inline constexpr std::size_t kScanLineQuality = 28;    ///< u32: time, calibration, location codes
inline constexpr std::size_t kCalibrationQuality = 32; ///< 3 u16: channels 3B, 4 and 5
inline constexpr std::size_t kEarthLocation = 640;     ///< 51 pairs of i32 latitude, longitude
inline constexpr std::size_t kSensorData = 1264;       ///< 682 words of three 10-bit counts
inline constexpr std::size_t kSensorWords = 682;
} // namespace scanfield

inline constexpr std::uint16_t kSouthboundBit = 1U << 15U;
inline constexpr std::uint32_t kGapBeforeBit = 1U << 29U;

/// The bytes of a scan line that decoding reads, from its start to the end of its counts.
/// They all lie in the first 4096 bytes, so in the program's record of the same number even
/// when an archive header shifts the lines by 512 bytes.
inline constexpr std::size_t kDecodedBytes = scanfield::kSensorData + scanfield::kSensorWords * 4;

/// What a scan line says about itself, without its counts.
struct ScanLine
{
    std::uint16_t number = 0;
    UtcTime time;
    bool southbound = false;
    bool gapBefore = false;
    std::array<GeoPoint, kTiePoints> tiePoints{};

    const GeoPoint& Nadir() const { return tiePoints[kNadirTiePoint]; }
};

/// Decodes the scan line that starts at `bytes[0]`. Throws std::invalid_argument when
/// `bytes` holds fewer than kDecodedBytes.
ScanLine DecodeScanLine(std::span<const std::byte> bytes);

/// The three 10-bit counts of a packed word: bits 29-20, 19-10 and 9-0; bits 31-30 are
/// ignored.
std::array<std::uint16_t, 3> UnpackWord(std::uint32_t word) noexcept;

/// The 409 counts of `channel` (1 to 5) of the scan line that starts at `bytes[0]`, pixel 1
/// first. Counts are interleaved by pixel: count i of the line (channel c of pixel p is
/// i = 5 (p - 1) + c - 1) is slot i mod 3 of word i / 3. Throws std::invalid_argument for
/// another channel or when `bytes` holds fewer than kDecodedBytes.
void UnpackChannel(std::span<const std::byte> bytes, int channel,
                   std::span<std::uint16_t, kPixelsPerLine> counts);

/// The same from a line's sensor data alone, `words` starting at its first packed word, in
/// whichever format's line it stands. Throws std::invalid_argument for a channel other than 1
/// to 5 or when `words` holds fewer than 682 words.
void UnpackSensorData(std::span<const std::byte> words, int channel,
                      std::span<std::uint16_t, kPixelsPerLine> counts);

/// A line's counts as its sensor data holds them, three to a word, bits 29-20 first: channel c
/// (1 to 5) of pixel p (1 to 409) at 5 (p - 1) + c - 1, and last the spare slot of the last
/// word.
inline constexpr std::size_t kSensorCounts = 3 * scanfield::kSensorWords;
using SensorCounts = std::array<std::uint16_t, kSensorCounts>;

/// Every count of a line's sensor data, `words` starting at its first packed word, in
/// whichever format's line it stands: when all channels are wanted, much quicker than
/// UnpackSensorData channel by channel. Throws std::invalid_argument when `words` holds fewer
/// than 682 words.
void UnpackAllSensorData(std::span<const std::byte> words, SensorCounts& counts);

/// The bytes of a scan line that its digest covers: those that lie in the program's record of
/// its number whether or not an archive header shifts the lines (all that decoding reads, and
/// more), so that copies of a line in files of either layout compare alike.
inline constexpr std::size_t kDigestedBytes = 4096;
static_assert(kDigestedBytes >= kDecodedBytes);

/// What one scan line contributes to the picture of a pass, without its counts.
struct LineSummary
{
    std::int32_t line = 0;            ///< the program's record number, 1 for the first line
    std::uint16_t scanLineNumber = 0; ///< as the line itself numbers it
    UtcTime time;
    GeoPoint nadir;
    bool southbound = false;
    bool gapBefore = false; ///< the line's quality bits say a gap precedes it
    /// The line's own quality fields as they stand, for judging it (pass/linequality.h).
    std::uint16_t bitField = 0; ///< direction, clock-drift correction, channel 3A/3B
    std::uint32_t qualityIndicators = 0;
    std::uint32_t scanLineQuality = 0; ///< time, calibration and earth-location problem codes
    std::array<std::uint16_t, 3> calibrationQuality{}; ///< channels 3B, 4 and 5
    /// A digest of the line's first kDigestedBytes, so that two copies of a line can be
    /// compared without keeping either; 0 unless a reader was asked for digests.
    std::uint64_t digest = 0;
};

/// The summary of the scan line that starts at `bytes[0]`, as line `line`. Throws
/// std::invalid_argument when `bytes` holds fewer than kDecodedBytes.
LineSummary SummariseLine(std::span<const std::byte> bytes, std::int32_t line);

} // namespace gac
