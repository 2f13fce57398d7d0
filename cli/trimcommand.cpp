#include "cli/commands.h"
#include "cli/cropoutput.h"
#include "cli/filereport.h"
#include "cli/linetimes.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/wholelines.h"

namespace cli {
namespace {

/// The lines whose times lie in the request's time range. Reports why there are none, with
/// the exit code to end with.
std::optional<LineRange> FindLinesByTime(const TrimRequest& request, const Console& console,
                                         ExitCode& failure)
{
    const gac::FileFormat format = gac::DetectFileFormat(request.file);
    if (const std::string why = WhyNotDecoded(format); !why.empty()) {
        console.Report(request.file, "--time needs the scan-line times: " + why);
        failure = ExitCode::BadInput;
        return std::nullopt;
    }
    std::optional<LineRange> lines = LinesWithin(request.file, format, *request.time);
    if (!lines) {
        console.Report(request.file, "no scan line lies between " +
                                         TimeOfDayText(request.time->startMs) + " and " +
                                         TimeOfDayText(request.time->endMs) + " UTC");
        failure = ExitCode::NothingToDo;
    }
    return lines;
}

} // namespace

ExitCode RunTrim(const TrimRequest& request, const Console& console)
{
    std::int32_t recordCount = 0;
    LineRange lines;
    try {
        recordCount = CountGacRecords(request.file);
        if (request.time) {
            ExitCode failure = ExitCode::Done;
            const std::optional<LineRange> found = FindLinesByTime(request, console, failure);
            if (!found) {
                return failure;
            }
            lines = *found;
        } else if (request.lines) {
            lines = *request.lines;
        }
    } catch (const gac::IoError& error) {
        console.Report(request.file, error.what());
        return ExitCode::BadInput;
    }
    if (lines.start < 1 || lines.start >= lines.end || lines.end > recordCount) {
        console.Report(request.file,
                       "--lines " + std::to_string(lines.start) + ":" + std::to_string(lines.end) +
                           " must satisfy 1 <= START < END <= " + std::to_string(recordCount) +
                           " (the record count)");
        return ExitCode::Usage;
    }
    try {
        console.out << WriteCrop(request.file, lines, request.outputDir, request.layout, console)
                    << '\n';
    } catch (const gac::WholeLinesUnsupported& error) {
        console.Report(request.file, error.what());
        return ExitCode::BadInput;
    } catch (const gac::IoError& error) {
        console.Report(request.file, error.what());
        return ExitCode::OutputFailed;
    }
    return ExitCode::Done;
}

} // namespace cli
