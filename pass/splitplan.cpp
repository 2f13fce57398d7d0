#include "pass/splitplan.h"

namespace pass {

std::array<SplitPart, 2> SplitParts(std::int32_t firstPassLength, std::int32_t recordCount) noexcept
{
    return {{{1, firstPassLength + 1, "-a.gac"}, {firstPassLength + 1, recordCount, "-b.gac"}}};
}

namespace {

SplitPlan PlanFor(const FirstPass& firstPass, std::int32_t recordCount)
{
    SplitPlan plan;
    plan.firstPass = firstPass;
    plan.offered = IsSplitOffered(plan.firstPass, recordCount);
    if (plan.offered) {
        plan.parts = SplitParts(plan.firstPass.length, recordCount);
    }
    return plan;
}

} // namespace

SplitPlan PlanSplit(const std::string& inputPath, std::int32_t recordCount, RecordFeed* feed)
{
    return PlanFor(ScanFirstPass(inputPath, recordCount, feed), recordCount);
}

SplitPlan PlanSplit(const gac::RecordFile& input, std::int32_t recordCount, RecordFeed* feed)
{
    return PlanFor(ScanFirstPass(input, recordCount, feed), recordCount);
}

} // namespace pass
