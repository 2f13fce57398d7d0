#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

/// What `trim --time` selects, UTC, both ends included: a stretch of every day, or the
/// moments between two date-times.
struct TimeRange
{
    /// Times of day: `start` and `end` are milliseconds of the day, and an end before the
    /// start runs across midnight. Otherwise both are milliseconds since 1970-01-01 00:00.
    bool ofDay = true;
    std::int64_t start = 0;
    std::int64_t end = 0;

    /// Whether the moment `msSinceEpoch` milliseconds after 1970 falls in the range.
    bool Contains(std::int64_t msSinceEpoch) const noexcept;

    /// "10:30:00 and 10:45:00 UTC", or "2004-03-15T10:22:00Z and 2004-03-15T10:24:00Z".
    std::string Text() const;
};

/// Reads either form `--time` takes; nothing for any other text:
/// - "H:MM[:SS]-H:MM[:SS]", times of day: hours 0 to 23 in one or two digits, minutes and
///   seconds 00 to 59 in two;
/// - "YYYY-MM-DDTHH:MM[:SS]Z/YYYY-MM-DDTHH:MM[:SS]Z", an ISO 8601 interval of two UTC
///   date-times, the second not before the first.
std::optional<TimeRange> ParseTimeRange(std::string_view text);

/// "HH:MM:SS" for a time of the day.
std::string TimeOfDayText(std::int64_t msOfDay);

} // namespace cli
