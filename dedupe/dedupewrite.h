#pragma once

#include "dedupe/dedupefile.h"
#include "gac/copyobserver.h"
#include "gac/recordcopier.h"
#include "pass/overlapplan.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dedupe {

/// Writes the output of file `index`, trimmed or mended by `plan`: its own kept lines, and in
/// place of some the better copies of other files, laid out as `layout` says, into its output
/// (named by NameOutputs), making `outputDir` when missing. A POD file's output is whole POD
/// records in its own layout (gac::WritePodLinesUnnamed), its headers rewritten with whole
/// lines and as they stand otherwise. The output is whole or not there; `progress` may throw
/// to abandon it. Throws IoError (gac::OutputError for the output), and std::invalid_argument
/// where the plan takes lines from a file of the other format (never for files of one
/// satellite).
void WriteDedupeOutput(const std::vector<DedupeFile>& files, std::size_t index,
                       const pass::FilePlan& plan, gac::OutputLayout layout,
                       const std::string& outputDir, gac::CopyObserver& progress);

} // namespace dedupe
