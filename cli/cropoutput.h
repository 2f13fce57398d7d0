#pragma once

#include "cli/console.h"
#include "cli/linerange.h"

#include <string>

namespace cli {

/// Writes record 0 and records lines.start to lines.end - 1 of `file` as the window's OK
/// writes them, named <name>-START-END-crop.gac in `outputDir` (beside the input when empty),
/// with a progress bar on the console; returns the output's path. Throws IoError.
std::string WriteCrop(const std::string& file, const LineRange& lines, const std::string& outputDir,
                      const Console& console);

} // namespace cli
