#pragma once

#include <cstdint>
#include <string>

namespace app {

/// Reads a whole number: leading spaces, an optional "+" or "-", then decimal digits, or
/// hexadecimal digits after "$", "x" or "0x" (either case), and nothing after them. The value
/// must fit a signed 32-bit integer. Throws ConversionError naming the text, also when empty.
std::int32_t ToWholeNumber(const std::string& text);

} // namespace app
