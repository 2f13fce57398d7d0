#include "range/minutes.h"

namespace range {

std::int32_t RoundedMinuteOf(std::int32_t lines) noexcept
{
    // Whole-number arithmetic: no floating-point rounding mode can change the label.
    const std::int32_t whole = lines / kLinesPerMinute;
    const std::int32_t twiceRest = 2 * (lines % kLinesPerMinute);
    if (twiceRest > kLinesPerMinute || (twiceRest == kLinesPerMinute && whole % 2 != 0)) {
        return whole + 1;
    }
    return whole;
}

} // namespace range
