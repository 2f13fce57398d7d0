#pragma once

#include "range/controls.h"

#include <cstdint>
#include <string>
#include <variant>

namespace range {

/// A bar's position changed; reported before the bar's change handler runs.
struct PositionChanged
{
    BarId bar;
    std::int32_t position;
    bool operator==(const PositionChanged&) const = default;
};

/// A bar's minimum or maximum changed; reported before any position change this causes.
struct RangeChanged
{
    BarId bar;
    std::int32_t minimum;
    std::int32_t maximum;
    bool operator==(const RangeChanged&) const = default;
};

/// A value label was given a text; reported on every write, also of the text it already had.
struct LabelSet
{
    LabelId label;
    std::string text;
    bool operator==(const LabelSet&) const = default;
};

/// What a trim range reports to its observer, in the order it happens, nested runs included.
using TrimRangeEvent = std::variant<PositionChanged, RangeChanged, LabelSet>;

} // namespace range
