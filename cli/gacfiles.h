#pragma once

#include <string>
#include <vector>

namespace cli {

/// Whether the window's file list would show a file of this name: the masks of its GAC
/// filter entries (the station codes, "*.GAC"), without regard to case.
bool IsGacName(const std::string& name);

/// The files that `path` stands for: the file itself, or for a folder every GAC-named file
/// in it and its subfolders, hidden names left out, in path order. Throws IoError "File not
/// found" when nothing of that name exists.
std::vector<std::string> FindGacFiles(const std::string& path);

} // namespace cli
