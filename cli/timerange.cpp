#include "cli/timerange.h"

#include <chrono>
#include <cstdio>

namespace cli {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86'400'000;

/// Reads the digits of `text` as a number no greater than `limit`; all must be digits.
std::optional<int> Number(std::string_view text, int limit)
{
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value <= limit ? std::optional(value) : std::nullopt;
}

/// "H:MM", "HH:MM", "H:MM:SS" or "HH:MM:SS" as milliseconds of the day.
std::optional<std::int64_t> ParseTimeOfDay(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon != 1 && colon != 2) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(colon + 1);
    if (rest.size() != 2 && (rest.size() != 5 || rest[2] != ':')) {
        return std::nullopt;
    }
    const auto hours = Number(text.substr(0, colon), 23);
    const auto minutes = Number(rest.substr(0, 2), 59);
    const auto seconds = rest.size() == 5 ? Number(rest.substr(3), 59) : std::optional(0);
    if (!hours || !minutes || !seconds) {
        return std::nullopt;
    }
    return ((std::int64_t{*hours} * 60 + *minutes) * 60 + *seconds) * kMsPerSecond;
}

/// "YYYY-MM-DDTHH:MM[:SS]Z" as milliseconds since 1970.
std::optional<std::int64_t> ParseDateTime(std::string_view text)
{
    if (text.size() < 17 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text.back() != 'Z') {
        return std::nullopt;
    }
    const auto year = Number(text.substr(0, 4), 9999);
    const auto month = Number(text.substr(5, 2), 12);
    const auto day = Number(text.substr(8, 2), 31);
    const auto msOfDay = ParseTimeOfDay(text.substr(11, text.size() - 12));
    if (!year || !month || !day || !msOfDay) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    return days * kMsPerDay + *msOfDay;
}

/// Milliseconds into their day, also before 1970.
std::int64_t MsOfDay(std::int64_t msSinceEpoch)
{
    return (msSinceEpoch % kMsPerDay + kMsPerDay) % kMsPerDay;
}

std::string DateTimeText(std::int64_t msSinceEpoch)
{
    const std::int64_t msOfDay = MsOfDay(msSinceEpoch);
    const std::chrono::sys_days day{std::chrono::days((msSinceEpoch - msOfDay) / kMsPerDay)};
    const std::chrono::year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text + TimeOfDayText(msOfDay) + "Z";
}

} // namespace

bool TimeRange::Contains(std::int64_t msSinceEpoch) const noexcept
{
    if (!ofDay) {
        return start <= msSinceEpoch && msSinceEpoch <= end;
    }
    const std::int64_t msOfDay = MsOfDay(msSinceEpoch);
    if (start <= end) {
        return start <= msOfDay && msOfDay <= end;
    }
    return msOfDay >= start || msOfDay <= end;
}

std::string TimeRange::Text() const
{
    if (ofDay) {
        return TimeOfDayText(start) + " and " + TimeOfDayText(end) + " UTC";
    }
    return DateTimeText(start) + " and " + DateTimeText(end);
}

std::optional<TimeRange> ParseTimeRange(std::string_view text)
{
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        const auto start = ParseDateTime(text.substr(0, slash));
        const auto end = ParseDateTime(text.substr(slash + 1));
        if (!start || !end || *end < *start) {
            return std::nullopt;
        }
        return TimeRange{.ofDay = false, .start = *start, .end = *end};
    }
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = ParseTimeOfDay(text.substr(0, dash));
    const auto end = ParseTimeOfDay(text.substr(dash + 1));
    if (!start || !end) {
        return std::nullopt;
    }
    return TimeRange{.ofDay = true, .start = *start, .end = *end};
}

std::string TimeOfDayText(std::int64_t msOfDay)
{
    const std::int64_t seconds = msOfDay / kMsPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

} // namespace cli
