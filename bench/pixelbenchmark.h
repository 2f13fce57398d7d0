#pragma once

#include "bench/samples.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

/// What the benchmark measures of every pixel's place and values; times in seconds.
struct PixelResults
{
    int runs = 0;
    std::int64_t fileBytes = 0;   ///< the full-orbit file's size
    std::int32_t lines = 0;       ///< its scan lines
    Samples library;              ///< pass::ScanPixels of every line, nothing printed
    Samples json;                 ///< `tolvane-cli pixels --json` of every line > /dev/null
    Samples catFile;              ///< `cat` of the file
    Samples coastRead;            ///< reading the packaged coastlines
    Samples coastMarks;           ///< marking the coastlines of every line, places known
    std::int64_t coastPixels = 0; ///< the pixels marked
    std::int64_t jsonBytes = 0;   ///< what `pixels --json` of every line prints
    std::int64_t tenthKib = 0;    ///< peak memory of `pixels --json`, a tenth of the lines
    std::int64_t wholeKib = 0;    ///< the same, every line
};

/// Writes a full-orbit file with calibration coefficients into a new temporary directory,
/// computes the places and values of all its pixels with the library in this process, runs
/// `cli pixels --json` and `cat` on it, `runs` times taking turns, and removes the directory.
/// Throws std::runtime_error.
PixelResults RunPixelBenchmark(const std::string& cli, int runs);

/// Prints the figures and their ratios.
void PrintPixelReport(const PixelResults& results, std::FILE* out);

} // namespace bench
