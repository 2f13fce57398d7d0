#pragma once

#include "dedupe/dedupefile.h"
#include "pass/overlapplan.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace app {

/// One file of Remove Overlaps' plan as the window lists it.
struct RemovalRow
{
    std::string file;   ///< the input, as named
    std::string what;   ///< what it is among the others: "", "duplicate of a.GC", "redundant"...
    std::string action; ///< what becomes of it: "trimmed", "unchanged", "covered: not written"...
    std::string kept;   ///< "lines 101-700", empty when nothing of it is kept
    std::string output; ///< the file written for it, empty when none is
};

/// The rows of `plan` for `files` (named by dedupe::NameOutputs), in time order; inputs and
/// outputs by their names alone, the output folder being said once.
std::vector<RemovalRow> DescribeRemoval(const std::vector<dedupe::DedupeFile>& files,
                                        const pass::OverlapPlan& plan);

/// Why `file` cannot take part in Remove Overlaps, in the window's words.
std::string UnfitText(const dedupe::DedupeFile& file);

/// Why files of several satellites cannot be planned together, naming them.
std::string SeveralSatellitesText(const std::set<std::string>& satellites);

} // namespace app
