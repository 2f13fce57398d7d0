#pragma once

#include "gac/podheader.h"
#include "gac/scanline.h"

#include <cstddef>
#include <cstdint>
#include <span>

// One 3220-byte scan line of a POD GAC file (TIROS-N, NOAA-6 to NOAA-14), decoded into the
// same terms as a KLM line, so that whatever is made of lines needs no POD branch: its
// quality bits are carried over to the KLM bits of the same meaning.

namespace gac {

/// Byte offsets (0-based) of the fields inside a POD scan line.
namespace podline {
inline constexpr std::size_t kNumber = 0;             ///< i16, counting from 1 within a pass
inline constexpr std::size_t kTime = 2;               ///< packed time, 3 u16
inline constexpr std::size_t kQuality = 8;            ///< u32
inline constexpr std::size_t kCalibration = 12;       ///< 5 channels x (slope, intercept), i32 each
inline constexpr std::size_t kEarthLocation = 104;    ///< 51 pairs of i16 latitude, longitude
inline constexpr std::size_t kSensorData = 448;       ///< 682 words of three 10-bit counts
inline constexpr std::size_t kClockDriftDelta = 3196; ///< u16
} // namespace podline

/// POD quality bits (POD guide table 3.1.2.1-2).
namespace podquality {
inline constexpr std::uint32_t kFatal = 1U << 31U;
inline constexpr std::uint32_t kTimeError = 1U << 30U;
inline constexpr std::uint32_t kGapBefore = 1U << 29U;
inline constexpr std::uint32_t kResync = 1U << 28U;
inline constexpr std::uint32_t kInsufficientCalibration = 1U << 27U;
inline constexpr std::uint32_t kNoEarthLocation = 1U << 26U;
inline constexpr std::uint32_t kDescending = 1U << 25U;
inline constexpr std::uint32_t kPseudoNoise = 1U << 24U;
inline constexpr std::uint32_t kBitSyncDropped = 1U << 23U;
inline constexpr std::uint32_t kFrameSyncError = 1U << 22U;
inline constexpr std::uint32_t kFrameSyncLockDropped = 1U << 21U;
inline constexpr std::uint32_t kFlywheeling = 1U << 20U;
inline constexpr std::uint32_t kBitSlip = 1U << 19U;
inline constexpr std::uint32_t kSolarChannel3 = 1U << 18U;
inline constexpr std::uint32_t kSolarChannel4 = 1U << 17U;
inline constexpr std::uint32_t kSolarChannel5 = 1U << 16U;
inline constexpr std::uint32_t kTipParity = 0x1FU << 11U; ///< five minor frames
} // namespace podquality

/// The KLM format version whose quality bits 22 and 21 mean what POD's bits 21 and 20 do
/// (frame sync had dropped lock, flywheeling), for judging translated lines.
inline constexpr std::uint16_t kPodQualityVersion = 2;

/// A POD tie point's latitude or longitude, 1/128 degree, in ten-thousandths of a degree,
/// halves rounded away from zero.
std::int32_t PodDegreesToGeo(std::int16_t value) noexcept;

/// Decodes the POD scan line that starts at `bytes[0]`. Throws std::invalid_argument when
/// `bytes` holds fewer than kPodRecordSize.
ScanLine DecodePodScanLine(std::span<const std::byte> bytes);

/// The KLM quality word and bit field that say what the POD quality word `quality` says.
struct TranslatedQuality
{
    std::uint32_t indicators = 0;
    std::uint16_t bitField = 0;
};
TranslatedQuality TranslatePodQuality(std::uint32_t quality) noexcept;

/// The summary of the POD scan line that starts at `bytes[0]`, as line `line`, its quality in
/// KLM terms; a POD line has no scan-line quality codes or per-channel calibration quality.
/// Throws std::invalid_argument when `bytes` holds fewer than kPodRecordSize.
LineSummary SummarisePodLine(std::span<const std::byte> bytes, std::int32_t line);

/// The 409 counts of `channel` (1 to 5) of the POD scan line that starts at `bytes[0]`,
/// packed as in a KLM line. Throws std::invalid_argument for another channel or when `bytes`
/// holds fewer than kPodRecordSize.
void UnpackPodChannel(std::span<const std::byte> bytes, int channel,
                      std::span<std::uint16_t, kPixelsPerLine> counts);

} // namespace gac
