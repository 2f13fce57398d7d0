#pragma once

#include "pass/filereport.h"
#include "pass/overlapplan.h"

#include <string>
#include <vector>

namespace dedupe {

/// A file that takes part in removing overlaps: readable, its scan lines decoded.
struct DedupeFile
{
    pass::FileReport report;
    /// What the plan needs of each line; handed to the plan, then gone.
    std::vector<pass::PlanLine> lines;
    std::string output; ///< the file written for it; empty when none is
};

} // namespace dedupe
