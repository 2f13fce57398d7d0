#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

/// Runs `work` in a child process whose files may grow to `maxFileSize` bytes at most, so
/// that writes past it are really cut short, and returns the text `work` returned (or a
/// description of how the child died). The parent's own limits stay as they were.
std::string RunWithFileSizeLimit(std::uint64_t maxFileSize,
                                 const std::function<std::string()>& work);

} // namespace testsupport
