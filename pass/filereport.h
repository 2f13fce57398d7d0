#pragma once

#include "gac/fileformat.h"
#include "gac/utctime.h"
#include "pass/linequality.h"
#include "pass/passes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pass {

/// What is told about one input file, by tolvane-cli's commands and the window's folder
/// overview alike. Everything said about a file is gathered here first, by MakeFileReport alone,
/// so that further findings join in one place.
struct FileReport
{
    std::string file;                 ///< the path as given
    std::int32_t records = 0;         ///< whole records, record 0 included
    std::vector<std::string> details; ///< the window's 26 details lines
    std::string format;               ///< "klm-gac", "pod-gac" or "unknown"
    gac::FileFormat fileFormat;       ///< what the format was told from
    std::string satellite;            ///< "NOAA-16", ...; empty when no header names one
    bool decoded = false;             ///< whether the scan lines were decoded (KLM GAC only)
    PassAnalysis passes;              ///< the passes and breaks of the decoded lines
    QualityCounts quality;            ///< the decoded lines by verdict and by flag
    bool splitOffered = false;        ///< whether the window would offer a split
    std::vector<std::string> warnings;
    std::optional<std::string> error; ///< set when the file could not be read: the message
    int errorCode = 0;                ///< the error's result code

    /// The scan lines: the records after record 0.
    std::int32_t ScanLines() const noexcept { return records > 0 ? records - 1 : 0; }

    /// The time of the first and of the last scan line; nothing when not decoded.
    std::optional<gac::UtcTime> FirstTime() const;
    std::optional<gac::UtcTime> LastTime() const;
};

/// Counts the records of `input` as its format lays them out (gac::CountFileRecords). Throws
/// IoError, "Read beyond end of file" when not even
/// record 0 is whole: such a file has nothing to work on.
std::int32_t CountGacRecords(const gac::RecordFile& input);

/// Why the scan lines of a file of this format are not decoded; empty when they are: those of
/// KLM and POD GAC files of 10-bit data, even where their times disagree with the header.
std::string WhyNotDecoded(const gac::FileFormat& format);

/// What the caller sees of each decoded line while the report is made, so that the file is
/// read once.
struct LineWatch
{
    bool digests = false; ///< the summaries carry their lines' digests
    std::function<void(const gac::LineSummary& line, const LineQuality& quality)> see;
};

/// Reads `path`, opening it once: its details lines, record count, format, and the passes and
/// breaks of its scan lines (one pass over the file, which also gives the continuity check's
/// first pass, with or without an archive header), showing each decoded line and its judgement
/// to `watch`. A failure to read it is recorded in the report, never thrown; a
/// file without one whole record fails with "Read beyond end of file".
FileReport MakeFileReport(const std::string& path, const LineWatch& watch = {});

} // namespace pass
