#include "cli/commands.h"
#include "cli/dedupewords.h"
#include "cli/failurereport.h"
#include "cli/progressbar.h"
#include "cli/provenance.h"
#include "cli/reportjson.h"
#include "dedupe/dedupeplan.h"
#include "dedupe/dedupewrite.h"
#include "pass/filereport.h"
#include "pass/overlapplan.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cli {
namespace {

/// Why `file` cannot take part, in the command's words.
std::string UnfitText(const DedupeFile& file)
{
    switch (file.unfit) {
    case dedupe::Unfit::NoScanLines:
        return "dedupe needs the scan-line times: the file holds no scan lines";
    case dedupe::Unfit::NotDecoded:
        return "dedupe needs the scan-line times: " + pass::WhyNotDecoded(file.report.fileFormat);
    case dedupe::Unfit::Unreadable:
    case dedupe::Unfit::None:
        break;
    }
    return file.report.error.value_or("");
}

/// Reads `path` for the plan; reports why it cannot take part otherwise.
std::optional<DedupeFile> ReadForDedupe(const std::string& path, const Console& console, bool json)
{
    DedupeFile file = dedupe::ReadForDedupe(path);
    if (file.unfit == dedupe::Unfit::None) {
        return file;
    }
    // The report's error is the reason, as the JSON line gives it.
    file.report.error = UnfitText(file);
    console.Report(path, *file.report.error);
    if (json) {
        console.out << OneLine(ReportJson(file.report, JsonKeys::WithoutDetails)) << '\n';
    }
    return std::nullopt;
}

/// Whether the files are of one satellite, as the plan needs; reports it otherwise.
bool OfOneSatellite(const std::vector<DedupeFile>& files, const Console& console)
{
    const std::set<std::string> satellites = dedupe::SatellitesOf(files);
    if (satellites.size() <= 1) {
        return true;
    }
    std::string names;
    for (const std::string& name : satellites) {
        names += (names.empty() ? "" : ", ") + (name.empty() ? "unknown" : name);
    }
    console.Report("", "the files are of several satellites (" + names +
                           "); dedupe takes one satellite's files: nothing written");
    return false;
}

/// Why the outputs and the provenance file cannot all be written, in words.
std::string ClashText(const dedupe::OutputClash& clash, const std::vector<DedupeFile>& files)
{
    const std::string whose = clash.writer ? files[*clash.writer].report.file : "--provenance";
    const std::string& other = files[clash.other].report.file;
    if (clash.replacesInput) {
        return clash.output + ": the output of " + whose + " would replace the input " + other +
               ": nothing written";
    }
    return clash.output + ": the output of both " + other + " and " + whose + ": nothing written";
}

} // namespace

ExitCode RunDedupe(const DedupeRequest& request, const Console& console)
{
    Outcome outcome;
    std::vector<DedupeFile> files;
    for (const std::string& path : request.files) {
        if (std::optional<DedupeFile> file = ReadForDedupe(path, console, request.json)) {
            files.push_back(std::move(*file));
        } else {
            outcome.Add(ExitCode::BadInput);
        }
    }
    if (!OfOneSatellite(files, console)) {
        outcome.Add(ExitCode::Usage);
        return outcome.Code();
    }
    const pass::OverlapPlan plan =
        dedupe::PlanDedupe(files, request.keepOdd, request.output.dropBadLines);

    dedupe::NameOutputs(files, plan, request.output.dir);
    if (const std::optional<dedupe::OutputClash> clash =
            dedupe::FindOutputClash(files, request.provenance)) {
        console.Report("", ClashText(*clash, files));
        outcome.Add(ExitCode::Usage);
        return outcome.Code();
    }

    ProgressBar progress(console.err, console.showProgress, "dedupe");
    std::vector<bool> kept(files.size(), false);
    for (std::size_t step = 0; step < plan.order.size(); ++step) {
        const std::size_t i = plan.order[step];
        const pass::FilePlan& filePlan = plan.files[i];
        try {
            if (!files[i].output.empty()) {
                ProgressBar fileProgress(console.err, console.showProgress, "dedupe");
                dedupe::WriteDedupeOutput(files, i, filePlan, request.output.layout,
                                          request.output.dir, fileProgress);
            }
            kept[i] = filePlan.action != pass::FileAction::Dropped;
        } catch (...) {
            outcome.Add(ReportFailure(files[i].report.file, console));
            continue;
        }
        PrintDedupeFile(files, i, filePlan, request.json, console);
        progress.SetSteps(step + 1, plan.order.size());
    }
    if (!request.provenance.empty()) {
        try {
            WriteProvenance(request.provenance, files, plan, kept);
        } catch (...) {
            outcome.Add(ReportFailure(request.provenance, console));
        }
    }
    return outcome.Code();
}

} // namespace cli
