#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace gac {

/// A moment as scan lines and the Level 1b header record give it: year, day of the year
/// (1 = 1 January) and milliseconds of the day, all UTC. Ordered by year, then day, then
/// milliseconds, so a later day or year always comes after, across midnight and the new year.
struct UtcTime
{
    std::int32_t year = 0;
    std::int32_t dayOfYear = 0;
    std::int32_t msOfDay = 0;

    auto operator<=>(const UtcTime&) const = default;
};

inline constexpr std::int32_t kMsPerDay = 86'400'000;

/// Whether the day exists in its year (366 only in a leap year) and the milliseconds lie
/// within one day.
bool IsValidTime(const UtcTime& time) noexcept;

/// Milliseconds since 1970-01-01 00:00 UTC. Out-of-range days and milliseconds carry over
/// into the following days, so the result is defined for whatever a file holds.
std::int64_t MillisecondsSinceEpoch(const UtcTime& time) noexcept;

/// The moment `ms` milliseconds after 1970-01-01 00:00 UTC.
UtcTime TimeFromMilliseconds(std::int64_t ms) noexcept;

/// "YYYY-MM-DD HH:MM:SS": cut to the whole second, never rounded, so 10:29:59.5 shows as
/// 10:29:59.
std::string TimeText(const UtcTime& time);

/// "YYYY-MM-DDTHH:MM:SS.sssZ".
std::string IsoTimeText(const UtcTime& time);

} // namespace gac
