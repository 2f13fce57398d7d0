#include "pass/splitplan.h"

namespace pass {

std::array<SplitPart, 2> SplitParts(std::int32_t firstPassLength, std::int32_t recordCount) noexcept
{
    return {{{1, firstPassLength + 1, "-a.gac"}, {firstPassLength + 1, recordCount, "-b.gac"}}};
}

SplitPlan PlanSplit(const std::string& inputPath, std::int32_t recordCount, RecordFeed* feed)
{
    SplitPlan plan;
    plan.firstPass = ScanFirstPass(inputPath, recordCount, feed);
    plan.offered = IsSplitOffered(plan.firstPass, recordCount);
    if (plan.offered) {
        plan.parts = SplitParts(plan.firstPass.length, recordCount);
    }
    return plan;
}

} // namespace pass
