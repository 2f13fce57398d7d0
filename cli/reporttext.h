#pragma once

#include "cli/filereport.h"

#include <string>
#include <vector>

namespace cli {

/// What `info` prints after the details lines: format, satellite, first and last scan-line
/// time, each pass and each break, the lines by verdict and by flag, and the warnings, one item
/// a line.
std::vector<std::string> DecodedLinesText(const FileReport& report);

/// `scan`'s one line about a file that could be read: its satellite, its scan lines, first and last
/// time, passes, breaks counted by kind, lines by verdict (and flags by count), whether a split is
/// offered, and the warnings.
std::string SummaryLine(const FileReport& report);

} // namespace cli
