#pragma once

#include <cstddef>

// The archive header's fields, one table for those who show them and those who rewrite them.

namespace gac {

/// A field of the archive header's text: `length` characters from `offset` (0-based) on.
struct TextField
{
    std::size_t offset;
    std::size_t length;
};

namespace archivefield {
inline constexpr TextField kYear{14, 4};
inline constexpr TextField kDay{18, 3};
inline constexpr TextField kProcessingSite{21, 1};
/// "NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC", as the header record's
inline constexpr TextField kDataSetName{30, 42};
inline constexpr TextField kProcessingCentre{30, 3}; ///< the data set name's first part
inline constexpr TextField kDataType{34, 4};
inline constexpr TextField kSatellite{39, 2};
inline constexpr TextField kYearDay{43, 5};
inline constexpr TextField kStartHourMinute{50, 4}; ///< of the data set name, "1020"
inline constexpr TextField kEndHourMinute{56, 4};
inline constexpr TextField kOrbit{62, 5};
inline constexpr TextField kReceivingStation{70, 2};
inline constexpr TextField kStartLatitude{75, 3}; ///< "+51": sign and whole degrees
inline constexpr TextField kEndLatitude{78, 3};
inline constexpr TextField kStartLongitude{81, 4}; ///< "-010"
inline constexpr TextField kEndLongitude{85, 4};
inline constexpr TextField kStartHour{89, 2}; ///< "09"
inline constexpr TextField kStartMinute{91, 2};
inline constexpr TextField kDuration{93, 3}; ///< minutes, "012"
inline constexpr TextField kMotion{146, 1};
inline constexpr TextField kFirstLatitude{147, 3}; ///< of the data, as kStartLatitude
inline constexpr TextField kLastLatitude{150, 3};
inline constexpr TextField kFirstLongitude{153, 4}; ///< of the data, as kStartLongitude
inline constexpr TextField kLastLongitude{157, 4};
inline constexpr TextField kDataFormat{161, 20};
inline constexpr TextField kRecordLength{181, 6}; ///< in bytes, as text
inline constexpr TextField kRecordCount{187, 6};  ///< the header record and the scan lines
} // namespace archivefield

} // namespace gac
