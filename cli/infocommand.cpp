#include "cli/commands.h"
#include "cli/filereport.h"
#include "cli/progressbar.h"
#include "cli/reportjson.h"
#include "cli/reporttext.h"

namespace cli {

ExitCode RunInfo(const std::vector<std::string>& files, bool json, const Console& console)
{
    Outcome outcome;
    ProgressBar progress(console.err, console.showProgress && files.size() > 1, "info");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileReport report = MakeFileReport(files[i]);
        if (report.error) {
            console.Report(report.file, *report.error);
            outcome.Add(ExitCode::BadInput);
        }
        if (json) {
            console.out << OneLine(ReportJson(report, JsonKeys::WithDetails)) << '\n';
        } else if (!report.error) {
            if (files.size() > 1) {
                if (i > 0) {
                    console.Line("");
                }
                console.Line("==> " + report.file + " <==");
            }
            for (const std::string& line : report.details) {
                console.Line(line);
            }
            for (const std::string& line : DecodedLinesText(report)) {
                console.Line(line);
            }
        }
        progress.SetSteps(i + 1, files.size());
    }
    return outcome.Code();
}

} // namespace cli
