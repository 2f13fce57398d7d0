#pragma once

#include "gac/outputname.h"

#include <cstdint>
#include <string>

namespace cli {

/// How outputs of `inputPath` are named: in `outputDir` (created when missing), or beside
/// the input when it is empty, under the input's own file name as the window names them.
/// Throws IoError when the directory cannot be made.
gac::OutputNaming NamingFor(const std::string& inputPath, const std::string& outputDir);

} // namespace cli
