#include "app/volumes.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace app {

std::vector<std::string> MountedVolumeRoots()
{
    std::vector<std::string> roots{QStorageInfo::root().rootPath().toLocal8Bit().toStdString()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A single file mounted into place (as containers do) is no volume to browse.
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(volume.rootPath()).isDir()) {
            continue;
        }
        roots.push_back(volume.rootPath().toLocal8Bit().toStdString());
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    return roots;
}

} // namespace app
