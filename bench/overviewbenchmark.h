#pragma once

#include "bench/samples.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

/// The folder overview filling in the real window against tolvane-cli scan of the same folder.
struct OverviewResults
{
    int files = 0;             ///< full-orbit files in the folder
    std::int64_t bytes = 0;    ///< of one file
    Samples window;            ///< from View > Folder Overview to the last row, seconds
    Samples scan;              ///< tolvane-cli scan of the folder, seconds
    Samples longestGapMs;      ///< per fill: longest time between the window's event turns
    Samples insertions;        ///< per fill: times rows were inserted into the table
    int rows = 0;              ///< in the table once filled
    double kibPerFile = 0;     ///< what the window's resident memory grows by per file read
    double heldKibPerFile = 0; ///< what it keeps allocated per file read
};

/// Links one full orbit into a folder under many names (one file's data, so the cache holds
/// it for both), opens the overview on it `runs` times in a new window each, and times
/// tolvane-cli scan of it as often. Needs a QApplication. Throws std::runtime_error.
OverviewResults RunOverviewBenchmark(const std::string& cli, int runs);

void PrintOverviewReport(const OverviewResults& results, std::FILE* out);

} // namespace bench
