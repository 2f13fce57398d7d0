#pragma once

#include <string>
#include <vector>

namespace app {

/// The file system root and the mounted volumes that hold files, sorted by path.
std::vector<std::string> MountedVolumeRoots();

} // namespace app
