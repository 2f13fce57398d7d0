#include "gac/replacementfile.h"

#include "gac/ioerror.h"

#include <utility>

namespace gac {
namespace {

/// Runs `write`, its IoError turned into an OutputError naming `target`.
template <typename Write> auto AsOutput(const std::string& target, Write&& write)
{
    try {
        return write();
    } catch (const OutputError&) {
        throw;
    } catch (const IoError& error) {
        throw OutputError(error, target);
    }
}

} // namespace

ReplacementFile::ReplacementFile(std::string target)
    : m_target(std::move(target)),
      m_file(AsOutput(m_target, [this] { return OsFile::CreateReplacement(m_target); }))
{}

ReplacementFile::~ReplacementFile()
{
    if (!m_committed) {
        m_file.Discard();
    }
}

void ReplacementFile::Append(std::span<const std::byte> bytes)
{
    AsOutput(m_target, [&] { m_file.Append(bytes); });
}

std::size_t ReplacementFile::AppendFrom(const OsFile& source, std::int64_t offset, std::size_t size)
{
    return AsOutput(m_target, [&] { return m_file.AppendFrom(source, offset, size); });
}

void ReplacementFile::Commit(Durability durability)
{
    AsOutput(m_target, [&] { m_file.PutInPlace(m_target, durability); });
    m_committed = true;
}

} // namespace gac
