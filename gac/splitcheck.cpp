#include "gac/splitcheck.h"

#include "gac/continuity.h"
#include "gac/outputname.h"
#include "gac/recordcopier.h"

namespace gac {

void CheckForSplit(const SplitCheckInput& input, std::int32_t& splitPoint, SplitUi& ui)
{
    ui.ShowInfo(kAnalysingText);
    splitPoint = 0;

    const FirstPass pass = ScanFirstPass(input.inputName, input.recordCount);
    ui.ShowInfo("");
    if (!IsSplitOffered(pass, input.recordCount) || !ui.ConfirmSplit(kSplitQuestion)) {
        return;
    }

    const std::int32_t length = pass.length;
    ui.DisableCrop();
    splitPoint = length;
    // The names are fixed here rather than read back through splitPoint: the copies let other
    // handlers run, and the halves must keep the names of the split that was accepted.
    const OutputNaming naming{
        .workDir = input.workDir, .inputName = input.inputName, .splitPoint = length};

    ui.ShowSplitRange(1, length);
    CopyRecords(input.inputName, 1, length + 1, MakeOutputName(naming, "-a.gac"), ui.CopyProgress(),
                input.layout);

    // Like the first half's, the labels name the half's last record; the copy's end is one
    // past it, so the file's last record is taken.
    ui.ShowSplitRange(length + 1, input.recordCount - 1);
    CopyRecords(input.inputName, length + 1, input.recordCount, MakeOutputName(naming, "-b.gac"),
                ui.CopyProgress(), input.layout);

    ui.ShowInfo(kSplitDoneText);
}

} // namespace gac
