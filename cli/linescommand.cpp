#include "cli/commands.h"
#include "cli/failurereport.h"
#include "cli/openedinput.h"
#include "cli/progressbar.h"
#include "cli/qualityreport.h"
#include "cli/reportjson.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/linequality.h"
#include "pass/linescan.h"

#include <array>
#include <cstdio>
#include <optional>

namespace cli {
namespace {

constexpr const char* kColumns = "   line  number  time                      verdict  flags";

/// One line's row: right-aligned numbers, so the columns line up under kColumns; flags
/// joined by commas, "-" for none, so every row splits into five fields at its spaces.
std::string Row(const gac::LineSummary& line, const pass::LineQuality& quality)
{
    std::array<char, 32> numbers{};
    std::snprintf(numbers.data(), numbers.size(), "%7d  %6u  ", line.line,
                  static_cast<unsigned>(line.scanLineNumber));
    std::string verdict(pass::VerdictName(quality.verdict));
    verdict.resize(7, ' ');
    const std::string flags = FlagsText(quality.flags, ",");
    return numbers.data() + gac::IsoTimeText(line.time) + "  " + verdict + "  " +
           (flags.empty() ? "-" : flags);
}

nlohmann::ordered_json RowJson(const std::string& file, const gac::LineSummary& line,
                               const pass::LineQuality& quality)
{
    return {{"file", file},
            {"line", line.line},
            {"scan_line_number", line.scanLineNumber},
            {"time", gac::IsoTimeText(line.time)},
            {"verdict", pass::VerdictName(quality.verdict)},
            {"flags", FlagsJson(quality.flags)},
            {"southbound", quality.southbound},
            {"clock_drift_corrected", quality.clockDriftCorrected},
            {"channel3", pass::Channel3Name(quality.channel3)}};
}

} // namespace

ExitCode RunLines(const std::string& file, bool json, const Console& console)
{
    ExitCode failure = ExitCode::Done;
    const std::optional<OpenedInput> input = OpenDecodedInput(file, console, failure);
    if (!input) {
        return failure;
    }
    if (!json) {
        console.Line(kColumns);
    }
    // Each row goes out as its line is read, so memory stays that of one batch of records.
    try {
        ProgressBar progress(console.err, console.showProgress, "lines");
        pass::LineJudge judge(input->format.QualityVersion());
        pass::ScanLines(input->file, input->format, {},
                        [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                            const pass::LineQuality quality = judge.Judge(line);
                            if (json) {
                                console.out << OneLine(RowJson(file, line, quality)) << '\n';
                            } else {
                                console.Line(Row(line, quality));
                            }
                            progress.SetSteps(static_cast<std::size_t>(line.line),
                                              static_cast<std::size_t>(input->recordCount - 1));
                        });
    } catch (...) {
        return ReportFailure(file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
