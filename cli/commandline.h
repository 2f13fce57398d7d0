#pragma once

#include "cli/console.h"

namespace cli {

/// Parses the command line and runs the command it names; returns the exit code. Help goes
/// to `console.out` (exit 0), wrong usage is reported on `console.err` (exit 1).
int RunCommandLine(int argc, const char* const* argv, const Console& console);

} // namespace cli
