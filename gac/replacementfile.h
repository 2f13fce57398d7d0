#pragma once

#include "gac/osfile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gac {

/// A new file written beside its target and put in the target's place only when complete.
/// Until Commit(), an older file of the target's name stays untouched; a replacement that is
/// abandoned (an error, an early return, a killed process) leaves nothing behind, or where
/// the system cannot make files without a name, removes its temporary file when it can.
/// Every IoError it throws is an OutputError naming the target.
class ReplacementFile
{
public:
    /// Creates the new file in the target's directory (see OsFile::CreateReplacement).
    /// Throws IoError: "Invalid filename" when that directory is missing, "File access
    /// denied" when it may not be written or an existing target may not be written.
    explicit ReplacementFile(std::string target);

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    /// Appends bytes; a write that cannot put them all fails with "Disk full".
    void Append(std::span<const std::byte> bytes);

    /// Appends up to `size` bytes of `source` from its byte `offset` on, as
    /// OsFile::AppendFrom does; returns the bytes appended.
    std::size_t AppendFrom(const OsFile& source, std::int64_t offset, std::size_t size);

    /// Closes the file and puts it in the target's place, on the disk first when
    /// `durability` asks for it. Throws IoError; the new file is discarded on failure.
    void Commit(Durability durability = Durability::Cached);

private:
    std::string m_target;
    OsFile m_file;
    bool m_committed = false;
};

} // namespace gac
