#pragma once

#include <cstdint>
#include <string>

// The files the benchmark works on, written by the benchmark itself: full-orbit sized GAC
// files named, headed and laid out as NOAA's archive delivers them, with realistic scan lines.

namespace bench {

struct BenchFile
{
    std::string name;              ///< the bare name, as the file list shows it
    std::string orbit;             ///< the orbit number in the name and header
    std::int32_t records = 0;      ///< records in the file, record 0 included
    std::int32_t firstPass = 0;    ///< records in its first pass (the rest is a second pass)
    std::int64_t bytes = 0;        ///< the file's size
    std::int64_t bytesToBreak = 0; ///< what the continuity check reads: up to its first break
};

/// A 13,000-record file holding one pass.
BenchFile SinglePass();
/// A 13,000-record file holding two passes of 6,500 records each (record 0 aside).
BenchFile BrokenInTheMiddle();
/// A 130,000-record file holding two passes joined.
BenchFile TenOrbits();

/// Writes `file` into `directory` (ending in "/") and flushes it to the disk. Throws
/// std::runtime_error.
void Write(const std::string& directory, const BenchFile& file);

} // namespace bench
