#pragma once

#include "app/core/directorylisting.h"

#include <map>
#include <string>
#include <vector>

namespace app {

/// What the drive box, directory list and file list show, kept in one place so that the
/// process's current directory always is the file list's directory: every file the program
/// opens is named relative to it.
class FileBrowser
{
public:
    /// Starts at the process's current directory.
    FileBrowser();

    /// The file list's directory, an absolute path.
    const std::string& Directory() const { return m_directory; }

    /// Makes `path` (absolute or relative to the current directory) the file list's directory
    /// and the process's current directory. Throws IoError, changing nothing, when it cannot.
    void SetDirectory(const std::string& path);

    /// The root of the volume holding `path`, out of `volumeRoots`: the longest that contains it.
    static std::string VolumeOf(const std::string& path,
                                const std::vector<std::string>& volumeRoots);

    /// Goes to the directory last shown on the volume at `root`, or to the root itself when
    /// none was shown yet or it is gone. Throws IoError.
    void ChooseVolume(const std::string& root, const std::vector<std::string>& volumeRoots);

    void SetMask(const std::string& mask) { m_mask = mask; }

    /// Lists the file list's contents, first making its directory current again.
    /// Throws IoError when the directory can no longer be entered.
    std::vector<std::string> ReadFiles();

    /// The rows of the directory list.
    std::vector<DirectoryRow> ReadDirectoryRows() const;

private:
    std::string m_directory;
    std::string m_mask;
    std::map<std::string, std::string> m_lastDirectoryOnVolume;
};

} // namespace app
