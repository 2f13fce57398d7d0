#include "app/core/timelinelayout.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <tuple>

namespace app {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

enum class Unit : std::uint8_t
{
    Milliseconds,
    Months,
    Years
};

struct Step
{
    Unit unit;
    std::int64_t count;
    /// Where whole steps begin, after 1970-01-01: weeks on Mondays.
    std::int64_t offset = 0;
    /// The shortest a step can be, in milliseconds: months of 28 days, years of 365.
    std::int64_t Shortest() const
    {
        switch (unit) {
        case Unit::Months:
            return count * 28 * kDay;
        case Unit::Years:
            return count * 365 * kDay;
        case Unit::Milliseconds:
            break;
        }
        return count;
    }
};

constexpr std::array kSteps{
    Step{Unit::Milliseconds, kMinute},
    Step{Unit::Milliseconds, 2 * kMinute},
    Step{Unit::Milliseconds, 5 * kMinute},
    Step{Unit::Milliseconds, 10 * kMinute},
    Step{Unit::Milliseconds, 15 * kMinute},
    Step{Unit::Milliseconds, 30 * kMinute},
    Step{Unit::Milliseconds, kHour},
    Step{Unit::Milliseconds, 2 * kHour},
    Step{Unit::Milliseconds, 3 * kHour},
    Step{Unit::Milliseconds, 6 * kHour},
    Step{Unit::Milliseconds, 12 * kHour},
    Step{Unit::Milliseconds, kDay},
    Step{Unit::Milliseconds, 2 * kDay},
    Step{Unit::Milliseconds, 7 * kDay, 4 * kDay},
    Step{Unit::Months, 1},
    Step{Unit::Months, 2},
    Step{Unit::Months, 3},
    Step{Unit::Months, 6},
    Step{Unit::Years, 1},
    Step{Unit::Years, 2},
    Step{Unit::Years, 5},
    Step{Unit::Years, 10},
    Step{Unit::Years, 20},
    Step{Unit::Years, 50},
    Step{Unit::Years, 100},
};

chrono::year_month_day DateOf(std::int64_t ms)
{
    return chrono::year_month_day(chrono::floor<chrono::days>(
        chrono::sys_time<chrono::milliseconds>(chrono::milliseconds(ms))));
}

std::int64_t MsOf(chrono::year_month_day date)
{
    return chrono::duration_cast<chrono::milliseconds>(chrono::sys_days(date).time_since_epoch())
        .count();
}

std::string Label(std::int64_t ms, const Step& step)
{
    const chrono::year_month_day date = DateOf(ms);
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    std::array<char, 16> text{};
    if (step.unit == Unit::Years) {
        std::snprintf(text.data(), text.size(), "%04d", year);
    } else if (step.unit == Unit::Months) {
        std::snprintf(text.data(), text.size(), "%04d-%02u", year, month);
    } else if (ms % kDay == 0) {
        std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", year, month, day);
    } else {
        const std::int64_t minutes = ms % kDay / kMinute;
        std::snprintf(text.data(), text.size(), "%02d:%02d", static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60));
    }
    return text.data();
}

/// The first of the month (Months) or of January (Years) at or after `ms`, on a whole step
/// counted from year 0.
std::int64_t FirstCalendarTick(std::int64_t ms, const Step& step)
{
    const chrono::year_month_day date = DateOf(ms);
    std::int64_t months = static_cast<std::int64_t>(static_cast<int>(date.year())) * 12 +
                          static_cast<unsigned>(date.month()) - 1;
    const chrono::year_month_day start = date.year() / date.month() / 1;
    if (MsOf(start) < ms) {
        ++months;
    }
    const std::int64_t stepMonths = step.unit == Unit::Years ? 12 * step.count : step.count;
    return (months + stepMonths - 1) / stepMonths * stepMonths;
}

std::int64_t MsOfMonth(std::int64_t months)
{
    const chrono::year_month_day date = chrono::year(static_cast<int>(months / 12)) /
                                        chrono::month(static_cast<unsigned>(months % 12 + 1)) / 1;
    return MsOf(date);
}

} // namespace

std::vector<AxisTick> AxisTicks(std::int64_t first, std::int64_t last, double pixelsPerMs,
                                int spacing)
{
    const auto found = std::ranges::find_if(kSteps, [&](const Step& step) {
        return static_cast<double>(step.Shortest()) * pixelsPerMs >= spacing;
    });
    const Step step = found == kSteps.end() ? kSteps.back() : *found;
    std::vector<AxisTick> ticks;
    if (step.unit == Unit::Milliseconds) {
        const std::int64_t from = first - step.offset;
        for (std::int64_t t = (from + step.count - 1) / step.count * step.count + step.offset;
             t <= last; t += step.count) {
            ticks.push_back({t, Label(t, step)});
        }
        return ticks;
    }
    const std::int64_t stepMonths = step.unit == Unit::Years ? 12 * step.count : step.count;
    for (std::int64_t months = FirstCalendarTick(first, step);; months += stepMonths) {
        const std::int64_t t = MsOfMonth(months);
        if (t > last) {
            break;
        }
        ticks.push_back({t, Label(t, step)});
    }
    return ticks;
}

TimelineLayout LayOutTimeline(std::span<const pass::FolderRow> rows)
{
    TimelineLayout layout;
    std::vector<std::size_t> timed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].FirstTime() && !rows[i].error) {
            timed.push_back(i);
            layout.satellites.push_back(rows[i].satellite);
        }
    }
    std::ranges::sort(layout.satellites);
    // std::unique rather than the ranges form, whose subrange clang cannot build with GCC 12's
    // library, and the fuzz targets are built with clang.
    layout.satellites.erase(std::unique(layout.satellites.begin(), layout.satellites.end()),
                            layout.satellites.end());
    layout.lanes.assign(layout.satellites.size(), 0);
    if (timed.empty()) {
        return layout;
    }

    for (const std::size_t i : timed) {
        const auto band = std::ranges::lower_bound(layout.satellites, rows[i].satellite);
        TimelineBar bar;
        bar.row = i;
        bar.satellite = static_cast<std::size_t>(band - layout.satellites.begin());
        bar.first = gac::MillisecondsSinceEpoch(*rows[i].FirstTime());
        bar.last = std::max(bar.first, gac::MillisecondsSinceEpoch(*rows[i].LastTime()));
        layout.bars.push_back(bar);
    }
    std::ranges::sort(layout.bars, [&rows](const TimelineBar& a, const TimelineBar& b) {
        return std::tie(a.satellite, a.first, rows[a.row].path) <
               std::tie(b.satellite, b.first, rows[b.row].path);
    });

    // Each lane's end so far, per band: a bar goes to the first lane it fits after.
    std::vector<std::vector<std::int64_t>> laneEnds(layout.satellites.size());
    for (TimelineBar& bar : layout.bars) {
        std::vector<std::int64_t>& ends = laneEnds[bar.satellite];
        const auto free =
            std::ranges::find_if(ends, [&bar](std::int64_t e) { return e < bar.first; });
        bar.lane = static_cast<int>(free - ends.begin());
        if (free == ends.end()) {
            ends.push_back(bar.last);
        } else {
            *free = bar.last;
        }
        layout.lanes[bar.satellite] = std::max(layout.lanes[bar.satellite], bar.lane + 1);
    }
    layout.first = std::ranges::min(layout.bars, {}, &TimelineBar::first).first;
    layout.last = std::ranges::max(layout.bars, {}, &TimelineBar::last).last;
    return layout;
}

} // namespace app
