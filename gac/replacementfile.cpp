#include "gac/replacementfile.h"

#include <utility>

namespace gac {

ReplacementFile::ReplacementFile(std::string target)
    : m_target(std::move(target)), m_file(OsFile::CreateBeside(m_target, m_temporary))
{}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed) {
        try {
            m_file.Close();
        } catch (...) {
            // The file is abandoned: a failure to close it changes nothing.
        }
        RemoveFileQuietly(m_temporary);
    }
}

void ReplacementFile::Append(std::span<const std::byte> bytes)
{
    m_file.Append(bytes);
}

std::size_t ReplacementFile::AppendFrom(const OsFile& source, std::int64_t offset, std::size_t size)
{
    return m_file.AppendFrom(source, offset, size);
}

void ReplacementFile::Commit()
{
    m_file.Close();
    ReplaceFile(m_temporary, m_target);
    m_committed = true;
}

} // namespace gac
