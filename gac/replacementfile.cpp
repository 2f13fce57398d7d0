#include "gac/replacementfile.h"

#include <utility>

namespace gac {
namespace {

std::string DirectoryPart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ReplacementFile::ReplacementFile(std::string target)
    : m_target(std::move(target)),
      m_file(OsFile::CreateUnique(DirectoryPart(m_target), NamePart(m_target), m_temporary))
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
