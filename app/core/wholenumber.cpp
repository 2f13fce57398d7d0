#include "app/core/wholenumber.h"

#include "app/core/conversionerror.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace app {

std::int32_t ToWholeNumber(const std::string& text)
{
    std::string_view rest(text);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));

    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    int base = 10;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    }

    // from_chars takes no sign and no spaces of its own here, so what it accepts is exactly
    // the digits; a value is then checked against the range with its sign applied.
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    const bool allDigits =
        !rest.empty() && error == std::errc() && end == rest.data() + rest.size();
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31U
                                         : std::uint64_t{std::numeric_limits<std::int32_t>::max()};
    if (!allDigits || magnitude > limit) {
        throw ConversionError(text);
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace app
