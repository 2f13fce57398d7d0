#include "gac/textheader.h"

#include "gac/record.h"

#include <array>
#include <span>

namespace gac {

std::string ReadTextHeader(const std::string& path)
{
    return ReadTextHeader(RecordFile(path));
}

std::string ReadTextHeader(const RecordFile& file)
{
    std::array<char, kMaxHeaderLength> buffer{};
    const std::size_t got = file.ReadAt(0, std::as_writable_bytes(std::span(buffer)));
    const std::string_view text(buffer.data(), got);
    const auto end = text.find_first_of("\r\x1a");
    return std::string(text.substr(0, end));
}

std::string_view HeaderField(std::string_view header, TextField field)
{
    if (field.offset >= header.size()) {
        return {};
    }
    return header.substr(field.offset, field.length);
}

} // namespace gac
