#pragma once

#include "cli/console.h"
#include "cli/exitcode.h"
#include "cli/linerange.h"
#include "cli/timerange.h"
#include "gac/recordcopier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// `info`: the details lines of each file, or one JSON object per file.
ExitCode RunInfo(const std::vector<std::string>& files, bool json, const Console& console);

/// What `trim` is asked for: record 0 and either the records lines.start up to, not
/// including, lines.end, or the lines whose times lie in `time`.
struct TrimRequest
{
    std::string file;
    std::optional<LineRange> lines;
    std::optional<TimeOfDayRange> time;
    std::string outputDir; ///< empty: beside the input
    gac::OutputLayout layout = gac::OutputLayout::Records;
};

/// `trim`: writes the range as the window's OK writes it and prints the output's path. For a
/// time range, START is the first line at or after its start and END one past the last line
/// at or before its end; no such line: says so and ends with NothingToDo.
ExitCode RunTrim(const TrimRequest& request, const Console& console);

/// Outputs laid out as `layout` says: whole scan lines where the input cannot have them end with
/// BadInput and "Whole scan lines are written for NOAA-15 and later GAC files only".

/// `split`: writes the two passes as the window's Yes writes them and prints both paths; says
/// why and writes nothing where the window would not offer a split.
ExitCode RunSplit(const std::string& file, const std::string& outputDir, gac::OutputLayout layout,
                  const Console& console);

/// `scan`: one line (or JSON object) per GAC file found under `paths`, searching folders
/// recursively; a file that fails is reported and the scan goes on.
ExitCode RunScan(const std::vector<std::string>& paths, bool json, const Console& console);

/// `dedupe`: takes the files, all of one satellite, in order of their first scan-line time
/// and drops from each the lines at or before the last time that the files before it cover.
/// A file that loses lines is written as `trim` writes it ("trimmed"), one that loses none is
/// left alone ("unchanged"), one that loses all is not written ("covered"); one line (or JSON
/// object) per file says which. Files of several satellites: an error, nothing written.
ExitCode RunDedupe(const std::vector<std::string>& paths, const std::string& outputDir, bool json,
                   gac::OutputLayout layout, const Console& console);

/// `quicklook`: the picture of a file's pass in one channel as a PNG.
ExitCode RunQuicklook(const std::string& file, const std::string& output, int channel,
                      const Console& console);

} // namespace cli
