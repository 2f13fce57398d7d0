#include "cli/commands.h"
#include "cli/cropoutput.h"
#include "cli/failurereport.h"
#include "cli/filereport.h"
#include "cli/linetimes.h"
#include "cli/openedinput.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/wholelines.h"
#include "pass/usablelines.h"

#include <optional>
#include <span>
#include <string>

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
    ExitCode failure = ExitCode::Done;
    const std::optional<OpenedInput> opened = OpenInput(request.file, console, failure);
    if (!opened) {
        return failure;
    }
    const gac::RecordFile& input = opened->file;
    const gac::FileFormat& format = opened->format;
    const std::int32_t recordCount = opened->recordCount;
    LineRange lines;
    try {
        if (request.time) {
            const std::optional<LineRange> found =
                FindLinesByTime(input, request, format, console, failure);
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
        std::optional<gac::ChosenLines> chosen;
        if (request.output.dropBadLines) {
            const gac::LineRun range{lines.start, lines.end};
            chosen = pass::ChooseUsableLines(input, format, std::span(&range, 1)).front();
            if (chosen->Kept().Count() == 0) {
                console.Report(request.file, NothingKeptText(range));
                return ExitCode::NothingToDo;
            }
        }
        console.Line(WriteCrop(input, request.file, lines, request.output, console,
                               chosen ? &*chosen : nullptr));
    } catch (...) {
        return ReportFailure(request.file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
