#pragma once

#include "gac/utctime.h"

#include <optional>
#include <string_view>

// How far the clocks of the older satellites had drifted, as the offset tables published with
// pygac (its clock_offsets_converter.py) give them: spans of time over which each satellite's
// clock error grew from one measured value to another. POD files' times were not corrected
// for it; a reader corrects the places it derives from them.

namespace gac {

/// The clock error of `satellite` ("NOAA-14", ...) at `time`, in seconds (with
/// pygac's sign), interpolated along the span of the tables that holds it; nothing where
/// no span of that satellite does, or for a satellite the tables do not cover.
std::optional<double> ClockOffset(std::string_view satellite, const UtcTime& time) noexcept;

} // namespace gac
