#include "app/core/splitcheck.h"

#include "gac/fileformat.h"
#include "gac/outputname.h"
#include "gac/recordcopier.h"
#include "pass/splitplan.h"
#include "pass/usablelines.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace app {

std::vector<gac::ChosenLines> UsableLinesOf(const gac::RecordFile& input,
                                            std::span<const gac::LineRun> ranges)
{
    std::vector<gac::ChosenLines> chosen =
        pass::ChooseUsableLines(input, gac::DetectFileFormat(input), ranges);
    if (std::ranges::any_of(
            chosen, [](const gac::ChosenLines& lines) { return lines.Kept().Count() == 0; })) {
        throw std::runtime_error(kNoUsableLinesText);
    }
    return chosen;
}

void CheckForSplit(const SplitCheckInput& input, std::int32_t& splitPoint, SplitUi& ui)
{
    ui.ShowInfo(kAnalysingText);
    splitPoint = 0;

    const pass::SplitPlan plan = pass::PlanSplit(input.inputPath, input.recordCount, input.feed);
    ui.ShowInfo("");
    if (!plan.offered || !ui.ConfirmSplit(kSplitQuestion)) {
        return;
    }

    const std::int32_t length = plan.firstPass.length;
    ui.DisableCrop();
    splitPoint = length;
    // The names are fixed here rather than read back through splitPoint: the copies let other
    // handlers run, and the halves must keep the names of the split that was accepted.
    const gac::OutputNaming naming{.workDir = input.workDir,
                                   .inputName = std::filesystem::path(input.inputPath).filename(),
                                   .splitPoint = length};

    std::optional<gac::RecordFile> file;
    std::vector<gac::ChosenLines> chosen;
    if (input.dropBadLines && input.layout == gac::OutputLayout::WholeLines) {
        file.emplace(input.inputPath);
        std::vector<gac::LineRun> ranges;
        for (const pass::SplitPart& part : plan.parts) {
            ranges.push_back({part.firstRecord, part.endRecord});
        }
        chosen = UsableLinesOf(*file, ranges);
    }
    for (std::size_t i = 0; i < plan.parts.size(); ++i) {
        const pass::SplitPart& part = plan.parts[i];
        // Like the first half's, the labels name the half's last record; the copy's end is
        // one past it, so the second half takes the file's last record.
        ui.ShowSplitRange(part.firstRecord, part.endRecord - 1);
        const std::string output = gac::MakeOutputName(naming, part.suffix);
        if (chosen.empty()) {
            gac::CopyRecords(input.inputPath, part.firstRecord, part.endRecord, output,
                             ui.CopyProgress(), input.layout);
        } else {
            gac::CopyChosenLines(*file, chosen[i], output, ui.CopyProgress());
        }
        const std::int32_t leftOut =
            chosen.empty() ? 0 : part.endRecord - part.firstRecord - chosen[i].Kept().Count();
        ui.ShowWritten(output, part.firstRecord, part.endRecord, leftOut);
    }

    ui.ShowInfo(kSplitDoneText);
}

} // namespace app
