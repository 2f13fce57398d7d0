#pragma once

#include <cstdint>
#include <string>

namespace bench {

/// What a child running the real window reports.
struct ChildFigures
{
    std::int64_t peakKib = 0; ///< the child's peak resident memory
    double longestGapMs = 0;  ///< the longest time between event turns during its copy
    int turns = 0;            ///< event turns during its copy
};

/// The command-line word that makes this program the window child.
inline constexpr const char* kWindowChildOption = "--window-child";

/// Starts this program again as a child that runs the real window offscreen in `directory`,
/// picks `fileName` (declining a split), presses OK and reports; with an empty name it only
/// opens the window. Throws std::runtime_error when the child fails.
ChildFigures RunWindowInChild(const std::string& directory, const std::string& fileName);

/// The child's side: `argv` holds the option, the directory and the file name. Returns the
/// exit status.
int WindowChildMain(int argc, char* argv[]);

} // namespace bench
