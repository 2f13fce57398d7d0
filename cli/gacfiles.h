#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Whether the window's file list would show a file of this name: the masks of its GAC
/// filter entries (the station codes, "*.GAC"), without regard to case.
bool IsGacName(const std::string& name);

/// A file that a search found, or a path that could not be searched with the message why.
struct FoundPath
{
    std::string path;
    std::optional<std::string> error;

    bool operator==(const FoundPath&) const = default;
};

/// The files that `path` stands for: the file itself, or for a folder every GAC-named file
/// in it and its subfolders, hidden names left out, in path order. A path that does not exist
/// is found with "File not found"; each folder that cannot be listed (no permission, no
/// descriptor left) is found with its error, in its place in path order, and the search goes
/// on with the others. Never throws. Only one folder is open at a time, so the depth of the
/// tree costs no descriptors.
std::vector<FoundPath> FindGacFiles(const std::string& path);

} // namespace cli
