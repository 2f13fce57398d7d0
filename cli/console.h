#pragma once

#include <ostream>
#include <string>

namespace cli {

/// Where a command writes: results to `out`, messages to `err`, and whether a progress bar
/// may be drawn on `err`.
struct Console
{
    std::ostream& out;
    std::ostream& err;
    bool showProgress = false;

    /// Writes "tolvane-cli: FILE: message" to `err`, or "tolvane-cli: message" without a file.
    void Report(const std::string& file, const std::string& message) const;
};

} // namespace cli
