#pragma once

#include "cli/console.h"
#include "cli/linerange.h"
#include "gac/recordcopier.h"

#include <string>

namespace cli {

/// Writes record 0 and records lines.start to lines.end - 1 of `file` as the window's OK
/// writes them, named <name>-START-END-crop.gac in `outputDir` (beside the input when empty),
/// with a progress bar on the console, laid out as `layout` says; returns the output's path.
/// Throws IoError, and WholeLinesUnsupported for whole lines of a file that cannot have them.
std::string WriteCrop(const std::string& file, const LineRange& lines, const std::string& outputDir,
                      gac::OutputLayout layout, const Console& console);

} // namespace cli
