#include "gac/utctime.h"

#include <chrono>
#include <cstdio>

namespace gac {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::sys_days;
using std::chrono::sys_time;

sys_time<milliseconds> TimePoint(const UtcTime& time) noexcept
{
    const sys_days newYear{std::chrono::year{time.year} / std::chrono::January / 1};
    return newYear + days{time.dayOfYear - 1} + milliseconds{time.msOfDay};
}

struct CivilTime
{
    int year;
    unsigned month;
    unsigned day;
    std::int64_t msOfDay;
};

CivilTime Civil(const UtcTime& time) noexcept
{
    const sys_time<milliseconds> point = TimePoint(time);
    const sys_days day = std::chrono::floor<days>(point);
    const std::chrono::year_month_day date{day};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), (point - day).count()};
}

} // namespace

bool IsValidTime(const UtcTime& time) noexcept
{
    const int daysInYear = std::chrono::year{time.year}.is_leap() ? 366 : 365;
    return time.dayOfYear >= 1 && time.dayOfYear <= daysInYear && time.msOfDay >= 0 &&
           time.msOfDay < kMsPerDay;
}

std::int64_t MillisecondsSinceEpoch(const UtcTime& time) noexcept
{
    return TimePoint(time).time_since_epoch().count();
}

UtcTime TimeFromMilliseconds(std::int64_t ms) noexcept
{
    const sys_time<milliseconds> point{milliseconds{ms}};
    const sys_days day = std::chrono::floor<days>(point);
    const std::chrono::year year = std::chrono::year_month_day{day}.year();
    const sys_days newYear{year / std::chrono::January / 1};
    return {static_cast<int>(year), static_cast<std::int32_t>((day - newYear).count() + 1),
            static_cast<std::int32_t>((point - day).count())};
}

std::string TimeText(const UtcTime& time)
{
    const CivilTime civil = Civil(time);
    const std::int64_t seconds = civil.msOfDay / 1000;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", civil.year, civil.month,
                  civil.day, static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string IsoTimeText(const UtcTime& time)
{
    const CivilTime civil = Civil(time);
    const std::int64_t seconds = civil.msOfDay / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", civil.year,
                  civil.month, civil.day, static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(civil.msOfDay % 1000));
    return text;
}

} // namespace gac
