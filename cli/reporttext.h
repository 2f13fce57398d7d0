#pragma once

#include "cli/filereport.h"

#include <string>
#include <vector>

namespace cli {

/// What `info` prints after the details lines: format, satellite, first and last scan-line
/// time, each pass and each break, and the warnings, one item a line.
std::vector<std::string> DecodedLinesText(const FileReport& report);

/// `scan`'s one line about a file that could be read: its satellite, its scan lines, first and last
/// time, passes, breaks counted by kind, whether a split is offered, and the warnings.
std::string SummaryLine(const FileReport& report);

} // namespace cli
