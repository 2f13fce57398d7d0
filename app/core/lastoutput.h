#pragma once

#include "gac/utctime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A file that OK or the split put in place: its path and the lines it holds, firstLine up to,
/// not including, endLine.
struct WrittenOutput
{
    std::string path;
    std::int32_t firstLine = 0;
    std::int32_t endLine = 0;
    /// The times of the first and the last line, where they could be read.
    std::optional<gac::UtcTime> firstTime{};
    std::optional<gac::UtcTime> lastTime{};
    /// The lines of the range left out as judged bad.
    std::int32_t leftOut = 0;
};

/// Fills in `output`'s times from the scan lines of the file at `inputPath` it was written
/// from; leaves them empty where that file's lines cannot be read or decoded. Reads two lines.
void ReadLineTimes(const std::string& inputPath, WrittenOutput& output);

/// What the window's last-output line says after OK or a split: each file written, by name,
/// "pass.gc-241-1001-crop.gac: lines 241-1000, 760 lines, 2004-03-15 10:22:00 to 10:28:19 UTC"
/// (the lines written; "758 lines, 2 judged bad left out" where bad lines were left out),
/// after "Written " and joined by "; "; then, when the write stopped on `failure`, why
/// ("Nothing written: File access denied." where nothing was, "; then stopped: Disk full."
/// after the files that were). The UTC span is left out where an output's times are not known;
/// across midnight the end carries its date too.
std::string LastOutputText(const std::vector<WrittenOutput>& written, const std::string& failure);

} // namespace app
