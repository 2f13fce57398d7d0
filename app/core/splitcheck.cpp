#include "app/core/splitcheck.h"

#include "gac/outputname.h"
#include "gac/recordcopier.h"
#include "pass/splitplan.h"

#include <filesystem>

namespace app {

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

    for (const pass::SplitPart& part : plan.parts) {
        // Like the first half's, the labels name the half's last record; the copy's end is
        // one past it, so the second half takes the file's last record.
        ui.ShowSplitRange(part.firstRecord, part.endRecord - 1);
        const std::string output = gac::MakeOutputName(naming, part.suffix);
        gac::CopyRecords(input.inputPath, part.firstRecord, part.endRecord, output,
                         ui.CopyProgress(), input.layout);
        ui.ShowWritten(output, part.firstRecord, part.endRecord);
    }

    ui.ShowInfo(kSplitDoneText);
}

} // namespace app
