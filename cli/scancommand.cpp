#include "cli/commands.h"
#include "cli/filereport.h"
#include "cli/gacfiles.h"
#include "cli/progressbar.h"
#include "cli/reportjson.h"
#include "cli/reporttext.h"

namespace cli {

ExitCode RunScan(const std::vector<std::string>& paths, bool json, const Console& console)
{
    Outcome outcome;
    std::vector<FoundPath> found;
    for (const std::string& path : paths) {
        std::vector<FoundPath> under = FindGacFiles(path);
        found.insert(found.end(), under.begin(), under.end());
    }
    ProgressBar progress(console.err, console.showProgress, "scan");
    for (std::size_t i = 0; i < found.size(); ++i) {
        FileReport report;
        if (found[i].error) {
            report.file = found[i].path;
            report.error = found[i].error;
        } else {
            report = MakeFileReport(found[i].path);
        }
        if (report.error) {
            console.Report(report.file, *report.error);
            outcome.Add(ExitCode::BadInput);
        }
        if (json) {
            console.out << OneLine(ReportJson(report, JsonKeys::WithoutDetails)) << '\n';
        } else if (!report.error) {
            console.Line(SummaryLine(report));
        }
        progress.SetSteps(i + 1, found.size());
    }
    return outcome.Code();
}

} // namespace cli
