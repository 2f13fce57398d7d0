#pragma once

#include "gac/osfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gac {

inline constexpr std::int64_t kRecordSize = 4608;

/// One fixed-size block of a GAC file. Record n starts at byte n * kRecordSize.
using Record = std::array<std::byte, kRecordSize>;

/// The scan-line number of a record: bytes 512 and 513, most significant first.
std::uint16_t ScanLineNumber(const Record& record) noexcept;

/// A GAC file opened for reading records. It asks for read access only, so a file that may
/// only be read can still be counted, scanned and copied.
class RecordFile
{
public:
    /// Opens the file. Throws IoError ("File not found", "File access denied", ...).
    explicit RecordFile(const std::string& path);

    /// The number of whole records: the file size divided by the record size, rounded down.
    /// A trailing piece shorter than a record is not counted.
    std::int32_t RecordCount() const;

    /// Reads record n into `into`. Throws IoError "Read beyond end of file" when fewer than a
    /// whole record's bytes are there, so reading record RecordCount() or later always fails.
    void Read(std::int32_t n, Record& into) const;

private:
    OsFile m_file;
};

/// Counts the records of the file at `path`, opening and closing it. Throws IoError.
std::int32_t CountRecords(const std::string& path);

} // namespace gac
