#include "cli/commands.h"
#include "cli/cropoutput.h"
#include "cli/failurereport.h"
#include "cli/filereport.h"
#include "cli/linetimes.h"
#include "cli/progressbar.h"
#include "cli/reportjson.h"
#include "gac/fileformat.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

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
        report.error = "dedupe needs the scan-line times: " + WhyNotDecoded(report.fileFormat);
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
    console.Line(line);
}

/// Decides what becomes of `file` after the files before it, which cover the time up to
/// `covered`: reads it, writes nothing. Throws IoError.
void Decide(DedupeFile& file, const std::optional<gac::UtcTime>& covered,
            const OutputOptions& output)
{
    const FileReport& report = file.report;
    std::optional<std::int32_t> start = 1;
    if (covered && *report.FirstTime() <= *covered) {
        start = FirstLineAfter(gac::RecordFile(report.file), report.fileFormat, *covered);
    }
    if (!start) {
        file.action = "covered";
    } else if (*start == 1) {
        file.action = "unchanged";
        file.kept = LineRange{1, report.records};
    } else {
        file.action = "trimmed";
        file.kept = LineRange{*start, report.records};
        file.output = CropPath(report.file, *file.kept, output);
    }
}

/// The path as the file system resolves it, so that two spellings of one file compare equal.
std::string Resolved(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : resolved).string();
}

/// Why the outputs of `files` cannot all be written: two files' outputs are one file, or an
/// output is one of the inputs (files of one name in different folders, written into one
/// output folder); nothing when every output has a place of its own.
std::optional<std::string> FindCollision(const std::vector<DedupeFile*>& files)
{
    std::map<std::string, const DedupeFile*> inputs;
    for (const DedupeFile* file : files) {
        inputs.emplace(Resolved(file->report.file), file);
    }
    std::map<std::string, const DedupeFile*> outputs;
    for (const DedupeFile* file : files) {
        if (file->output.empty()) {
            continue;
        }
        const std::string place = Resolved(file->output);
        if (const auto input = inputs.find(place); input != inputs.end()) {
            return file->output + ": the output of " + file->report.file +
                   " would replace the input " + input->second->report.file + ": nothing written";
        }
        if (const auto [earlier, added] = outputs.emplace(place, file); !added) {
            return file->output + ": the output of both " + earlier->second->report.file + " and " +
                   file->report.file + ": nothing written";
        }
    }
    return std::nullopt;
}

} // namespace

ExitCode RunDedupe(const std::vector<std::string>& paths, const OutputOptions& output, bool json,
                   const Console& console)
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

    // Every decision is made, and every output named, before the first is written: a run
    // whose outputs would collide is refused whole.
    std::optional<gac::UtcTime> covered;
    std::vector<DedupeFile*> decided;
    for (DedupeFile& file : files) {
        try {
            Decide(file, covered, output);
        } catch (...) {
            outcome.Add(ReportFailure(file.report.file, console));
            continue;
        }
        covered = covered ? std::max(*covered, *file.report.LastTime()) : *file.report.LastTime();
        decided.push_back(&file);
    }
    if (const std::optional<std::string> collision = FindCollision(decided)) {
        console.Report("", *collision);
        outcome.Add(ExitCode::Usage);
        return outcome.Code();
    }

    ProgressBar progress(console.err, console.showProgress, "dedupe");
    for (std::size_t i = 0; i < decided.size(); ++i) {
        DedupeFile& file = *decided[i];
        try {
            if (file.action == "trimmed") {
                WriteCrop(gac::RecordFile(file.report.file), file.report.file, *file.kept, output,
                          console);
            }
        } catch (...) {
            outcome.Add(ReportFailure(file.report.file, console));
            continue;
        }
        Print(file, json, console);
        progress.SetSteps(i + 1, decided.size());
    }
    return outcome.Code();
}

} // namespace cli
