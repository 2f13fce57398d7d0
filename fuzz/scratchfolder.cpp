#include "fuzz/scratchfolder.h"

#include "tests/support/tempdir.h"

#include <algorithm>
#include <filesystem>

namespace fuzz {

const std::string& ScratchFolder()
{
    static const testsupport::TempDir folder;
    return folder.Path();
}

void ClearScratchFolder()
{
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        std::filesystem::remove_all(entry.path());
    }
}

std::vector<std::string> ScratchNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

InScratchFolder::InScratchFolder() : m_before(std::filesystem::current_path())
{
    std::filesystem::current_path(ScratchFolder());
}

InScratchFolder::~InScratchFolder()
{
    std::filesystem::current_path(m_before);
}

} // namespace fuzz
