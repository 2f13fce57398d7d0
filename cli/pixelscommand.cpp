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
    const std::optional<OpenedInput> input = OpenDecodedInput(file, console, failure);
    if (!input) {
        return failure;
    }
    if (const std::string why = WhyOutsideRecords(lines, input->recordCount); !why.empty()) {
        console.Report(file, why);
        return ExitCode::Usage;
    }
    // Each line goes out as it is read, so memory stays that of one batch of records and one
    // block of text, whatever the range.
    try {
        ProgressBar progress(console.err, console.showProgress, "pixels");
        PixelRows rows(console.out, json);
        pass::ScanPixels(
            input->file, input->format, {.firstLine = lines.start, .endLine = lines.end},
            [&](const pass::PixelLine& line) {
                rows.Add(line);
                progress.SetSteps(static_cast<std::size_t>(line.summary.line - lines.start + 1),
                                  static_cast<std::size_t>(lines.end - lines.start));
            });
        rows.Flush();
    } catch (...) {
        return ReportFailure(file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
