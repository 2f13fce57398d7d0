#include "app/core/fileargument.h"

#include <filesystem>

namespace app {

std::string FileArgument(const std::vector<std::string>& arguments, const std::string& currentDir)
{
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (optionsEnded || !argument.starts_with('-')) {
            return (std::filesystem::path(currentDir) / argument).lexically_normal().string();
        }
    }
    return {};
}

} // namespace app
