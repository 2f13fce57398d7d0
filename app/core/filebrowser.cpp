#include "app/core/filebrowser.h"

#include "gac/filefilter.h"
#include "gac/osfile.h"

#include <filesystem>

namespace app {
namespace {

void ChangeCurrentDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::current_path(path, error);
    if (error) {
        throw gac::ErrorFromOs(error.value(), path, gac::FileAction::Open);
    }
}

bool Contains(const std::string& root, const std::string& path)
{
    if (root == "/") {
        return true;
    }
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

} // namespace

FileBrowser::FileBrowser() : m_directory(std::filesystem::current_path().string()) {}

void FileBrowser::SetDirectory(const std::string& path)
{
    ChangeCurrentDirectory(path);
    m_directory = std::filesystem::current_path().string();
}

std::string FileBrowser::VolumeOf(const std::string& path,
                                  const std::vector<std::string>& volumeRoots)
{
    std::string best = "/";
    for (const std::string& root : volumeRoots) {
        if (Contains(root, path) && root.size() > best.size()) {
            best = root;
        }
    }
    return best;
}

void FileBrowser::ChooseVolume(const std::string& root, const std::vector<std::string>& volumeRoots)
{
    m_lastDirectoryOnVolume[VolumeOf(m_directory, volumeRoots)] = m_directory;
    const auto remembered = m_lastDirectoryOnVolume.find(root);
    if (remembered != m_lastDirectoryOnVolume.end() && gac::IsDirectory(remembered->second)) {
        SetDirectory(remembered->second);
    } else {
        SetDirectory(root);
    }
}

std::vector<std::string> FileBrowser::ReadFiles()
{
    ChangeCurrentDirectory(m_directory);
    return gac::ListMatchingFiles(m_directory, m_mask);
}

std::vector<DirectoryRow> FileBrowser::ReadDirectoryRows() const
{
    return ListDirectoryRows(m_directory);
}

} // namespace app
