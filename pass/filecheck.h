#pragma once

#include "gac/fileformat.h"
#include "gac/scanline.h"
#include "pass/readerrepair.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether Level 1b readers will take a GAC file as it stands: what its headers say against
// its scan lines, against each other and against the names readers match, and what readers
// will drop, re-time or refuse. Findings carry a stable code, a severity and a sentence.

namespace pass {

/// How much a finding matters to a reader of the file:
/// - Error: readers refuse the file, read something else than its data, or give lines
///   wrong times;
/// - Warning: readers take the file but warn, drop lines, replace times or fall back on
///   something other than the header;
/// - Note: readers take the file as they would a sound one, but it is not as NOAA makes them.
enum class Severity
{
    Note,
    Warning,
    Error
};

/// "note", "warning" or "error".
std::string_view SeverityName(Severity severity) noexcept;

/// A kind of finding: its code (kebab-case, never changed once published) and severity.
struct CheckCode
{
    std::string_view code;
    Severity severity;

    bool operator==(const CheckCode&) const = default;
};

namespace checkcode {
inline constexpr CheckCode kNotGac{"not-gac", Severity::Error};
/// No longer given: POD files are checked as KLM ones are. Kept so that the code keeps its
/// meaning.
inline constexpr CheckCode kPreKlm{"pre-klm", Severity::Note};
inline constexpr CheckCode kArchiveHeaderUnmarked{"archive-header-unmarked", Severity::Error};
inline constexpr CheckCode kNot10Bit{"not-10-bit", Severity::Error};
inline constexpr CheckCode kUnknownFormatVersion{"unknown-format-version", Severity::Warning};
inline constexpr CheckCode kUnknownSpacecraft{"unknown-spacecraft-id", Severity::Error};
inline constexpr CheckCode kNameUnreadable{"data-set-name-unreadable", Severity::Error};
inline constexpr CheckCode kNameFromFileName{"data-set-name-from-file-name", Severity::Warning};
inline constexpr CheckCode kNameRefused{"data-set-name-refused", Severity::Error};
inline constexpr CheckCode kArchiveNameForm{"archive-data-set-name-form", Severity::Note};
inline constexpr CheckCode kNameSatellite{"data-set-name-satellite", Severity::Warning};
inline constexpr CheckCode kNameTimes{"data-set-name-times", Severity::Warning};
inline constexpr CheckCode kRecordCount{"record-count-mismatch", Severity::Warning};
inline constexpr CheckCode kArchiveRecordCount{"archive-record-count-mismatch", Severity::Note};
inline constexpr CheckCode kTrailingPiece{"trailing-piece", Severity::Note};
inline constexpr CheckCode kNoScanLines{"no-scan-lines", Severity::Error};
inline constexpr CheckCode kHeaderStartInvalid{"header-start-invalid", Severity::Error};
inline constexpr CheckCode kHeaderStart{"header-start-mismatch", Severity::Warning};
inline constexpr CheckCode kHeaderEnd{"header-end-mismatch", Severity::Warning};
inline constexpr CheckCode kOutsideHeaderTimes{"lines-outside-header-times", Severity::Warning};
inline constexpr CheckCode kNumberTooHigh{"scan-line-number-too-high", Severity::Warning};
inline constexpr CheckCode kNumberAstray{"scan-line-number-astray", Severity::Warning};
inline constexpr CheckCode kNumberingBackwards{"numbering-backwards", Severity::Error};
inline constexpr CheckCode kTimesReplaced{"times-replaced", Severity::Warning};
inline constexpr CheckCode kHeaderStartFar{"header-start-far-from-lines", Severity::Warning};
inline constexpr CheckCode kArchiveHeaderUnread{"archive-header-unread", Severity::Error};
inline constexpr CheckCode kBlockedRecords{"blocked-records", Severity::Warning};
inline constexpr CheckCode kNumberNegative{"scan-line-number-negative", Severity::Warning};
inline constexpr CheckCode kNumberZero{"scan-line-number-zero", Severity::Warning};
inline constexpr CheckCode kBeforeLowest{"lines-before-lowest-number", Severity::Warning};
inline constexpr CheckCode kRotated{"numbering-rotated", Severity::Warning};
inline constexpr CheckCode kMasked{"lines-masked", Severity::Warning};
inline constexpr CheckCode kAllMasked{"all-lines-masked", Severity::Error};

/// Every code above.
inline constexpr std::array kAll{
    kNotGac,
    kPreKlm,
    kArchiveHeaderUnmarked,
    kNot10Bit,
    kUnknownFormatVersion,
    kUnknownSpacecraft,
    kNameUnreadable,
    kNameFromFileName,
    kNameRefused,
    kArchiveNameForm,
    kNameSatellite,
    kRecordCount,
    kArchiveRecordCount,
    kTrailingPiece,
    kNoScanLines,
    kHeaderStartInvalid,
    kHeaderStart,
    kHeaderEnd,
    kOutsideHeaderTimes,
    kNameTimes,
    kNumberTooHigh,
    kNumberAstray,
    kNumberingBackwards,
    kTimesReplaced,
    kHeaderStartFar,
    kArchiveHeaderUnread,
    kBlockedRecords,
    kNumberNegative,
    kNumberZero,
    kBeforeLowest,
    kRotated,
    kMasked,
    kAllMasked,
};
} // namespace checkcode

/// One thing found, in a plain sentence.
struct Finding
{
    CheckCode code;
    std::string text;
};

/// Format versions of the KLM header record that NOAA has published.
inline constexpr std::uint16_t kFirstFormatVersion = 1;
inline constexpr std::uint16_t kLastFormatVersion = 5;

/// The header record's start and the first line's time (and its end and the last line's) may
/// differ by this much, one line's interval, before it is a finding.
inline constexpr std::int64_t kHeaderTimeSlackMs = 500;

/// Checks one file: the headers when made, the scan lines as they are handed to it.
class FileCheck
{
public:
    /// `path` as given (readers look in it for a data set name), the file's `size` in bytes,
    /// its first bytes (up to gac::kDetectionBytes; fewer in a shorter file) and, for a POD
    /// file, its number of scan lines as gac::CountLines gives it.
    FileCheck(std::string path, std::int64_t size, std::span<const std::byte> start,
              std::int32_t podLines = 0);

