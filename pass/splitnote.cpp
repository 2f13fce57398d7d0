#include "pass/splitnote.h"

#include "pass/continuity.h"

#include <algorithm>

namespace pass {

std::string SplitAtGapNote(const PassAnalysis& analysis, std::int32_t firstNumber,
                           std::int32_t recordCount)
{
    // The first break in the numbering is where the continuity check ends the first pass;
    // a time that leaps is no break in the numbering.
    const auto end = std::ranges::find_if(analysis.breaks, [](const Break& lineBreak) {
        return lineBreak.kind != BreakKind::TimeJump;
    });
    if (end == analysis.breaks.end() || end->kind != BreakKind::Gap ||
        !IsSplitOffered({firstNumber, end->line - 1}, recordCount)) {
        return {};
    }
    return "split offered at line " + std::to_string(end->line) + ": numbering jumps by " +
           std::to_string(std::int64_t{end->missing} + 1);
}

} // namespace pass
