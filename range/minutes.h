#pragma once

#include <cstdint>

namespace range {

inline constexpr std::int32_t kLinesPerMinute = 120;

/// The minute a line falls in: the line divided by 120 with the fraction dropped, so lines 0
/// to 119 are minute 0 and 120 to 239 minute 1.
constexpr std::int32_t MinuteOf(std::int32_t line) noexcept
{
    return line / kLinesPerMinute;
}

/// The line count in minutes rounded to the nearest whole minute, an exact half going to the
/// even neighbour: 540 lines give 4, 660 give 6, 2000 give 17. For counts of 0 and more.
std::int32_t RoundedMinuteOf(std::int32_t lines) noexcept;

} // namespace range
