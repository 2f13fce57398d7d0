#pragma once

#include "cli/console.h"
#include "cli/exitcode.h"
#include "cli/linerange.h"
#include "cli/timerange.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "pass/coastmarks.h"
#include "pass/contrast.h"
#include "pass/swathrows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// `info`: the details lines of each file, or one JSON object per file.
ExitCode RunInfo(const std::vector<std::string>& files, bool json, const Console& console);

/// `lines`: one row (or JSON object) per scan line of `file`, as it is read: line, scan-line
/// number, time, verdict and flags. A file whose lines are not decoded ends with BadInput.
ExitCode RunLines(const std::string& file, bool json, const Console& console);

/// `pixels`: the latitude, longitude and calibrated values of every pixel of lines
/// lines.start to lines.end - 1 of `file`, line by line as they are read (cli/pixelrows.h):
/// JSON Lines or a table. A range outside 1 <= START < END <= record count ends with Usage,
/// a file whose lines are not decoded with BadInput.
ExitCode RunPixels(const std::string& file, const LineRange& lines, bool json,
                   const Console& console);

/// Where and how the commands that write files write them.
struct OutputOptions
{
    std::string dir; ///< empty: beside each input
    gac::OutputLayout layout = gac::OutputLayout::Records;
    /// `trim` and `split`: copy the records of a file whose format is unknown, as the window
    /// does, rather than refuse it. (`dedupe` needs the lines' times, which such a file lacks.)
    bool force = false;
    /// With the whole-lines layout: leave out the lines judged bad (pass::ChooseUsableLines;
    /// for `dedupe`, those whose kept copy is bad: pass::PlanRules::dropBadLines).
    bool dropBadLines = false;
};

/// What `trim` is asked for: record 0 and either the records lines.start up to, not
/// including, lines.end, or the lines whose times lie in `time`.
struct TrimRequest
{
    std::string file;
    std::optional<LineRange> lines;
    std::optional<TimeRange> time;
    OutputOptions output;
};

/// `trim`: writes the range as the window's OK writes it and prints the output's path. For a
/// time range, START is the first line at or after its start and END one past the last line
/// at or before its end; no such line: says so and ends with NothingToDo.
ExitCode RunTrim(const TrimRequest& request, const Console& console);

/// Outputs laid out as `layout` says: whole scan lines where the input cannot have them end with
/// BadInput and "Whole scan lines are written for KLM and POD GAC files only". An input
/// whose format is unknown ends with BadInput, nothing written, unless `force` is set. An
/// output that cannot be written is reported against its own path and ends with OutputFailed.

/// `split`: writes the two passes as the window's Yes writes them and prints both paths; says
/// why and writes nothing where the window would not offer a split. Both halves are written
/// completely before either takes its name; when one cannot be written, neither does.
ExitCode RunSplit(const std::string& file, const OutputOptions& output, const Console& console);

/// `scan`: one line (or JSON object) per GAC file found under `paths`, searching folders
/// recursively; a file that fails is reported and the scan goes on.
ExitCode RunScan(const std::vector<std::string>& paths, bool json, const Console& console);

/// What `dedupe` is asked for.
struct DedupeRequest
{
    std::vector<std::string> files;
    OutputOptions output;
    bool json = false;
    bool keepOdd = false;   ///< odd files take part and are kept, as ordinary files are
    std::string provenance; ///< where to write the provenance rows; empty: nowhere
};

/// `dedupe`: plans the files, all of one satellite, with pass::PlanOverlaps, then writes the
/// outputs of those that are trimmed or mended (as `trim` writes them, with better copies of
/// lines spliced in, and with output.dropBadLines the lines whose kept copy is bad left out),
/// one line (or JSON object) per file in time order saying what it is and
/// what became of it, and, when asked, the provenance of every kept line. Files of several
/// satellites, outputs that would fall on one file or on an input, or a provenance file that
/// is an input or output: an error, nothing written.
ExitCode RunDedupe(const DedupeRequest& request, const Console& console);

/// `check`: whether Level 1b readers will take each file: every finding with its code,
/// severity and sentence, one line each (or one JSON object per file with `findings`). A file
/// that cannot be read is reported and the others are still checked; a finding of severity
/// error ends the run with ErrorFound.
ExitCode RunCheck(const std::vector<std::string>& files, bool json, const Console& console);

/// What `quicklook` draws.
struct QuicklookStyle
{
    int channel = 4;   ///< 1 to 5, the channel drawn in grey; 0 for the composite of 1, 2 and 4
    bool grid = false; ///< latitude and longitude lines every 10 degrees, in yellow
    bool coastlines = false; ///< the pixels coastlines pass through, in magenta
    bool northUp = false;    ///< a southbound pass turned so that north is at the top
    /// Pixels across, 1 to 409; lines are combined into rows as pixels into columns.
    std::int32_t width = gac::kPixelsPerLine;
};

/// What the first reading of a quicklook finds.
struct QuicklookSurvey
{
    std::vector<pass::GreyMap> maps; ///< each shown channel's stretch
    bool turn = false;               ///< north up asked for and the pass flies south
    pass::SwathMarks coast;          ///< where coastlines cross each line, when asked for
};

/// `quicklook`: the picture of a file's pass in one channel, or the composite, as a PNG.
ExitCode RunQuicklook(const std::string& file, const std::string& output,
                      const QuicklookStyle& style, const Console& console);

/// The quicklook of the first `lineCount` scan lines of `input` in `style`: each shown channel
/// stretched on its own counts (the first reading), then drawn (the second).
ExitCode QuicklookInStyle(const gac::RecordFile& input, const std::string& file,
                          const gac::FileFormat& format, const QuicklookStyle& style,
                          std::int32_t lineCount, const std::string& output,
                          const Console& console);

/// The second reading of a quicklook: draws the first `lineCount` scan lines of `input` in
/// `style` with what the first reading found into the PNG `output` and prints its path, as
/// DrawQuicklook does.
ExitCode DrawSwathQuicklook(const gac::RecordFile& input, const std::string& file,
                            const gac::FileFormat& format, const QuicklookStyle& style,
                            const QuicklookSurvey& survey, std::int32_t lineCount,
                            const std::string& output, const Console& console);

/// The second of quicklook's two readings: draws the first `lineCount` scan lines of `input`,
/// the file at `file`, in `grey` (the stretch the first reading found) into the PNG `output` and
/// prints its path. A file that no longer holds that many lines ends with BadInput and "Read beyond
/// end of file", the picture not written; an output that cannot be written with OutputFailed,
/// reported against the output.
ExitCode DrawQuicklook(const gac::RecordFile& input, const std::string& file,
                       const gac::FileFormat& format, int channel, const pass::GreyMap& grey,
                       std::int32_t lineCount, const std::string& output, const Console& console);

} // namespace cli
