#pragma once

#include "cli/linerange.h"
#include "cli/timerange.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/utctime.h"

#include <optional>
#include <string>

namespace cli {

/// The lines of the file whose time lies in `range`: START the first of them and END
/// one past the last, in line order; nothing when no line's time does. Lines whose time is
/// not a real one are passed over. Reads every scan line once. Throws IoError.
std::optional<LineRange> LinesWithin(const gac::RecordFile& input, const gac::FileFormat& format,
                                     const TimeRange& range);

} // namespace cli
