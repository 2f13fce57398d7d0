#pragma once

#include "gac/outputname.h"

#include <string>

namespace gac {

/// How outputs of `inputPath` are named: in `outputDir`, or beside the input when it is
/// empty, under the input's own file name as the window names them. Touches nothing.
OutputNaming NamingFor(const std::string& inputPath, const std::string& outputDir);

/// Makes `outputDir` and the folders above it where they are missing; nothing for an empty
/// one. Throws gac::OutputError naming `outputDir` when it cannot be made.
void MakeOutputFolder(const std::string& outputDir);

} // namespace gac