    const gac::FileFormat& Format() const { return m_format; }

    /// Whether the scan lines are to be handed to Add: those of KLM and POD GAC files of 10-bit
    /// data that hold any, where readers find the header record where it is.
    bool WantsLines() const;

    /// Takes the next scan line, in file order. Lines beyond those readers find (a trailing
    /// piece long enough to decode) are left out.
    void Add(const gac::LineSummary& line);

    /// Everything found: the headers' findings, then the lines'; empty when nothing is.
    std::vector<Finding> Findings() const;

private:
    void CheckKlmHeaders(std::span<const std::byte> start);
    void CheckPod(std::int64_t size, std::span<const std::byte> start, std::int32_t lines);
    void CheckPodHeaders(std::span<const std::byte> start);
    /// The findings on what follows the header record: `afterHeader` bytes, read by readers as
    /// `records` records of `recordSize` bytes, `lines` of them scan lines.
    void CheckRecordsAfterHeader(std::int64_t afterHeader, std::int64_t recordSize,
                                 std::int32_t records, std::int32_t lines);
    void CheckDataSetNames(std::span<const std::byte> start);
    void CheckReadersName(std::string_view headerName, bool pod);
    void CheckNameSatellites(std::string_view archiveName);
    void CheckCounts(std::span<const std::byte> start);
    void AddHeaderTimeFindings(std::vector<Finding>& findings) const;
    void AddNameTimeFindings(std::vector<Finding>& findings) const;
    void AddRepairFindings(std::vector<Finding>& findings) const;

    std::string m_path;
    gac::FileFormat m_format;
    bool m_pod = false;
    bool m_readable = false; ///< readers find the header record and lines where they are
    // The header record's fields that the lines are held against, from either format.
    gac::UtcTime m_headerStart;
    gac::UtcTime m_headerEnd;
    std::string m_headerName;
    /// POD: readers take the scan lines to follow the header record, so in a blocked file they
    /// read the unused record after it, and the one that ends a file of an odd number of lines.
    bool m_unusedFirst = false;
    bool m_unusedLast = false;
    /// The satellite the header record's spacecraft id names, where it names one.
    std::optional<std::string> m_spacecraft;
    std::string m_archiveName; ///< of NOAA's form, else empty
    std::int32_t m_readersLines = 0;
    std::vector<Finding> m_headerFindings;

    std::vector<NumberedLine> m_lines;
    std::optional<gac::LineSummary> m_first;
    std::optional<gac::LineSummary> m_last;
    RepairedLines m_outside;
};

/// Checks the file at `path`: its start, then its scan lines read once. Throws IoError; a
/// file without one whole record fails with "Read beyond end of file", as every command does.
std::vector<Finding> CheckFile(const std::string& path);

} // namespace pass
