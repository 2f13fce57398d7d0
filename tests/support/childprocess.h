#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

/// Runs `work` in a child process and returns the text `work` returned, or a description of
/// how the child died ("child failed: ..."). `prepare` runs in the child first and returns
/// an empty text, or the reason it could not prepare, which is then returned instead.
std::string RunInChild(const std::function<std::string()>& prepare,
                       const std::function<std::string()>& work);

/// Runs `work` in a child process whose files may grow to `maxFileSize` bytes at most, so
/// that writes past it are really cut short, and returns what RunInChild returns. The
/// parent's own limits stay as they were.
std::string RunWithFileSizeLimit(std::uint64_t maxFileSize,
                                 const std::function<std::string()>& work);

/// Runs `work` in a child process as a user without privileges (user and group "nobody"
/// when the tests run as root), so that a file's mode bits really refuse what they forbid,
/// and returns what RunInChild returns. The files `work` uses must be open to that user.
std::string RunAsUnprivilegedUser(const std::function<std::string()>& work);

} // namespace testsupport
