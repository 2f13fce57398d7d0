#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

// Level 1b headers hold their names and codes as bytes of text among the binary fields.

namespace gac {

/// The bytes as the characters they hold.
inline std::string_view AsChars(std::span<const std::byte> bytes) noexcept
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The characters of the `length` bytes from `offset` on: fewer where `bytes` ends before
/// them, none from beyond its end.
inline std::string_view CharsAt(std::span<const std::byte> bytes, std::size_t offset,
                                std::size_t length) noexcept
{
    if (offset >= bytes.size()) {
        return {};
    }
    return AsChars(bytes.subspan(offset, std::min(length, bytes.size() - offset)));
}

} // namespace gac
