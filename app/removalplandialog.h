#pragma once

#include "dedupe/dedupefile.h"
#include "pass/overlapplan.h"

#include <string>
#include <vector>

class QWidget;

namespace app {

/// Shows what Remove Overlaps would do to each of `files` (their outputs named) under `plan`,
/// a table of the files in time order, and where it writes (`outputDir`, or beside the
/// inputs when empty); returns whether the user gave OK.
bool ConfirmRemoval(QWidget* parent, const std::vector<dedupe::DedupeFile>& files,
                    const pass::OverlapPlan& plan, const std::string& outputDir);

} // namespace app
