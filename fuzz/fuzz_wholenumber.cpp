// The whole-number conversion of the settings file on any text.

#include "app/core/conversionerror.h"
#include "app/core/wholenumber.h"
#include "fuzz/fuzzcheck.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// `value` written in hexadecimal after `prefix`, its sign before the prefix.
std::string Hexadecimal(std::int32_t value, const std::string& prefix)
{
    const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
    std::string digits(16, '\0');
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, 16);
    digits.resize(static_cast<std::size_t>(end.ptr - digits.data()));
    return (value < 0 ? "-" : "") + prefix + digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::AsText(data, size));
    std::int32_t value = 0;
    try {
        value = app::ToWholeNumber(text);
    } catch (const app::ConversionError& error) {
        // The message is a C string: a text with a NUL in it is shown up to the NUL.
        const std::string message = "'" + text + "' is not a valid integer value";
        fuzz::Check(error.what() == message.substr(0, message.find('\0')),
                    "conversion error names the text");
        return 0;
    }
    // A number taken is one the conversion writes back and reads the same, in both bases.
    fuzz::Check(text.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string::npos,
                "only number characters taken");
    fuzz::Check(app::ToWholeNumber(std::to_string(value)) == value, "decimal round trip");
    fuzz::Check(app::ToWholeNumber("  " + std::to_string(value)) == value, "leading spaces");
    for (const char* prefix : {"$", "x", "0X"}) {
        fuzz::Check(app::ToWholeNumber(Hexadecimal(value, prefix)) == value,
                    "hexadecimal round trip");
    }
    return 0;
}
