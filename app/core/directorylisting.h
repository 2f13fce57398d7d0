#pragma once

#include <string>
#include <vector>

namespace app {

/// One row of the directory list.
struct DirectoryRow
{
    std::string path;    ///< the directory the row opens
    std::string label;   ///< what the row shows: the last part of the path, or "/" for the root
    int depth = 0;       ///< how far the row is indented
    bool isOpen = false; ///< an ancestor of the current directory, or the current one itself
};

/// The rows of a directory list standing at `directory` (an absolute path): the root and each
/// ancestor down to the directory itself, open, then its subdirectories one level deeper,
/// hidden ones left out, sorted by name without regard to case.
std::vector<DirectoryRow> ListDirectoryRows(const std::string& directory);

} // namespace app
