#include "cli/commands.h"
#include "cli/cropoutput.h"
#include "cli/failurereport.h"
#include "cli/filereport.h"
#include "cli/openedinput.h"
#include "cli/progressbar.h"
#include "gac/fileformat.h"
#include "gac/outputplace.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"
#include "pass/splitplan.h"
#include "pass/usablelines.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli {
namespace {

/// Why no split is offered for a first pass of `pass.length` records in a file of
/// `recordCount`.
std::string NoSplitReason(const pass::FirstPass& pass, std::int32_t recordCount)
{
    if (pass.length >= recordCount - 1) {
        return "no split: the scan-line numbering does not break, the file holds one pass of " +
               std::to_string(pass.length) + " lines";
    }
    return "no split: the first pass (" + std::to_string(pass.length) +
           " lines) is not longer than its first scan-line number (" +
           std::to_string(pass.firstLine) + ") plus 2";
}

} // namespace

ExitCode RunSplit(const std::string& file, const OutputOptions& output, const Console& console)
{
    ExitCode failure = ExitCode::Done;
    const std::optional<OpenedInput> input = OpenInput(file, console, failure);
    if (!input) {
        return failure;
    }
    pass::SplitPlan plan;
    try {
        if (const std::string why = WhyRefusedUnforced(input->format);
            !why.empty() && !output.force) {
            console.Report(file, why);
            return ExitCode::BadInput;
        }
        if (input->recordCount < 2) {
            console.Report(file, "no split: the file holds no scan lines");
            return ExitCode::NothingToDo;
        }
        plan = pass::PlanSplit(input->file, input->recordCount);
    } catch (...) {
        return ReportFailure(file, console);
    }
    if (!plan.offered) {
        console.Report(file, NoSplitReason(plan.firstPass, input->recordCount));
        return ExitCode::NothingToDo;
    }
    try {
        std::vector<gac::ChosenLines> chosen;
        if (output.dropBadLines) {
            std::vector<gac::LineRun> ranges;
            for (const pass::SplitPart& part : plan.parts) {
                ranges.push_back({part.firstRecord, part.endRecord});
            }
            chosen = pass::ChooseUsableLines(input->file, input->format, ranges);
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                if (chosen[i].Kept().Count() == 0) {
                    console.Report(file, NothingKeptText(ranges[i]));
                    return ExitCode::NothingToDo;
                }
            }
        }
        gac::MakeOutputFolder(output.dir);
        gac::OutputNaming naming = gac::NamingFor(file, output.dir);
        naming.splitPoint = plan.firstPass.length;
        // Both halves are written whole before either takes its name: a half that fails
        // (a full disk) must not leave the other beside an older output of the pair.
        std::vector<std::pair<std::string, std::unique_ptr<gac::ReplacementFile>>> halves;
        for (std::size_t i = 0; i < plan.parts.size(); ++i) {
            const pass::SplitPart& part = plan.parts[i];
            std::string path = gac::MakeOutputName(naming, part.suffix);
            ProgressBar progress(console.err, console.showProgress, "split");
            auto half =
                chosen.empty()
                    ? gac::WriteRecordsUnnamed(input->file, part.firstRecord, part.endRecord, path,
                                               progress, output.layout)
                    : gac::WriteChosenLinesUnnamed(input->file, chosen[i], path, progress);
            halves.emplace_back(std::move(path), std::move(half));
        }
        for (auto& [path, half] : halves) {
            half->Commit();
            console.Line(path);
        }
    } catch (...) {
        return ReportFailure(file, console);
    }
    return ExitCode::Done;
}

} // namespace cli
