#pragma once

#include "gac/klmheader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gac {

class RecordFile;

/// The 512-byte block of plain text that NOAA's archive puts in front of the Level 1b data.
inline constexpr std::size_t kArchiveHeaderSize = 512;

/// The bytes at the start of a file that DetectFormat looks at: an archive header, the
/// header record, and the part of scan line 1 that is decoded. Two records hold them.
inline constexpr std::size_t kDetectionBytes = 2 * 4608;

enum class GacFormat
{
    KlmGac, ///< NOAA-15 to -19, Metop-A/B/C: 10-bit packed scan lines that can be drawn
    PodGac, ///< NOAA-14 and older
    Unknown
};

/// "klm-gac", "pod-gac" or "unknown".
std::string_view FormatName(GacFormat format) noexcept;

/// Why a file's pass cannot be drawn; each text is shown to users as it stands.
namespace nopicture {
inline constexpr std::string_view kEightOrSixteenBit = "8-bit or 16-bit data";
inline constexpr std::string_view kPreKlm = "pre-KLM (NOAA-14 or older) format, no picture yet";
inline constexpr std::string_view kNoArchiveHeader = "no archive header";
inline constexpr std::string_view kNotLevel1b = "not a GAC file: the header record is not Level 1b";
inline constexpr std::string_view kRecordsDisagree = "records disagree with the header";
/// Where lines hold nothing but zeros, as the holes of a sparse file read.
inline constexpr std::string_view kNoScanLines = "no scan lines where the file's size claims them";
} // namespace nopicture

/// What the start of a file says about it.
struct FileFormat
{
    /// The file starts with an archive header; otherwise the header record is at byte 0.
    bool archiveHeader = false;
    GacFormat format = GacFormat::Unknown;
    /// "NOAA-16", "Metop-A", ...; empty when neither header names a known satellite.
    std::string satellite;
    /// Empty when the pass can be drawn, else one of the texts of `nopicture`.
    std::string noPicture;
    /// The header record's fields; meaningful for the KLM format only.
    KlmHeader header;

    bool CanDraw() const { return noPicture.empty(); }

    /// Where scan line n starts inside the program's record n: 512 bytes in when an archive
    /// header shifts the data, at its start otherwise.
    std::size_t LineOffsetInRecord() const { return archiveHeader ? kArchiveHeaderSize : 0; }
};

/// Whether `name` begins with a data set name of NOAA's form,
/// `NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC`: letters or digits where the example has them,
/// digits where it has digits, the dots and the letters D, S, E and B where it has them.
bool HasDataSetNameForm(std::string_view name);

/// Tells the format of a file from its first bytes (`start`: up to kDetectionBytes of them;
/// fewer when the file is shorter). Never throws, whatever the bytes.
///
/// - An archive header is there when its data format (positions 162 on) begins with
///   "NOAA Level 1b" or positions 31-72 hold a data set name of NOAA's form
///   (`NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC`). The header record follows it, or stands
///   at byte 0 when there is none.
/// - The header record is KLM when its data set name (bytes 22-63) has that form and names
///   NOAA-15 on or Metop; it is POD (pre-KLM) when the name stands at bytes 40-81 and names
///   NOAA-14 or older, or when only the archive header's name does.
/// - The reasons, in this order of precedence: neither an archive header nor a header record
///   KLM or POD at byte 0: "no archive header". An archive header followed by a header
///   record that is neither, or a KLM header record whose data type is not GAC: "not a GAC
///   file: ...". POD: "pre-KLM ...". An archive header whose sensor data word size
///   (positions 118-119) is "08" or "16": "8-bit or 16-bit data". Scan line 1, where the
///   file holds it, with a time that is not a real one or lies more than a day outside the
///   header record's start and end: "records disagree with the header".
FileFormat DetectFormat(std::span<const std::byte> start) noexcept;

/// Reads the first bytes of the file at `path` and tells its format. Throws IoError.
FileFormat DetectFileFormat(const std::string& path);

/// The same from a file already open.
FileFormat DetectFileFormat(const RecordFile& file);

} // namespace gac
