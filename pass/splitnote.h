#pragma once

#include "pass/passes.h"

#include <cstdint>
#include <string>

namespace pass {

/// Where the continuity check ends the first pass at a forward jump of the scan-line
/// numbering and so offers a split of what is one pass with lines missing, the note that says
/// so: "split offered at line 1001: numbering jumps by 11" (line 1000 numbered n, line 1001
/// n + 11). Empty where no split is offered, or the first pass ends where the numbering
/// starts again or goes back. `analysis` is of the numbers the check reads, `firstNumber` is
/// that of line 1 and `recordCount` counts record 0 too.
std::string SplitAtGapNote(const PassAnalysis& analysis, std::int32_t firstNumber,
                           std::int32_t recordCount);

} // namespace pass
