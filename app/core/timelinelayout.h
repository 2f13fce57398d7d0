#pragma once

#include "pass/folderrow.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace app {

/// A file's bar on the folder timeline.
struct TimelineBar
{
    std::size_t row = 0;       ///< index into the rows laid out
    std::size_t satellite = 0; ///< index into TimelineLayout::satellites
    int lane = 0;              ///< within its satellite's band, from 0 at the top
    std::int64_t first = 0;    ///< milliseconds since 1970
    std::int64_t last = 0;
};

struct TimelineLayout
{
    std::vector<std::string> satellites; ///< the bands, top to bottom, by name
    std::vector<int> lanes;              ///< each band's lanes
    /// By band, then by first time (then path): the order the keys step through.
    std::vector<TimelineBar> bars;
    std::int64_t first = 0; ///< the earliest first time of any bar
    std::int64_t last = 0;  ///< the latest last time
};

/// A tick of the timeline's time axis.
struct AxisTick
{
    std::int64_t ms = 0; ///< milliseconds since 1970
    /// "HH:MM" within a day, "YYYY-MM-DD" where a day begins or steps are days, "YYYY-MM"
    /// for steps of months, "YYYY" for steps of years.
    std::string label;
    bool operator==(const AxisTick&) const = default;
};

/// The ticks from `first` to `last` (both included, times after 1970) drawn at `pixelsPerMs`:
/// the shortest step of 1, 2, 5, 10, 15 or 30 minutes, 1, 2, 3, 6 or 12 hours, 1, 2 or 7 days,
/// 1, 2, 3 or 6 months, 1, 2, 5, 10, 20, 50 or 100 years whose shortest length spans at least
/// `spacing` pixels, so that labels as wide as `spacing` never overlap whether the folder
/// spans hours or years. Ticks stand on whole steps: midnight, Mondays, the first of a month,
/// the first of a year.
std::vector<AxisTick> AxisTicks(std::int64_t first, std::int64_t last, double pixelsPerMs,
                                int spacing);

/// Lays the rows that have times out on the timeline: one band per satellite, each file in
/// the first lane of its band where it overlaps no file already placed, so that files which
/// share time (another station's copy, the next file's overlap) stand one above the other
/// and every bar shows whole. Rows without times get no bar.
TimelineLayout LayOutTimeline(std::span<const pass::FolderRow> rows);

} // namespace app
