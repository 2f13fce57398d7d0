#pragma once

#include "bench/samples.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

/// What the benchmark measures of POD files; times in seconds.
struct PodResults
{
    int runs = 0;
    double loadBefore = 0;
    double loadAfter = 0;
    std::int32_t lines = 0;   ///< scan lines of the full-orbit POD file
    std::int64_t bytes = 0;   ///< its size
    int scanFiles = 0;        ///< copies of it that `scan` and `cat` read
    Samples pickWindow;       ///< the window's file selection of the file
    Samples pickToPicture;    ///< from the pick to the finished picture in the window
    Samples catFile;          ///< `cat` of the file
    Samples klmPickWindow;    ///< the same pick of a full-orbit KLM file, for comparison
    Samples klmPickToPicture; ///< and to its finished picture
    Samples klmCatFile;       ///< `cat` of that file
    Samples scan;             ///< `tolvane-cli scan FOLDER` of the copies
    Samples catFiles;         ///< `cat` of the copies
    Samples klmScan;          ///< `tolvane-cli scan` of as many full-orbit KLM files
    Samples klmCatFiles;      ///< `cat` of them
};

/// Writes a full-orbit POD file of NOAA-14 as the archive delivers it (ASCII archive header,
/// blocked records) and copies of it into a new temporary directory, measures the window's
/// pick of it and `cli` (the tolvane-cli program) scanning the copies against `cat`, and the
/// same of full-orbit KLM files beside them, `runs` times taking turns, and removes the
/// directory. Needs a QApplication. Throws
/// std::runtime_error.
PodResults RunPodBenchmark(const std::string& cli, int runs);

/// Prints the figures and their ratios.
void PrintPodReport(const PodResults& results, std::FILE* out);

} // namespace bench
