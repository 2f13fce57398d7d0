#include "cli/timerange.h"

#include <cctype>
#include <cstdio>

namespace cli {
namespace {

constexpr std::int32_t kMsPerSecond = 1000;

/// Two digits at `at`, no more than `limit`.
std::optional<std::int32_t> TwoDigits(std::string_view text, std::size_t at, std::int32_t limit)
{
    if (at + 2 > text.size() || std::isdigit(static_cast<unsigned char>(text[at])) == 0 ||
        std::isdigit(static_cast<unsigned char>(text[at + 1])) == 0) {
        return std::nullopt;
    }
    const std::int32_t value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

/// "HH:MM" or "HH:MM:SS" as milliseconds of the day.
std::optional<std::int32_t> ParseTimeOfDay(std::string_view text)
{
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':' ||
        (text.size() == 8 && text[5] != ':')) {
        return std::nullopt;
    }
    const auto hours = TwoDigits(text, 0, 23);
    const auto minutes = TwoDigits(text, 3, 59);
    const auto seconds = text.size() == 8 ? TwoDigits(text, 6, 59) : std::optional<std::int32_t>(0);
    if (!hours || !minutes || !seconds) {
        return std::nullopt;
    }
    return ((*hours * 60 + *minutes) * 60 + *seconds) * kMsPerSecond;
}

} // namespace

bool TimeOfDayRange::Contains(std::int32_t msOfDay) const noexcept
{
    if (startMs <= endMs) {
        return startMs <= msOfDay && msOfDay <= endMs;
    }
    return msOfDay >= startMs || msOfDay <= endMs;
}

std::optional<TimeOfDayRange> ParseTimeRange(std::string_view text)
{
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = ParseTimeOfDay(text.substr(0, dash));
    const auto end = ParseTimeOfDay(text.substr(dash + 1));
    if (!start || !end) {
        return std::nullopt;
    }
    return TimeOfDayRange{*start, *end};
}

std::string TimeOfDayText(std::int32_t msOfDay)
{
    const std::int32_t seconds = msOfDay / kMsPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

} // namespace cli
