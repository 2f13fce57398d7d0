#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace cli {

/// Where a command writes: results to `out`, messages to `err`, and whether a progress bar
/// may be drawn on `err`. Texts go out through TerminalText, so what a file holds cannot
/// reach the terminal as a control sequence; JSON, which escapes for itself, goes to `out`
/// directly.
struct Console
{
    std::ostream& out;
    std::ostream& err;
    bool showProgress = false;

    /// Writes `text` and a line end to `out`.
    void Line(std::string_view text) const;

    /// Writes "tolvane-cli: FILE: message" to `err`, or "tolvane-cli: message" without a file.
    void Report(const std::string& file, const std::string& message) const;
};

} // namespace cli
