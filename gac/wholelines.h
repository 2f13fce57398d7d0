#pragma once

#include "gac/podheader.h"
#include "gac/record.h"
#include "gac/scanline.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// Outputs that Level 1b readers take whole: the archive header (when the input has one), the
// header record, then whole scan lines, with both headers telling what was kept.

namespace gac {

/// Positions (0-based) inside a data set name, "NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC", of
/// the parts that say when its data begin and end.
namespace datasetname {
inline constexpr std::size_t kDay = 13; ///< after ".D": year in two digits, day of the year
inline constexpr std::size_t kDayLength = 5;
inline constexpr std::size_t kStart = 20; ///< after ".S": hour and minute
inline constexpr std::size_t kEnd = 26;   ///< after ".E"
inline constexpr std::size_t kHourMinuteLength = 4;
} // namespace datasetname

/// The input's format has no header record whose fields are known, so the headers of whole
/// scan lines could not be made to agree with them.
class WholeLinesUnsupported : public std::runtime_error
{
public:
    WholeLinesUnsupported();
};

inline constexpr const char* kWholeLinesUnsupportedText =
    "Whole scan lines are written for KLM and POD GAC files only";

/// What the kept scan lines say about themselves, gathered one line at a time.
class KeptLines
{
public:
    void Add(const LineSummary& line);

    std::int32_t Count() const { return m_count; }
    /// The first and last kept line; meaningful when Count() is above 0.
    const LineSummary& First() const { return m_first; }
    const LineSummary& Last() const { return m_last; }
    /// Lines that the numbering skips between kept lines: n after p, n > p + 1, misses
    /// n - p - 1. A restart or repeat of the numbering misses none. Counted in 64 bits: a
    /// numbering that jumps by nearly 65535 on every other line passes 2^31 within 2^16 lines.
    std::int64_t MissingLines() const { return m_missing; }
    /// Kept lines, the first excepted, whose quality bits say a gap precedes them.
    std::int32_t DataGaps() const { return m_gaps; }

private:
    std::int32_t m_count = 0;
    LineSummary m_first;
    LineSummary m_last;
    std::int64_t m_missing = 0;
    std::int32_t m_gaps = 0;
};

/// Consecutive scan lines `first` up to, not including, `end`.
struct LineRun
{
    std::int32_t first = 0;
    std::int32_t end = 0;

    bool operator==(const LineRun&) const = default;
};

/// Scan lines of one input that an output takes one after another: lines.first to
/// lines.end - 1 of `file`, each starting `lineOffset` bytes into the record of its number.
struct InputLines
{
    const RecordFile* file = nullptr;
    std::size_t lineOffset = 0;
    LineRun lines;
};

/// What the lines of `runs` say about themselves, taken in order, each read from its input.
/// Lines beyond the end of their input are left out (a copy of them fails). Throws IoError.
KeptLines ReadKeptLines(std::span<const InputLines> runs);

/// The scan lines an output of whole lines keeps, where it leaves some out: the runs of kept
/// lines in order, and what the kept lines say about themselves.
class ChosenLines
{
public:
    /// Keeps `line`, which follows every line kept so far.
    void Add(const LineSummary& line);

    const std::vector<LineRun>& Runs() const { return m_runs; }
    const KeptLines& Kept() const { return m_kept; }

private:
    std::vector<LineRun> m_runs;
    KeptLines m_kept;
};

/// Makes the archive header (kArchiveHeaderSize bytes) tell what was kept: the number of
/// records (the header record and the lines), start hour and minute, duration in whole
/// minutes rounded up, the start and end and the first and last latitude and longitude (both
/// those of the first and last line's nadir, in whole degrees), and the data set name's day,
/// start and end (see RewriteDataSetName). With no line kept only the number of records
/// changes. Nothing else changes.
void RewriteArchiveHeader(std::span<std::byte> archiveHeader, const KeptLines& kept);

/// Makes the header record tell what was kept: the count of data records, the start and end
/// of the data and of its data set name (see RewriteDataSetName), the counts of missing lines
/// and of data gaps, each count held at 65535 where it is larger; with no line kept the times
/// stay. Nothing else changes. Throws std::invalid_argument for fewer than
/// klmfield::kFieldsEnd bytes.
void RewriteHeaderRecord(std::span<std::byte> headerRecord, const KeptLines& kept);

/// Makes the data set name of klmfield::kDataSetNameLength characters at `name[0]` tell the day of
/// the first kept line (two-digit year and day of the year) and the hour and minute of the first
/// and the last, cut to the minute: "NSS.GHRR.NL.D04076.S0000.E0001.B1793030.GC". A name that is
/// not of NOAA's form (HasDataSetNameForm) stays as it is, so the output's format is told as the
/// input's was; so does any name when no line is kept.
void RewriteDataSetName(std::span<std::byte> name, const KeptLines& kept);

/// Makes a POD header record tell what was kept: its count of scan lines and of data gaps
/// (each held at 65535 where larger), its start and end times, and its data set name's day,
/// start and end (see RewriteDataSetName), written in EBCDIC where `ebcdicName`; with no line
/// kept only the count changes. Nothing else changes. Throws std::invalid_argument for fewer
/// than podfield::kFieldsEnd bytes.
void RewritePodHeaderRecord(std::span<std::byte> headerRecord, const KeptLines& kept,
                            bool ebcdicName);

/// Makes a POD archive header (kPodArchiveHeaderSize bytes, EBCDIC where `ebcdic`) tell what
/// was kept: its first and last latitude and longitude (the first and last line's nadir, in
/// whole degrees), start hour and minute, minutes of data (rounded up) and data set name (see
/// RewriteDataSetName). With no line kept, or a header whose name is empty, nothing changes.
void RewritePodArchiveHeader(std::span<std::byte> archiveHeader, const KeptLines& kept,
                             bool ebcdic);

/// The headers in front of the whole scan lines firstLine up to, not including, endLine of
/// `input`, and where those lines start: `lineOffset` bytes into the record of their number.
struct WholeLinesHead
{
    std::vector<std::byte> bytes;
    std::size_t lineOffset = 0;
};

/// Reads the input's headers and the kept lines and rewrites the headers for them. Lines that
/// lie beyond the end of the input are left out (the copy of them fails). Throws IoError,
/// WholeLinesUnsupported for a file that is not a GAC file of NOAA-15 or later, and
/// std::invalid_argument for a firstLine below 1 (line 0 would be the header record).
WholeLinesHead ReadWholeLinesHead(const RecordFile& input, std::int32_t firstLine,
                                  std::int32_t endLine);

/// The same for lines whose summaries are already known: reads the input's headers alone and
/// rewrites them for `kept`. Throws IoError and WholeLinesUnsupported as above.
WholeLinesHead ReadWholeLinesHead(const RecordFile& input, const KeptLines& kept);

} // namespace gac
