#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cli {

/// A range of lines as written on the command line: "START:END".
struct LineRange
{
    std::int32_t start = 0;
    std::int32_t end = 0;
};

/// Reads "START:END", two decimal numbers without sign; nothing for any other text.
std::optional<LineRange> ParseLineRange(std::string_view text);

} // namespace cli
