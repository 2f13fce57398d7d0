#pragma once

#include "gac/utctime.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The Level 1b header record of the KLM format (NOAA-15 on, Metop): the record in front of
// the scan lines. Its fields are placed here once, for reading it and for rewriting it.

namespace gac {

/// Byte offsets (0-based) of the header record's fields; all integers big-endian.
namespace klmfield {
inline constexpr std::size_t kCreationSite = 0;      ///< 3 characters, e.g. "NSS"
inline constexpr std::size_t kFormatVersion = 4;     ///< u16
inline constexpr std::size_t kFormatVersionYear = 6; ///< u16
inline constexpr std::size_t kFormatVersionDay = 8;  ///< u16
inline constexpr std::size_t kRecordLength = 10;     ///< u16, 4608 for GAC
inline constexpr std::size_t kBlockSize = 12;        ///< u16
inline constexpr std::size_t kHeaderRecords = 14;    ///< u16, count of header records
inline constexpr std::size_t kDataSetName = 22;      ///< 42 characters
inline constexpr std::size_t kDataSetNameLength = 42;
inline constexpr std::size_t kProcessingBlock = 64;  ///< 8 characters
inline constexpr std::size_t kSpacecraftId = 72;     ///< u16: 4 NOAA-15, 2 NOAA-16, ...
inline constexpr std::size_t kInstrumentId = 74;     ///< u16
inline constexpr std::size_t kDataType = 76;         ///< u16: 1 LAC, 2 GAC, 3 HRPT
inline constexpr std::size_t kTipSource = 78;        ///< u16
inline constexpr std::size_t kStartDayCount = 80;    ///< u32, days since 1950-01-01
inline constexpr std::size_t kStartYear = 84;        ///< u16
inline constexpr std::size_t kStartDayOfYear = 86;   ///< u16
inline constexpr std::size_t kStartMsOfDay = 88;     ///< u32
inline constexpr std::size_t kEndDayCount = 92;      ///< u32
inline constexpr std::size_t kEndYear = 96;          ///< u16
inline constexpr std::size_t kEndDayOfYear = 98;     ///< u16
inline constexpr std::size_t kEndMsOfDay = 100;      ///< u32
inline constexpr std::size_t kDataRecords = 128;     ///< u16, count of data records
inline constexpr std::size_t kCalibratedLines = 130; ///< u16, calibrated, earth-located lines
inline constexpr std::size_t kMissingLines = 132;    ///< u16, count of missing scan lines
inline constexpr std::size_t kDataGaps = 134;        ///< u16, count of data gaps
/// The bytes up to and including the last field above.
inline constexpr std::size_t kFieldsEnd = 136;
} // namespace klmfield

inline constexpr std::uint16_t kGacDataType = 2;

/// Days from 1950-01-01, where the header record's day counts start, to 1970-01-01.
inline constexpr std::int64_t kDaysFrom1950To1970 = 7305;

/// The fields of a KLM header record that this program reads.
struct KlmHeader
{
    std::string creationSite;
    std::uint16_t formatVersion = 0;
    std::uint16_t recordLength = 0;
    std::uint16_t headerRecords = 0;
    std::string dataSetName;
    std::uint16_t spacecraftId = 0;
    std::uint16_t dataType = 0;
    UtcTime start;
    UtcTime end;
    std::uint16_t dataRecords = 0;
    std::uint16_t calibratedLines = 0;
    std::uint16_t missingLines = 0;
    std::uint16_t dataGaps = 0;
};

/// Throws std::invalid_argument when a header record of `size` bytes would not hold every
/// field of klmfield.
void RequireHeaderFields(std::size_t size);

/// Reads the header record that starts at `bytes[0]`. Throws std::invalid_argument when
/// `bytes` holds fewer than klmfield::kFieldsEnd bytes. Nothing is checked: see
/// DetectFormat for what makes a header record a KLM one.
KlmHeader ReadKlmHeader(std::span<const std::byte> bytes);

/// Writes the start and end of the data into the header record that starts at `bytes[0]`:
/// year, day of the year, milliseconds of the day and the day count from 1950 of each. Throws
/// std::invalid_argument when `bytes` holds fewer than klmfield::kFieldsEnd bytes.
void WriteDataTimes(std::span<std::byte> bytes, const UtcTime& start, const UtcTime& end);

} // namespace gac
