#include "cli/console.h"

namespace cli {

void Console::Report(const std::string& file, const std::string& message) const
{
    err << "tolvane-cli: ";
    if (!file.empty()) {
        err << file << ": ";
    }
    err << message << '\n';
}

} // namespace cli
