#pragma once

#include "dedupe/dedupefile.h"
#include "pass/overlapplan.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

// From a satellite's files to what becomes of each: read once, planned, and every output
// named and checked before anything is written, so that a run whose outputs would collide is
// refused whole.

namespace dedupe {

/// Reads the file at `path` once: its report, and for each line what the plan needs. Returns
/// it with `unfit` saying why when it cannot take part, and then no lines.
DedupeFile ReadForDedupe(const std::string& path);

/// The satellites `files` are of, by name ("" where a header names none).
std::set<std::string> SatellitesOf(const std::vector<DedupeFile>& files);

/// Plans `files`, all of one satellite, with pass::PlanOverlaps under that satellite's life;
/// their lines are handed over and gone afterwards.
pass::OverlapPlan PlanDedupe(std::vector<DedupeFile>& files, bool keepOdd, bool dropBadLines);

/// Names the output of each file the plan writes (trimmed or mended), in `outputDir` or beside
/// its input when that is empty, as a trimmed copy of the lines it keeps is named. Touches
/// nothing.
void NameOutputs(std::vector<DedupeFile>& files, const pass::OverlapPlan& plan,
                 const std::string& outputDir);

/// Two writes that would land on one file.
struct OutputClash
{
    std::string output;                ///< the path claimed twice, as it was named
    std::optional<std::size_t> writer; ///< the file whose output it is; nothing: `extra`
    /// True: it is the input of file `other`. False: it is the output of file `other` too.
    bool replacesInput = false;
    std::size_t other = 0;
};

/// The first place where the outputs of `files`, and the file `extra` (written besides them,
/// where not empty), would fall on an input or on each other; nothing when every output has a
/// place of its own. Spellings of one file compare equal.
std::optional<OutputClash> FindOutputClash(const std::vector<DedupeFile>& files,
                                           const std::string& extra = {});

} // namespace dedupe
