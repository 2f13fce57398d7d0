#pragma once

#include "gac/filefilter.h"

#include <cstddef>
#include <string>
#include <vector>

namespace app {

/// How the window picks a file named from outside (on the command line, or dropped on it) as
/// a click on it in the file list would: the file list goes to the file's directory, under a
/// filter that lists the file, and the file's entry is picked.
struct FilePick
{
    std::string directory; ///< the file's directory
    std::string name;      ///< the file's name, without directory
    std::size_t filter;    ///< the filter entry to choose
};

/// Plans the pick of `path`, absolute. The filter stays `currentFilter` when its mask matches
/// the name, else becomes the first entry whose mask does, else stays. A name that no mask
/// lists (a hidden file, one that does not exist) is not found in the list, and picking it
/// fails as a missing file does.
FilePick PlanFilePick(const std::string& path, const std::vector<gac::FilterEntry>& filters,
                      std::size_t currentFilter);

} // namespace app
