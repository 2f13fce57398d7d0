#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

/// Why `lines` selects no records of a file of `recordCount`, where it does not satisfy
/// 1 <= START < END <= recordCount; empty where it does.
std::string WhyOutsideRecords(const LineRange& lines, std::int32_t recordCount);

} // namespace cli
