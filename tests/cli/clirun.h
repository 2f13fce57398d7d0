#pragma once

#include "tests/support/runprogram.h"

#include <string>
#include <vector>

namespace clitest {

/// Runs the tolvane-cli that this build made.
inline testsupport::ProgramRun RunCli(const std::vector<std::string>& arguments)
{
    return testsupport::RunProgram(TOLVANE_CLI, arguments);
}

} // namespace clitest
