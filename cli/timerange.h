#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

/// A stretch of the day, UTC, as `trim --time` takes it: from `startMs` to `endMs`
/// (milliseconds of the day), both included; an end before the start runs across midnight.
struct TimeOfDayRange
{
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;

    /// Whether a moment `msOfDay` milliseconds into its day falls in the stretch.
    bool Contains(std::int32_t msOfDay) const noexcept;
};

/// Reads "HH:MM[:SS]-HH:MM[:SS]": hours 00 to 23, minutes and seconds 00 to 59, two digits
/// each; nothing for any other text.
std::optional<TimeOfDayRange> ParseTimeRange(std::string_view text);

/// "HH:MM:SS" for a time of the day.
std::string TimeOfDayText(std::int32_t msOfDay);

} // namespace cli
