#pragma once

#include "cli/console.h"
#include "cli/exitcode.h"
#include "gac/fileformat.h"
#include "gac/record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

/// A command's input, opened once: the file, its format and its records counted as that
/// format lays them out.
struct OpenedInput
{
    gac::RecordFile file;
    gac::FileFormat format;
    std::int32_t recordCount = 0;
};

/// Opens `path`, counts its records and detects its format. Where any of that fails, reports
/// the failure as ReportFailure does and returns nothing, with `failure` set to the exit code
/// the command ends with.
std::optional<OpenedInput> OpenInput(const std::string& path, const Console& console,
                                     ExitCode& failure);

/// OpenInput for a command that reads the scan lines: a file whose lines are not decoded is
/// refused too, "scan lines not decoded: " and why, with BadInput.
std::optional<OpenedInput> OpenDecodedInput(const std::string& path, const Console& console,
                                            ExitCode& failure);

} // namespace cli
