#include "cli/commands.h"
#include "cli/failurereport.h"
#include "cli/openedinput.h"
#include "cli/pixelrows.h"
#include "cli/progressbar.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/pixelreading.h"

#include <optional>

namespace cli {

ExitCode RunPixels(const std::string& file, const LineRange& lines, bool json,
                   const Console& console)
{
    ExitCode failure = ExitCode::Done;
    const std::optional<OpenedInput> opened = OpenDecodedInput(file, console, failure);
    if (!opened) {
        return failure;
    }
    const gac::RecordFile& input = opened->file;
    const gac::FileFormat& format = opened->format;
    const std::int32_t recordCount = opened->recordCount;
    if (lines.start < 1 || lines.start >= lines.end || lines.end > recordCount) {
        console.Report(file, "--lines " + std::to_string(lines.start) + ":" +
                                 std::to_string(lines.end) + " must satisfy 1 <= START < END <= " +
                                 std::to_string(recordCount) + " (the record count)");
        return ExitCode::Usage;
    }
    // Each line goes out as it is read, so memory stays that of one batch of records and one
    // block of text, whatever the range.
    try {
        ProgressBar progress(console.err, console.showProgress, "pixels");
        PixelRows rows(console.out, json);
        pass::ScanPixels(input, format, {.firstLine = lines.start, .endLine = lines.end},
                         [&](const pass::PixelLine& line) {
                             rows.Add(line);
                             progress.SetSteps(
                                 static_cast<std::size_t>(line.summary.line - lines.start + 1),
                                 static_cast<std::size_t>(lines.end - lines.start));
                         });
        rows.Flush();
    } catch (...) {
        return ReportFailure(file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
