#include "app/core/directorylisting.h"

#include "gac/filefilter.h"

#include <algorithm>
#include <filesystem>

namespace app {

std::vector<DirectoryRow> ListDirectoryRows(const std::string& directory)
{
    const std::filesystem::path current = std::filesystem::path(directory).lexically_normal();
    std::vector<DirectoryRow> rows;
    std::filesystem::path walked;
    for (const auto& part : current) {
        if (part.empty()) {
            continue; // the empty part after a trailing separator
        }
        walked /= part;
        rows.push_back({walked.string(), part.string(), static_cast<int>(rows.size()), true});
    }

    std::vector<std::string> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(current, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code statError;
        if (!name.starts_with('.') && entry.is_directory(statError)) {
            children.push_back(name);
        }
    }
    std::sort(children.begin(), children.end(), gac::LessIgnoringCase);
    const int depth = static_cast<int>(rows.size());
    for (const std::string& name : children) {
        rows.push_back({(current / name).string(), name, depth, false});
    }
    return rows;
}

} // namespace app
