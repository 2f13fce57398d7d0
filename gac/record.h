#pragma once

#include "gac/osfile.h"
#include "gac/replacementfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gac {

inline constexpr std::int64_t kRecordSize = 4608;
/// The same as a byte count, for buffers.
inline constexpr auto kRecordBytes = static_cast<std::size_t>(kRecordSize);

/// One fixed-size block of a GAC file. Record n starts at byte n * kRecordSize.
using Record = std::array<std::byte, kRecordSize>;

/// A record's bytes wherever they are held: a Record or one record of a RecordBatch.
using RecordView = std::span<const std::byte, kRecordBytes>;

/// The scan-line number of a record: bytes 512 and 513, most significant first.
std::uint16_t ScanLineNumber(RecordView record) noexcept;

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

    /// The file's size in bytes, a trailing piece of a record included.
    std::int64_t Size() const { return m_file.Size(); }

    /// Reads up to `into.size()` bytes from `offset` on, whatever records they belong to;
    /// fewer only at the end of the file. Throws IoError.
    std::size_t ReadAt(std::int64_t offset, std::span<std::byte> into) const
    {
        return m_file.ReadAt(offset, into);
    }

    /// Reads record n into `into`. Throws IoError "Read beyond end of file" when fewer than a
    /// whole record's bytes are there, so reading record RecordCount() or later always fails.
    void Read(std::int32_t n, Record& into) const;

    /// Reads records first, first + 1, ... into `into`, as many as it holds whole (its size
    /// should be a whole number of records), with one call where the system allows. Returns
    /// how many whole records were read: fewer than asked only at the end of the file, where
    /// a piece of a record is not counted, and 0 for a negative `first`. Throws IoError.
    std::int32_t ReadRecords(std::int32_t first, std::span<std::byte> into) const;

    /// Appends records first to first + count - 1 to `output`, letting the system copy them
    /// from file to file where it can. Each is taken `shift` bytes further on than the record
    /// of its number, so that a shift of 512 takes whole scan lines behind an archive header.
    /// Returns how many whole records were appended: fewer than count only at the end of the
    /// file, where the piece of a record that follows them may have been appended too (the
    /// output is then only fit to be abandoned), and 0 for a negative `first`. Throws IoError.
    std::int32_t AppendRecords(std::int32_t first, std::int32_t count, ReplacementFile& output,
                               std::size_t shift = 0) const;

    /// Appends up to `size` bytes from byte `offset` on to `output`; returns how many were
    /// there to append. Throws IoError.
    std::size_t AppendBytes(std::int64_t offset, std::size_t size, ReplacementFile& output) const;

private:
    OsFile m_file;
};

/// Counts the records of the file at `path`, opening and closing it. Throws IoError.
std::int32_t CountRecords(const std::string& path);

} // namespace gac
