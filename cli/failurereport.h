#pragma once

#include "cli/console.h"
#include "cli/exitcode.h"

#include <string>

namespace cli {

/// Reports the error being handled (call it inside a catch block) and tells what the run ends
/// with: an output that could not be made or written (gac::OutputError) against the output's
/// path, OutputFailed; any other IoError, and whole lines asked of a file that cannot have
/// them, against `input`, BadInput. Errors of other kinds are thrown on.
ExitCode ReportFailure(const std::string& input, const Console& console);

} // namespace cli
