#pragma once

#include "cli/filereport.h"
#include "pass/overlapplan.h"

#include <string>
#include <vector>

namespace cli {

/// A file that takes part in `dedupe`: readable, its scan lines decoded.
struct DedupeFile
{
    FileReport report;
    /// What the plan needs of each line; handed to the plan, then gone.
    std::vector<pass::PlanLine> lines;
    std::string output; ///< the file written for it; empty when none is
};

} // namespace cli
