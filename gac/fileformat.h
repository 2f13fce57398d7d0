#pragma once

#include "gac/klmheader.h"
#include "gac/podheader.h"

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
    PodGac, ///< TIROS-N, NOAA-6 to NOAA-14: 3220-byte records, 10-bit packed scan lines
    Unknown
};

/// "klm-gac", "pod-gac" or "unknown".
std::string_view FormatName(GacFormat format) noexcept;

/// Why a file's pass cannot be drawn; each text is shown to users as it stands.
namespace nopicture {
inline constexpr std::string_view kEightOrSixteenBit = "8-bit or 16-bit data";
/// A file that names a pre-KLM satellite but whose records do not lie as POD files hold them.
inline constexpr std::string_view kNotPodRecords =
    "pre-KLM (NOAA-14 or older) name, but not a POD file's records";
inline constexpr std::string_view kNoArchiveHeader = "no archive header";
inline constexpr std::string_view kNotLevel1b = "not a GAC file: the header record is not Level 1b";
inline constexpr std::string_view kRecordsDisagree = "records disagree with the header";
/// Where lines hold nothing but zeros, as the holes of a sparse file read.
inline constexpr std::string_view kNoScanLines = "no scan lines where the file's size claims them";
} // namespace nopicture

/// Where the records of a POD file lie.
struct PodLayout
{
    /// The archive header in front of the header record; `present` false when there is none.
    PodArchiveHeader archiveHeader;
    /// Two records to a 6440-byte block: an unused record follows the header record, and one
    /// more ends a file of an odd number of lines.
    bool blocked = false;

    /// Where the header record starts.
    std::size_t HeaderOffset() const { return archiveHeader.present ? kPodArchiveHeaderSize : 0; }
};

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
    /// Where a POD file's records lie and what its header record says; meaningful for the POD
    /// format only.
    PodLayout pod;
    PodHeader podHeader;

    bool CanDraw() const { return noPicture.empty(); }

    /// Where scan line n starts inside the program's record n: 512 bytes in when an archive
    /// header shifts the data, at its start otherwise.
    std::size_t LineOffsetInRecord() const { return archiveHeader ? kArchiveHeaderSize : 0; }

    /// The format version whose layout of the quality bits a line's summary follows: the
    /// header record's in a KLM file; for a POD file's lines, translated, kPodQualityVersion.
    std::uint16_t QualityVersion() const;

    /// The bytes one scan line takes: 4608, or 3220 in a POD file.
    std::int64_t LineSize() const;

    /// Where scan line n (n >= 1) starts: LineBase() + n * LineSize().
    std::int64_t LineBase() const;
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
/// - A POD file is known by its header record, at byte 0 or behind a 122-byte archive header
///   (ASCII or EBCDIC), whose data set name at bytes 40-81 (ASCII or EBCDIC) names a pre-KLM
///   satellite, or whose spacecraft id does where only the archive header's name does; its
///   records are blocked when the record after the header record holds neither a scan-line
///   number nor a time. Its 8-bit or 16-bit data and its line 1 are judged as a KLM file's.
///   A file that names a pre-KLM satellite elsewhere is of an unknown format, with the reason
///   "pre-KLM ... name".
FileFormat DetectFormat(std::span<const std::byte> start) noexcept;

/// The number of scan lines of `file` as `format` lays them out: for KLM one less than the
/// program's record count, for POD the whole lines after the header record (and the unused
/// record of a blocked file), not counting the unused record that ends a blocked file of an odd
/// number of lines: in a file of whole blocks, the last record is that one when the header
/// record counts one line fewer, or, where it counts neither, when the record is all zeros.
/// Never below 0. Throws IoError.
std::int32_t CountLines(const RecordFile& file, const FileFormat& format);

/// The records of `file` as `format` lays them out: the program's record count of a KLM file
/// (RecordFile::RecordCount); the header record and its lines in a POD file, 0 when not even
/// the header record is whole. Record n >= 1 is line n in either. Throws IoError.
std::int32_t CountFileRecords(const RecordFile& file, const FileFormat& format);

/// Reads the first bytes of the file at `path` and tells its format. Throws IoError.
FileFormat DetectFileFormat(const std::string& path);

/// The same from a file already open.
FileFormat DetectFileFormat(const RecordFile& file);

} // namespace gac
