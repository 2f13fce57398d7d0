#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

/// The fuzz run's own temporary folder, removed when the run ends. Ends in "/".
const std::string& ScratchFolder();

/// Removes everything the last input left in the scratch folder.
void ClearScratchFolder();

/// The names in the scratch folder, sorted.
std::vector<std::string> ScratchNames();

/// Makes the scratch folder the current directory while it lives (code that opens a selected
/// file by its plain name needs it), and only then: the fuzzer's own paths may be relative.
class InScratchFolder
{
public:
    InScratchFolder();
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;
    ~InScratchFolder();

private:
    std::filesystem::path m_before;
};

} // namespace fuzz
