#pragma once

#include "range/trimrange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rangetest {

/// One event in a short, readable form: "ScrollBar4 -> 1260", "ScrollBar2 [240, 2000]",
/// "end001 = 1260".
std::string Describe(const range::TrimRangeEvent& event);

/// Records what a trim range reports, in order, as Describe gives it.
class EventLog
{
public:
    /// Becomes the observer of `range` for as long as both live.
    explicit EventLog(range::TrimRange& range);

    /// The events recorded since the last call, which are then forgotten.
    std::vector<std::string> Take();

private:
    std::vector<std::string> m_events;
};

/// Bounds and position of the four bars in order: "1..1760@1 240..2000@2000 1..1760@1 ...".
std::string BarsOf(const range::TrimRange& range);

/// The four label texts in the order start001, end001, start002, end002: "1|2000|0|17".
std::string LabelsOf(const range::TrimRange& range);

/// StartLine, EndLine, StartMinute and EndMinute: "1-2000 0-16".
std::string ValuesOf(const range::TrimRange& range);

/// Selects a file of `recordCount` records as the window does: count, then reset.
void Select(range::TrimRange& range, std::int32_t recordCount);

} // namespace rangetest
