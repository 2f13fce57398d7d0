#pragma once

#include "pass/filereport.h"
#include "pass/overlapplan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dedupe {

/// Why a file cannot take part in removing overlaps; each front words it.
enum class Unfit : std::uint8_t
{
    None,        ///< it can take part
    Unreadable,  ///< the file cannot be read: its report's error says why
    NoScanLines, ///< it holds a header record alone
    NotDecoded,  ///< its lines are not decoded: pass::WhyNotDecoded of its format says why
};

/// A file that takes part in removing overlaps, readable and its scan lines decoded, or one
/// read for it that cannot.
struct DedupeFile
{
    pass::FileReport report;
    Unfit unfit = Unfit::None;
    /// What the plan needs of each line; handed to the plan, then gone.
    std::vector<pass::PlanLine> lines;
    std::string output; ///< the file written for it; empty when none is
};

} // namespace dedupe
