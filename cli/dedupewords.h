#pragma once

#include "cli/console.h"
#include "dedupe/dedupefile.h"
#include "pass/overlapplan.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

using dedupe::DedupeFile;

/// Prints what file `index` is and what became of it, in words or as a JSON object of
/// `scan`'s keys with class, action, kept, output, overlap, replaced and duplicate_of added.
void PrintDedupeFile(const std::vector<DedupeFile>& files, std::size_t index,
                     const pass::FilePlan& plan, bool json, const Console& console);

} // namespace cli
