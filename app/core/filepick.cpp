#include "app/core/filepick.h"

#include <algorithm>
#include <filesystem>

namespace app {

FilePick PlanFilePick(const std::string& path, const std::vector<gac::FilterEntry>& filters,
                      std::size_t currentFilter)
{
    const std::filesystem::path file(path);
    FilePick pick{file.parent_path().string(), file.filename().string(), currentFilter};
    const auto lists = [&pick](const gac::FilterEntry& entry) {
        return gac::MatchesMask(pick.name, entry.mask);
    };
    if (currentFilter < filters.size() && lists(filters[currentFilter])) {
        return pick;
    }
    const auto found = std::find_if(filters.begin(), filters.end(), lists);
    if (found != filters.end()) {
        pick.filter = static_cast<std::size_t>(found - filters.begin());
    }
    return pick;
}

} // namespace app
