#pragma once

#include "tests/support/tempdir.h"

#include <filesystem>

namespace testsupport {

/// Runs a test inside its directory, as the file browser keeps the selected file's directory
/// current; the previous directory comes back when it ends.
class InDirectory
{
public:
    explicit InDirectory(const TempDir& dir) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir.Path());
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    ~InDirectory() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

} // namespace testsupport
