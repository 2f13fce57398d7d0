#include "gac/replacementfile.h"

#include <utility>

namespace gac {

ReplacementFile::ReplacementFile(std::string target)
    : m_target(std::move(target)), m_file(OsFile::CreateReplacement(m_target))
{}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed) {
        m_file.Discard();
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

void ReplacementFile::Commit(Durability durability)
{
    m_file.PutInPlace(m_target, durability);
    m_committed = true;
}

} // namespace gac
