#include "dedupe/dedupewrite.h"

#include "gac/outputplace.h"
#include "gac/podcopy.h"
#include "gac/splicedcopy.h"
#include "gac/wholelines.h"

#include <map>
#include <stdexcept>

namespace dedupe {
namespace {

/// Refuses a plan that would put lines of one format into a file of the other: their records
/// differ. Files of one satellite are all of its one format, so this holds for every plan of
/// PlanDedupe.
void RequireOneFormat(const std::vector<DedupeFile>& files, std::size_t index,
                      const pass::FilePlan& plan)
{
    const gac::GacFormat format = files[index].report.fileFormat.format;
    for (const pass::LineRun& run : plan.runs) {
        if (files[run.input].report.fileFormat.format != format) {
            throw std::invalid_argument("an output's lines come from files of its own format");
        }
    }
}

/// A POD file's output: its own and the other files' lines of the plan's runs, each whole,
/// in the file's layout, its headers rewritten for them in whole lines (in records they stand,
/// as a trimmed copy's do).
void WritePodOutput(const std::vector<DedupeFile>& files, std::size_t index,
                    const pass::FilePlan& plan, gac::OutputLayout layout,
                    const gac::RecordFile& input, gac::CopyObserver& progress)
{
    std::map<std::size_t, gac::RecordFile> others;
    std::vector<gac::PodInputLines> runs;
    for (const pass::LineRun& run : plan.runs) {
        const DedupeFile& from = files[run.input];
        const gac::RecordFile& source =
            run.input == index ? input
                               : others.try_emplace(run.input, from.report.file).first->second;
        runs.push_back(
            gac::PodLinesOf(source, from.report.fileFormat, {run.firstLine, run.endLine}));
    }
    const gac::FileFormat& format = files[index].report.fileFormat;
    if (layout == gac::OutputLayout::WholeLines) {
        const gac::KeptLines kept = gac::ReadPodKeptLines(runs);
        gac::WritePodLinesUnnamed(input, format, runs, &kept, files[index].output, progress)
            ->Commit();
    } else {
        gac::WritePodLinesUnnamed(input, format, runs, nullptr, files[index].output, progress)
            ->Commit();
    }
}

} // namespace

void WriteDedupeOutput(const std::vector<DedupeFile>& files, std::size_t index,
                       const pass::FilePlan& plan, gac::OutputLayout layout,
                       const std::string& outputDir, gac::CopyObserver& progress)
{
    RequireOneFormat(files, index, plan);
    const DedupeFile& file = files[index];
    const gac::RecordFile input(file.report.file);
    if (file.report.fileFormat.format == gac::GacFormat::PodGac) {
        gac::MakeOutputFolder(outputDir);
        WritePodOutput(files, index, plan, layout, input, progress);
        return;
    }
    if (layout == gac::OutputLayout::WholeLines) {
        // Whole lines are the plan's runs as they stand, whichever file each comes from and
        // whatever lines were left out between them.
        std::map<std::size_t, gac::RecordFile> others;
        std::vector<gac::InputLines> runs;
        for (const pass::LineRun& run : plan.runs) {
            const gac::RecordFile& source =
                run.input == index
                    ? input
                    : others.try_emplace(run.input, files[run.input].report.file).first->second;
            runs.push_back({&source,
                            files[run.input].report.fileFormat.LineOffsetInRecord(),
                            {run.firstLine, run.endLine}});
        }
        gac::MakeOutputFolder(outputDir);
        gac::WriteLineRunsUnnamed(input, runs, file.output, progress)->Commit();
        return;
    }
    std::vector<gac::SplicedLines> spliced;
    for (const pass::LineRun& run : plan.runs) {
        if (run.input != index) {
            const pass::FileReport& other = files[run.input].report;
            spliced.push_back({other.file, other.fileFormat.LineOffsetInRecord(), run.firstLine,
                               run.endLine, plan.firstKept + run.outputLine - 1});
        }
    }
    gac::MakeOutputFolder(outputDir);
    if (spliced.empty()) {
        gac::CopyRecords(input, plan.firstKept, plan.endKept, file.output, progress, layout);
        return;
    }
    gac::WriteSplicedUnnamed(input, file.report.fileFormat.LineOffsetInRecord(), plan.firstKept,
                             plan.endKept, spliced, file.output, progress)
        ->Commit();
}

} // namespace dedupe
