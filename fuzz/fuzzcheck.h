#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

/// Reports `what` on standard error and aborts when `ok` is false, so that the fuzzer keeps the
/// input as a crash.
void Check(bool ok, std::string_view what);

/// The fuzzer's input as text (any bytes, NULs included).
std::string_view AsText(const std::uint8_t* data, std::size_t size) noexcept;

} // namespace fuzz
