#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Level 1b files hold their integers most significant byte first.

namespace gac {

/// The unsigned 16-bit number at `offset` of `bytes`; the caller makes sure it is there.
inline std::uint16_t ReadU16(std::span<const std::byte> bytes, std::size_t offset) noexcept
{
    const std::byte* at = bytes.data() + offset;
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(at[0]) << 8U |
                                      std::to_integer<unsigned>(at[1]));
}

/// The unsigned 32-bit number at `offset` of `bytes`; the caller makes sure it is there.
inline std::uint32_t ReadU32(std::span<const std::byte> bytes, std::size_t offset) noexcept
{
    // Whole bytes shifted into place through one pointer, which compilers turn into a single
    // load and a byte swap.
    const std::byte* at = bytes.data() + offset;
    return std::to_integer<std::uint32_t>(at[0]) << 24U |
           std::to_integer<std::uint32_t>(at[1]) << 16U |
           std::to_integer<std::uint32_t>(at[2]) << 8U | std::to_integer<std::uint32_t>(at[3]);
}

/// The signed (two's complement) 32-bit number at `offset` of `bytes`.
inline std::int32_t ReadI32(std::span<const std::byte> bytes, std::size_t offset) noexcept
{
    return static_cast<std::int32_t>(ReadU32(bytes, offset));
}

/// Writes `value` at `offset` of `bytes`, most significant byte first.
inline void PutU16(std::span<std::byte> bytes, std::size_t offset, std::uint16_t value) noexcept
{
    bytes[offset] = static_cast<std::byte>(value >> 8U);
    bytes[offset + 1] = static_cast<std::byte>(value & 0xFFU);
}

/// Writes `value` at `offset` of `bytes`, most significant byte first.
inline void PutU32(std::span<std::byte> bytes, std::size_t offset, std::uint32_t value) noexcept
{
    PutU16(bytes, offset, static_cast<std::uint16_t>(value >> 16U));
    PutU16(bytes, offset + 2, static_cast<std::uint16_t>(value & 0xFFFFU));
}

/// Writes `value` at `offset` of `bytes` as a two's complement 32-bit number.
inline void PutI32(std::span<std::byte> bytes, std::size_t offset, std::int32_t value) noexcept
{
    PutU32(bytes, offset, static_cast<std::uint32_t>(value));
}

} // namespace gac
