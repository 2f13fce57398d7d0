#pragma once

#include <string>

namespace testsupport {

/// A directory of a test's own, removed with everything in it when the test ends.
class TempDir
{
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    /// The directory, ending in "/".
    const std::string& Path() const { return m_path; }

    /// The path of `name` inside the directory.
    std::string File(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

/// The whole content of a file, or an empty string where there is none.
std::string ReadWholeFile(const std::string& path);

/// Writes `bytes` as the whole content of a file.
void WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace testsupport
