#include "cli/commands.h"
#include "cli/cropoutput.h"
#include "cli/filereport.h"
#include "cli/linetimes.h"
#include "cli/progressbar.h"
#include "cli/reportjson.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/wholelines.h"

#include <algorithm>
#include <set>

namespace cli {
namespace {

/// A file that takes part: readable, of one satellite, its scan lines decoded.
struct DedupeFile
{
    FileReport report;
    std::string action;
    std::optional<LineRange> kept;
    std::string output;
};

/// The report of `path` when its lines can be deduplicated; reports why not otherwise.
std::optional<FileReport> ReadForDedupe(const std::string& path, const Console& console, bool json)
{
    FileReport report = MakeFileReport(path);
    if (!report.error && report.ScanLines() == 0) {
        report.error = "dedupe needs the scan-line times: the file holds no scan lines";
    } else if (!report.error && !report.FirstTime()) {
        report.error =
            "dedupe needs the scan-line times: " + WhyNotDecoded(gac::DetectFileFormat(path));
    }
    if (!report.error) {
        return report;
    }
    console.Report(path, *report.error);
    if (json) {
        console.out << OneLine(ReportJson(report, JsonKeys::WithoutDetails)) << '\n';
    }
    return std::nullopt;
}

void Print(const DedupeFile& file, bool json, const Console& console)
{
    if (json) {
        nlohmann::ordered_json object = ReportJson(file.report, JsonKeys::WithoutDetails);
        object["action"] = file.action;
        object["kept"] = file.kept
                             ? nlohmann::ordered_json::array({file.kept->start, file.kept->end})
                             : nlohmann::ordered_json();
        object["output"] =
            file.output.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(file.output);
        console.out << OneLine(object) << '\n';
        return;
    }
    std::string line = file.report.file + ": " + file.action;
    if (file.action == "trimmed") {
        line += ", lines " + std::to_string(file.kept->start) + " to " +
                std::to_string(file.kept->end - 1) + " kept in " + file.output;
    } else if (file.action == "covered") {
        line += ", every line lies at or before the time already covered";
    }
    console.out << line << '\n';
}

} // namespace

ExitCode RunDedupe(const std::vector<std::string>& paths, const std::string& outputDir, bool json,
                   gac::OutputLayout layout, const Console& console)
{
    Outcome outcome;
    std::vector<DedupeFile> files;
    std::set<std::string> satellites;
    for (const std::string& path : paths) {
        std::optional<FileReport> report = ReadForDedupe(path, console, json);
        if (!report) {
            outcome.Add(ExitCode::BadInput);
            continue;
        }
        satellites.insert(report->satellite);
        files.push_back({std::move(*report), {}, {}, {}});
    }
    if (satellites.size() > 1) {
        std::string names;
        for (const std::string& name : satellites) {
            names += (names.empty() ? "" : ", ") + (name.empty() ? "unknown" : name);
        }
        console.Report("", "the files are of several satellites (" + names +
                               "); dedupe takes one satellite's files: nothing written");
        outcome.Add(ExitCode::Usage);
        return outcome.Code();
    }
    std::ranges::stable_sort(files, {},
                             [](const DedupeFile& file) { return *file.report.FirstTime(); });

    std::optional<gac::UtcTime> covered;
    ProgressBar progress(console.err, console.showProgress, "dedupe");
    for (std::size_t i = 0; i < files.size(); ++i) {
        DedupeFile& file = files[i];
        const FileReport& report = file.report;
        try {
            std::optional<std::int32_t> start = 1;
            if (covered && *report.FirstTime() <= *covered) {
                start = FirstLineAfter(report.file, gac::DetectFileFormat(report.file), *covered);
            }
            if (!start) {
                file.action = "covered";
            } else if (*start == 1) {
                file.action = "unchanged";
                file.kept = LineRange{1, report.records};
            } else {
                file.action = "trimmed";
                file.kept = LineRange{*start, report.records};
                file.output = WriteCrop(report.file, *file.kept, outputDir, layout, console);
            }
        } catch (const gac::WholeLinesUnsupported& error) {
            console.Report(report.file, error.what());
            outcome.Add(ExitCode::BadInput);
            continue;
        } catch (const gac::IoError& error) {
            console.Report(report.file, error.what());
            outcome.Add(file.kept ? ExitCode::OutputFailed : ExitCode::BadInput);
            continue;
        }
        covered = covered ? std::max(*covered, *report.LastTime()) : *report.LastTime();
        Print(file, json, console);
        progress.SetSteps(i + 1, files.size());
    }
    return outcome.Code();
}

} // namespace cli
