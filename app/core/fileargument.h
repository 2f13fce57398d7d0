#pragma once

#include <string>
#include <vector>

namespace app {

/// The file named on the command line, as the bytes given, made absolute against
/// `currentDir`: `arguments` are the program's arguments after its name, with the options the
/// window toolkit takes already removed. Arguments starting with "-" are options, except after
/// "--". Empty when no file is named; the first one when several are (the caller refuses
/// those). Names are bytes: one that is not UTF-8 is kept as it is.
std::string FileArgument(const std::vector<std::string>& arguments, const std::string& currentDir);

} // namespace app
