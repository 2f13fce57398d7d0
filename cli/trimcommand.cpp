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
    const std::optional<OpenedInput> input = OpenInput(request.file, console, failure);
    if (!input) {
        return failure;
    }
    LineRange lines;
    try {
        if (request.time) {
            const std::optional<LineRange> found =
                FindLinesByTime(input->file, request, input->format, console, failure);
            if (!found) {
                return failure;
            }
            lines = *found;
        } else if (request.lines) {
            if (const std::string why = WhyRefusedUnforced(input->format);
                !why.empty() && !request.output.force) {
                console.Report(request.file, why);
                return ExitCode::BadInput;
            }
            lines = *request.lines;
        }
    } catch (...) {
        return ReportFailure(request.file, console);
    }
    if (const std::string why = WhyOutsideRecords(lines, input->recordCount); !why.empty()) {
        console.Report(request.file, why);
        return ExitCode::Usage;
    }
    try {
        std::optional<gac::ChosenLines> chosen;
        if (request.output.dropBadLines) {
            const gac::LineRun range{lines.start, lines.end};
            chosen =
                pass::ChooseUsableLines(input->file, input->format, std::span(&range, 1)).front();
            if (chosen->Kept().Count() == 0) {
                console.Report(request.file, NothingKeptText(range));
                return ExitCode::NothingToDo;
            }
        }
        console.Line(WriteCrop(input->file, request.file, lines, request.output, console,
                               chosen ? &*chosen : nullptr));
    } catch (...) {
        return ReportFailure(request.file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
