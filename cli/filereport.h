#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// What tolvane-cli tells about one input file. Everything a command prints about a file is
/// gathered here first, by MakeFileReport alone, so that further findings join in one place.
struct FileReport
{
    std::string file;                 ///< the path as given
    std::int32_t records = 0;         ///< whole records, record 0 included
    std::vector<std::string> details; ///< the window's 26 details lines
    bool splitOffered = false;        ///< whether the window would offer a split
    std::vector<std::string> warnings;
    std::optional<std::string> error; ///< set when the file could not be read: the message
    int errorCode = 0;                ///< the error's result code

    /// The scan lines: the records after record 0.
    std::int32_t ScanLines() const noexcept { return records > 0 ? records - 1 : 0; }
};

/// Counts the records of `path`. Throws IoError, "Read beyond end of file" when not even
/// record 0 is whole: such a file has nothing to work on.
std::int32_t CountGacRecords(const std::string& path);

/// Reads `path`: its details lines, record count and continuity. A failure to read it is
/// recorded in the report, never thrown; a file without one whole record fails with "Read
/// beyond end of file".
FileReport MakeFileReport(const std::string& path);

} // namespace cli
