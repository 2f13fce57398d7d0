#include "gac/textheader.h"

#include "gac/osfile.h"

#include <array>
#include <span>

namespace gac {

std::string ReadTextHeader(const std::string& path)
{
    std::array<char, kMaxHeaderLength> buffer{};
    const std::size_t got =
        OsFile::OpenForReading(path).ReadAt(0, std::as_writable_bytes(std::span(buffer)));
    const std::string_view text(buffer.data(), got);
    const auto end = text.find_first_of("\r\x1a");
    return std::string(text.substr(0, end));
}

std::string_view HeaderField(std::string_view header, std::size_t position, std::size_t length)
{
    if (position == 0 || position > header.size()) {
        return {};
    }
    return header.substr(position - 1, length);
}

} // namespace gac
