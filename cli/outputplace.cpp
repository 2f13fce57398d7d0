#include "cli/outputplace.h"

#include "gac/osfile.h"

#include <filesystem>
#include <system_error>

namespace cli {

gac::OutputNaming NamingFor(const std::string& inputPath, const std::string& outputDir)
{
    const std::filesystem::path input(inputPath);
    std::string workDir = outputDir.empty() ? input.parent_path().string() : outputDir;
    if (!outputDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(outputDir, error);
        if (error) {
            throw gac::ErrorFromOs(error.value(), outputDir, gac::FileAction::Write);
        }
    }
    if (!workDir.empty() && !workDir.ends_with('/')) {
        workDir += '/';
    }
    return {.workDir = workDir, .inputName = input.filename().string()};
}

} // namespace cli
