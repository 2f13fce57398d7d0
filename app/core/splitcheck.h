#pragma once

#include "gac/copyobserver.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"
#include "pass/recordfeed.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kAnalysingText = " .... Analysing ....";
inline constexpr const char* kSplitQuestion =
    "The GAC file chosen contains two distinct images - Split?";
inline constexpr const char* kSplitDoneText = "Split operation completed succesfully";

/// The window as the continuity check and its split see it.
class SplitUi
{
public:
    virtual ~SplitUi() = default;

    /// Shows `text` in the status line.
    virtual void ShowInfo(const std::string& text) = 0;

    /// Asks `question` with Yes as the default; true only for Yes.
    virtual bool ConfirmSplit(const std::string& question) = 0;

    /// Disables the OK button that writes a trimmed copy.
    virtual void DisableCrop() = 0;

    /// Takes the lines of the half about to be written as the trim range and shows them in the
    /// line labels (the minute labels and the range bars stay as they are).
    virtual void ShowSplitRange(std::int32_t startLine, std::int32_t endLine) = 0;

    /// Where the split's copies report their progress.
    virtual gac::CopyObserver& CopyProgress() = 0;

    /// Told of each half once it is in place: its path and its records, firstRecord up to,
    /// not including, endRecord, of which `leftOut` were left out as judged bad. Does nothing
    /// unless a window wants to show it.
    virtual void ShowWritten(const std::string& /*outputPath*/, std::int32_t /*firstRecord*/,
                             std::int32_t /*endRecord*/, std::int32_t /*leftOut*/)
    {}
};

/// What the check works on: the selected file, opened by `inputPath` (the halves are named
/// after its last component), the directory outputs go to (ending in "/") and the file's
/// record count.
struct SplitCheckInput
{
    std::string inputPath;
    std::string workDir;
    std::int32_t recordCount = 0;
    /// How the halves are laid out.
    gac::OutputLayout layout = gac::OutputLayout::Records;
    /// Where the records that the continuity check reads go as well, if anywhere; closed
    /// before a split is asked.
    pass::RecordFeed* feed = nullptr;
    /// With the whole-lines layout: leave out of each half the lines judged bad.
    bool dropBadLines = false;
};

inline constexpr const char* kNoUsableLinesText =
    "Every line to be written is judged bad: nothing written";

/// The lines of each of `ranges` of `input` that are not judged bad (pass::ChooseUsableLines).
/// Throws std::runtime_error with kNoUsableLinesText, before anything is written, where a range
/// keeps none, and what ChooseUsableLines throws.
std::vector<gac::ChosenLines> UsableLinesOf(const gac::RecordFile& input,
                                            std::span<const gac::LineRun> ranges);

/// Plans the split (pass::PlanSplit: a break in the scan-line numbering after a first pass
/// long enough, with records following it) and, when one is offered, asks whether to split. On Yes
/// it disables the OK button and writes the first pass (records 1 to L) to "<base>-a.gac" and the
/// rest (records L + 1 to recordCount - 1) to "<base>-b.gac" in workDir, each headed by record 0,
/// showing each half's range first ("L + 1" and "recordCount - 1" for the second), then reports
/// completion. The halves are laid out as input.layout says, without the lines judged bad when
/// input.dropBadLines is set (both halves judged in one reading before either is written).
///
/// `splitPoint` is set to 0 at once and becomes L only when the split is accepted, so that a
/// later trimmed copy's name carries its range in every other case. The status line shows
/// kAnalysingText while the scan runs and is cleared after it.
///
/// Throws IoError. A failed scan leaves kAnalysingText showing and asks nothing; a failed
/// first half writes no second half; neither failure shows the completion text.
void CheckForSplit(const SplitCheckInput& input, std::int32_t& splitPoint, SplitUi& ui);

} // namespace app
