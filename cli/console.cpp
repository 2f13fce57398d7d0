#include "cli/console.h"

#include "cli/terminaltext.h"

namespace cli {

void Console::Line(std::string_view text) const
{
    out << TerminalText(text) << '\n';
}

void Console::Report(const std::string& file, const std::string& message) const
{
    err << "tolvane-cli: ";
    if (!file.empty()) {
        err << TerminalText(file) << ": ";
    }
    err << TerminalText(message) << '\n';
}

} // namespace cli
