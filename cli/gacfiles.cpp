#include "cli/gacfiles.h"

#include "app/filefilter.h"
#include "gac/ioerror.h"
#include "gac/osfile.h"

#include <algorithm>
#include <filesystem>

namespace cli {
namespace {

/// The masks of the window's filter entries that pick GAC files, all files left out.
const std::vector<std::string>& GacMasks()
{
    static const std::vector<std::string> masks = [] {
        std::vector<std::string> found;
        for (const app::FilterEntry& entry : app::ParseFilter(app::kGacFilter)) {
            if (entry.mask != "*.*") {
                found.push_back(entry.mask);
            }
        }
        return found;
    }();
    return masks;
}

} // namespace

bool IsGacName(const std::string& name)
{
    return std::ranges::any_of(
        GacMasks(), [&name](const std::string& mask) { return app::MatchesMask(name, mask); });
}

std::vector<std::string> FindGacFiles(const std::string& path)
{
    if (!gac::IsDirectory(path)) {
        if (!gac::IsPlainFile(path)) {
            throw gac::IoError(gac::kFileNotFound);
        }
        return {path};
    }
    std::vector<std::string> files;
    namespace fs = std::filesystem;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(
             path, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with('.')) {
            if (entry->is_directory(error)) {
                entry.disable_recursion_pending();
            }
            continue;
        }
        std::error_code statError;
        if (entry->is_regular_file(statError) && IsGacName(name)) {
            files.push_back(entry->path().string());
        }
    }
    std::ranges::sort(files);
    return files;
}

} // namespace cli
