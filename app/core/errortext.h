#pragma once

#include <cstddef>
#include <string>

namespace app {

/// The longest text the error box shows, in bytes.
inline constexpr std::size_t kLongestShownMessage = 1000;

/// The text of the error box: the message, with "." appended when its last character's code
/// is above that of "." (a letter or a digit, say), so ")" or "." endings stay as they are.
/// A message longer than kLongestShownMessage is cut to that length, ending in "...".
std::string ErrorBoxText(const std::string& message);

/// The application title that captions the error box: the program file's name without its
/// directory, cut before its first ".", every character after the first in lower case.
std::string ApplicationTitle(const std::string& programPath);

} // namespace app
