#pragma once

#include "tests/support/runprogram.h"

#include <sstream>
#include <string>
#include <vector>

namespace clitest {

/// Runs the tolvane-cli that this build made.
inline testsupport::ProgramRun RunCli(const std::vector<std::string>& arguments)
{
    return testsupport::RunProgram(TOLVANE_CLI, arguments);
}

/// The lines of a program's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace clitest
