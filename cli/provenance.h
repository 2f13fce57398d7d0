#pragma once

#include "dedupe/dedupefile.h"
#include "pass/overlapplan.h"

#include <string>
#include <vector>

namespace cli {

using dedupe::DedupeFile;

/// Writes `path`, whole or not at all: one JSON object per run of lines of each kept file
/// (`kept[i]`), in time order: output (the file written, or the input left as it is),
/// output_lines and input_lines ([START, END], the lines START to END - 1), input. Throws
/// IoError (gac::OutputError).
void WriteProvenance(const std::string& path, const std::vector<DedupeFile>& files,
                     const pass::OverlapPlan& plan, const std::vector<bool>& kept);

} // namespace cli
