#pragma once

#include <string>

// A shared library loaded when it is first needed rather than at the program's start. A
// library with a large tree of dependencies of its own would otherwise be loaded and linked
// by every start of the program, also by the starts that never use it: the command line is
// started once for every folder it scans.

namespace gac {

/// The address of the function `symbol` of the shared library `library` (a name the system's
/// loader finds, such as "libz.so.1"), which is loaded at the first call and stays loaded.
/// Throws std::runtime_error, naming the library, when it cannot be loaded or has no such
/// function.
void* LoadedFunction(const std::string& library, const char* symbol);

} // namespace gac
