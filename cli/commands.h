#pragma once

#include "cli/console.h"
#include "cli/exitcode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

/// `info`: the details lines of each file, or one JSON object per file.
ExitCode RunInfo(const std::vector<std::string>& files, bool json, const Console& console);

/// What `trim` is asked for: record 0 and records startLine up to, not including, endLine.
struct TrimRequest
{
    std::string file;
    std::int32_t startLine = 0;
    std::int32_t endLine = 0;
    std::string outputDir; ///< empty: beside the input
};

/// `trim`: writes the range as the window's OK writes it and prints the output's path.
ExitCode RunTrim(const TrimRequest& request, const Console& console);

/// `split`: writes the two passes as the window's Yes writes them and prints both paths; says
/// why and writes nothing where the window would not offer a split.
ExitCode RunSplit(const std::string& file, const std::string& outputDir, const Console& console);

/// `scan`: one line (or JSON object) per GAC file found under `paths`, searching folders
/// recursively; a file that fails is reported and the scan goes on.
ExitCode RunScan(const std::vector<std::string>& paths, bool json, const Console& console);

} // namespace cli
