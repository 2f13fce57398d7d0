#include "gac/record.h"

#include <algorithm>
#include <limits>
#include <span>

namespace gac {

std::uint16_t ScanLineNumber(RecordView record) noexcept
{
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(record[512]) << 8U |
                                      std::to_integer<unsigned>(record[513]));
}

RecordFile::RecordFile(const std::string& path) : m_file(OsFile::OpenForReading(path)) {}

std::int32_t RecordFile::RecordCount() const
{
    const std::int64_t records = m_file.Size() / kRecordSize;
    // Record numbers are 32-bit throughout; a file holding more could not be addressed anyway.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(records, std::numeric_limits<std::int32_t>::max()));
}

void RecordFile::Read(std::int32_t n, Record& into) const
{
    if (n < 0 || m_file.ReadAt(std::int64_t{n} * kRecordSize, into) < into.size()) {
        throw IoError(kReadBeyondEndOfFile);
    }
}

std::int32_t RecordFile::ReadRecords(std::int32_t first, std::span<std::byte> into) const
{
    if (first < 0) {
        return 0;
    }
    const std::size_t whole = into.size() / kRecordBytes * kRecordBytes;
    const std::size_t got = m_file.ReadAt(std::int64_t{first} * kRecordSize, into.first(whole));
    return static_cast<std::int32_t>(got / kRecordBytes);
}

std::int32_t RecordFile::AppendRecords(std::int32_t first, std::int32_t count,
                                       ReplacementFile& output, std::size_t shift) const
{
    if (first < 0 || count <= 0) {
        return 0;
    }
    const std::size_t appended = output.AppendFrom(
        m_file, std::int64_t{first} * kRecordSize + static_cast<std::int64_t>(shift),
        static_cast<std::size_t>(count) * kRecordBytes);
    return static_cast<std::int32_t>(appended / kRecordBytes);
}

std::size_t RecordFile::AppendBytes(std::int64_t offset, std::size_t size,
                                    ReplacementFile& output) const
{
    return output.AppendFrom(m_file, offset, size);
}

std::int32_t CountRecords(const std::string& path)
{
    return RecordFile(path).RecordCount();
}

} // namespace gac
