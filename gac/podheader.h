#pragma once

#include "gac/utctime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The heads of a POD file (TIROS-N, NOAA-6 to NOAA-14): the optional archive header in front,
// in ASCII or EBCDIC, and the header record ahead of the 3220-byte scan lines. POD guide
// section 3.1.2.1; cross-checked with the public reader pygac.

namespace gac {

/// A POD record: the header record and each scan line.
inline constexpr std::size_t kPodRecordSize = 3220;
/// The archive header that may stand in front of a POD header record.
inline constexpr std::size_t kPodArchiveHeaderSize = 122;

/// Byte offsets (0-based) of the POD header record's fields, the same in its three layouts.
namespace podfield {
inline constexpr std::size_t kSpacecraftId = 0;     ///< u8: see PodSatelliteName
inline constexpr std::size_t kDataType = 1;         ///< u8
inline constexpr std::size_t kStartTime = 2;        ///< packed time, 3 u16
inline constexpr std::size_t kScanCount = 8;        ///< u16
inline constexpr std::size_t kEndTime = 10;         ///< packed time, 3 u16
inline constexpr std::size_t kProcessingBlock = 16; ///< 7 characters
inline constexpr std::size_t kDataGaps = 24;        ///< u16
inline constexpr std::size_t kDataSetName = 40;     ///< 42 characters (44 in some layouts)
inline constexpr std::size_t kDataSetNameLength = 42;
/// The bytes up to the end of the data set name.
inline constexpr std::size_t kFieldsEnd = kDataSetName + kDataSetNameLength;
} // namespace podfield

/// Byte offsets (0-based) inside the POD archive header.
namespace podarchive {
inline constexpr std::size_t kDataSetName = 30; ///< 44 characters
inline constexpr std::size_t kDataSetNameLength = 44;
inline constexpr std::size_t kFirstLatitude = 75;  ///< 3 characters: "+35"
inline constexpr std::size_t kLastLatitude = 78;   ///< 3 characters
inline constexpr std::size_t kFirstLongitude = 81; ///< 4 characters: "-010"
inline constexpr std::size_t kLastLongitude = 85;  ///< 4 characters
inline constexpr std::size_t kStartHour = 89;      ///< 2 digits
inline constexpr std::size_t kStartMinute = 91;    ///< 2 digits
inline constexpr std::size_t kMinutes = 93;        ///< 3 digits: how long the data last
inline constexpr std::size_t kWordSize = 117;      ///< 2 characters: "10", "08" or "16"
} // namespace podarchive

/// The moment a POD packed time holds: a 7-bit year (after 1900 above 75, after 2000
/// otherwise) and a 9-bit day of the year in the first word, 27 bits of milliseconds of the
/// day in the low 11 bits of the second word and the third.
UtcTime DecodePodTime(std::span<const std::byte> bytes, std::size_t offset) noexcept;

/// The three words of `time` packed as DecodePodTime reads them.
std::array<std::uint16_t, 3> EncodePodTime(const UtcTime& time) noexcept;

/// Text decoded from EBCDIC (code page 500) to ASCII: letters, digits, space and the
/// punctuation of names and numbers; a NUL stays NUL, any other byte becomes '?'.
std::string EbcdicToAscii(std::string_view text);

/// ASCII text encoded as EbcdicToAscii decodes it; a character it cannot give becomes
/// EBCDIC's '?'.
std::string AsciiToEbcdic(std::string_view text);

/// The POD header record's fields that this program reads.
struct PodHeader
{
    std::uint8_t spacecraftId = 0;
    std::uint8_t dataType = 0;
    UtcTime start;
    std::uint16_t scanCount = 0;
    UtcTime end;
    std::string processingBlock;
    std::uint16_t dataGaps = 0;
    /// As ASCII, decoded when the record holds it in EBCDIC.
    std::string dataSetName;
    bool ebcdicName = false;
};

/// The fields of the header record that starts at `bytes[0]`; fields beyond the end of
/// `bytes` are left empty. Never throws.
PodHeader ReadPodHeader(std::span<const std::byte> bytes);

/// The satellite a POD header record's spacecraft id names in a file that starts at `start`:
/// 1 is TIROS-N before 1982 and NOAA-11 after; 2 NOAA-6, 3 NOAA-14, 4 NOAA-7, 5 NOAA-12,
/// 6 NOAA-8, 7 NOAA-9, 8 NOAA-10. Nothing for another id.
std::optional<std::string_view> PodSatelliteName(std::uint8_t id, const UtcTime& start) noexcept;

/// What the archive header in front of a POD header record says, where there is one.
struct PodArchiveHeader
{
    bool present = false;
    bool ebcdic = false;
    /// The whole archive header as ASCII (decoded from EBCDIC when it was so).
    std::string text;
};

/// Whether the first kPodArchiveHeaderSize bytes of `bytes` form a POD archive header: its
/// data set name has NOAA's form (in ASCII or EBCDIC) or is empty (NULs). Never throws.
PodArchiveHeader ReadPodArchiveHeader(std::span<const std::byte> bytes);

} // namespace gac
