#pragma once

#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/wholelines.h"
#include "pass/linequality.h"

#include <span>
#include <vector>

// The lines an output keeps when it leaves out those judged bad.

namespace pass {

/// Whether a line of this verdict is kept where the lines judged bad are left out: the one
/// rule of every output that leaves them out.
constexpr bool IsUsable(Verdict verdict) noexcept
{
    return verdict != Verdict::Bad;
}

/// The lines of each of `ranges` (in any order, possibly overlapping) that LineJudge does not
/// judge bad, for writing with gac::WriteChosenLinesUnnamed. A line's verdict depends on the
/// lines before it, so the lines are judged from line 1 on, in one reading up to the last line
/// any range asks for. Throws gac::WholeLinesUnsupported for a file whose lines are neither KLM
/// nor POD GAC lines (nothing is read), IoError, and std::invalid_argument for a
/// range that starts below line 1.
std::vector<gac::ChosenLines> ChooseUsableLines(const gac::RecordFile& file,
                                                const gac::FileFormat& format,
                                                std::span<const gac::LineRun> ranges);

} // namespace pass
