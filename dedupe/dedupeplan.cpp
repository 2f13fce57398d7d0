#include "dedupe/dedupeplan.h"

#include "gac/outputname.h"
#include "gac/outputplace.h"
#include "gac/satellites.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace dedupe {
namespace {

/// The path as the file system resolves it, so that two spellings of one file compare equal.
std::string Resolved(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : resolved).string();
}

} // namespace

DedupeFile ReadForDedupe(const std::string& path)
{
    DedupeFile file;
    const pass::LineWatch watch{
        .digests = true,
        .see =
            [&file](const gac::LineSummary& line, const pass::LineQuality& quality) {
                file.lines.push_back({line.time, line.digest, quality.verdict});
            },
    };
    file.report = pass::MakeFileReport(path, watch);
    const pass::FileReport& report = file.report;
    if (report.error) {
        file.unfit = Unfit::Unreadable;
    } else if (report.ScanLines() == 0) {
        file.unfit = Unfit::NoScanLines;
    } else if (!report.decoded) {
        file.unfit = Unfit::NotDecoded;
    }
    if (file.unfit != Unfit::None) {
        file.lines = {};
    }
    return file;
}

std::set<std::string> SatellitesOf(const std::vector<DedupeFile>& files)
{
    std::set<std::string> satellites;
    for (const DedupeFile& file : files) {
        satellites.insert(file.report.satellite);
    }
    return satellites;
}

pass::OverlapPlan PlanDedupe(std::vector<DedupeFile>& files, bool keepOdd, bool dropBadLines)
{
    std::vector<std::vector<pass::PlanLine>> lines;
    lines.reserve(files.size());
    for (DedupeFile& file : files) {
        lines.push_back(std::move(file.lines));
        file.lines = {};
    }
    const pass::PlanRules rules{
        .life = files.empty() ? std::nullopt : gac::LifeSpanOf(files.front().report.satellite),
        .keepOdd = keepOdd,
        .dropBadLines = dropBadLines,
    };
    return pass::PlanOverlaps(lines, rules);
}

void NameOutputs(std::vector<DedupeFile>& files, const pass::OverlapPlan& plan,
                 const std::string& outputDir)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        const pass::FilePlan& file = plan.files[i];
        if (file.action == pass::FileAction::Trimmed || file.action == pass::FileAction::Mended) {
            gac::OutputNaming naming = gac::NamingFor(files[i].report.file, outputDir);
            naming.startLine = file.firstKept;
            naming.endLine = file.endKept;
            files[i].output = gac::MakeOutputName(naming, "-crop.gac");
        }
    }
}

std::optional<OutputClash> FindOutputClash(const std::vector<DedupeFile>& files,
                                           const std::string& extra)
{
    std::map<std::string, std::size_t> inputs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        inputs.emplace(Resolved(files[i].report.file), i);
    }
    std::map<std::string, std::optional<std::size_t>> outputs;
    const auto claim = [&](const std::string& output,
                           std::optional<std::size_t> writer) -> std::optional<OutputClash> {
        const std::string place = Resolved(output);
        if (const auto input = inputs.find(place); input != inputs.end()) {
            return OutputClash{output, writer, true, input->second};
        }
        if (const auto [earlier, added] = outputs.emplace(place, writer); !added) {
            // Only files claim before `extra` does.
            return OutputClash{output, writer, false, earlier->second.value_or(0)};
        }
        return std::nullopt;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].output.empty()) {
            if (auto clash = claim(files[i].output, i)) {
                return clash;
            }
        }
    }
    if (!extra.empty()) {
        return claim(extra, std::nullopt);
    }
    return std::nullopt;
}

} // namespace dedupe
