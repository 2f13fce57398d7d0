#pragma once

#include "gac/scanline.h"
#include "gac/utctime.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pass::testlines {

/// Rows of (scan-line number, seconds after 10:00:00 on 2004 day 75), as lines 1, 2, ...
inline std::vector<gac::LineSummary> Lines(std::initializer_list<std::pair<int, double>> rows)
{
    std::vector<gac::LineSummary> lines;
    std::int32_t line = 0;
    for (const auto& [number, seconds] : rows) {
        gac::LineSummary summary;
        summary.line = ++line;
        summary.scanLineNumber = static_cast<std::uint16_t>(number);
        summary.time =
            gac::TimeFromMilliseconds(gac::MillisecondsSinceEpoch({2004, 75, 36'000'000}) +
                                      static_cast<std::int64_t>(seconds * 1000));
        lines.push_back(summary);
    }
    return lines;
}

} // namespace pass::testlines
