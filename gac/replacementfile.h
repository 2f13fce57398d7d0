#pragma once

#include "gac/osfile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gac {

/// A new file written beside its target and put in the target's place only when complete.
/// Until Commit(), an older file of the target's name stays untouched; a replacement that is
/// abandoned (an error, an early return) removes its temporary file.
class ReplacementFile
{
public:
    /// Creates the temporary file in the target's directory. Throws IoError: "Invalid filename"
    /// when that directory is missing, "File access denied" when it may not be written.
    explicit ReplacementFile(std::string target);

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    /// Appends bytes; a write that cannot put them all fails with "Disk full".
    void Append(std::span<const std::byte> bytes);

    /// Appends up to `size` bytes of `source` from its byte `offset` on, as
    /// OsFile::AppendFrom does; returns the bytes appended.
    std::size_t AppendFrom(const OsFile& source, std::int64_t offset, std::size_t size);

    /// Closes the file and moves it onto the target. Throws IoError; the temporary is removed
    /// on failure.
    void Commit();

private:
    std::string m_target;
    std::string m_temporary;
    OsFile m_file;
    bool m_committed = false;
};

} // namespace gac
