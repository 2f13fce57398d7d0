#include "gac/outputplace.h"

#include "gac/ioerror.h"
#include "gac/osfile.h"

#include <filesystem>
#include <system_error>

namespace gac {

OutputNaming NamingFor(const std::string& inputPath, const std::string& outputDir)
{
    const std::filesystem::path input(inputPath);
    std::string workDir = outputDir.empty() ? input.parent_path().string() : outputDir;
    if (!workDir.empty() && !workDir.ends_with('/')) {
        workDir += '/';
    }
    return {.workDir = workDir, .inputName = input.filename().string()};
}

void MakeOutputFolder(const std::string& outputDir)
{
    if (outputDir.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error) {
        throw OutputError(ErrorFromOs(error.value(), outputDir, FileAction::Write), outputDir);
    }
}

} // namespace gac
