#include "cli/commands.h"
#include "cli/filereport.h"
#include "cli/gacfiles.h"
#include "cli/progressbar.h"
#include "cli/reportjson.h"
#include "cli/reporttext.h"
#include "gac/ioerror.h"

namespace cli {

ExitCode RunScan(const std::vector<std::string>& paths, bool json, const Console& console)
{
    Outcome outcome;
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        try {
            const std::vector<std::string> found = FindGacFiles(path);
            files.insert(files.end(), found.begin(), found.end());
        } catch (const gac::IoError& error) {
            console.Report(path, error.what());
            outcome.Add(ExitCode::BadInput);
        }
    }
    ProgressBar progress(console.err, console.showProgress, "scan");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileReport report = MakeFileReport(files[i]);
        if (report.error) {
            console.Report(report.file, *report.error);
            outcome.Add(ExitCode::BadInput);
        }
        if (json) {
            console.out << OneLine(ReportJson(report, JsonKeys::WithoutDetails)) << '\n';
        } else if (!report.error) {
            console.out << SummaryLine(report) << '\n';
        }
        progress.SetSteps(i + 1, files.size());
    }
    return outcome.Code();
}

} // namespace cli
