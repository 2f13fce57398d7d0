#include "cli/commands.h"
#include "cli/cropoutput.h"
#include "cli/failurereport.h"
#include "cli/filereport.h"
#include "cli/linetimes.h"
#include "gac/fileformat.h"
#include "gac/record.h"

#include <optional>

namespace cli {
namespace {

/// The lines whose times lie in the request's time range. Reports why there are none, with
/// the exit code to end with.
std::optional<LineRange> FindLinesByTime(const gac::RecordFile& input, const TrimRequest& request,
                                         const gac::FileFormat& format, const Console& console,
                                         ExitCode& failure)
{
    if (const std::string why = WhyNotDecoded(format); !why.empty()) {
        console.Report(request.file, "--time needs the scan-line times: " + why);
        failure = ExitCode::BadInput;
        return std::nullopt;
    }
    std::optional<LineRange> lines = LinesWithin(input, format, *request.time);
    if (!lines) {
        console.Report(request.file, "no scan line lies between " + request.time->Text());
        failure = ExitCode::NothingToDo;
    }
    return lines;
}

} // namespace

ExitCode RunTrim(const TrimRequest& request, const Console& console)
{
    std::optional<gac::RecordFile> input;
    std::int32_t recordCount = 0;
    LineRange lines;
    try {
        input.emplace(request.file);
        recordCount = CountGacRecords(*input);
        const gac::FileFormat format = gac::DetectFileFormat(*input);
        if (request.time) {
            ExitCode failure = ExitCode::Done;
            const std::optional<LineRange> found =
                FindLinesByTime(*input, request, format, console, failure);
            if (!found) {
                return failure;
            }
            lines = *found;
        } else if (request.lines) {
            if (const std::string why = WhyRefusedUnforced(format);
                !why.empty() && !request.output.force) {
                console.Report(request.file, why);
                return ExitCode::BadInput;
            }
            lines = *request.lines;
        }
    } catch (...) {
        return ReportFailure(request.file, console);
    }
    if (lines.start < 1 || lines.start >= lines.end || lines.end > recordCount) {
        console.Report(request.file,
                       "--lines " + std::to_string(lines.start) + ":" + std::to_string(lines.end) +
                           " must satisfy 1 <= START < END <= " + std::to_string(recordCount) +
                           " (the record count)");
        return ExitCode::Usage;
    }
    try {
        console.Line(WriteCrop(*input, request.file, lines, request.output, console));
    } catch (...) {
        return ReportFailure(request.file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
