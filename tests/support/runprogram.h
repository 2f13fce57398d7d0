#pragma once

#include <string>
#include <vector>

namespace testsupport {

/// How a program run ended and what it printed.
struct ProgramRun
{
    int exitCode = -1; ///< the exit status, or -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

/// Runs `program` with `arguments` in `directory` (the current one when empty), with no
/// standard input, and waits for it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory = {});

} // namespace testsupport
