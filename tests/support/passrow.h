#pragma once

#include "gac/utctime.h"
#include "pass/folderrow.h"

#include <cstdint>
#include <string>

namespace testsupport {

/// A folder's row for a file of one pass of `lines` lines half a second apart from `start`.
inline pass::FolderRow PassRow(const std::string& path, const std::string& satellite,
                               gac::UtcTime start, std::int32_t lines)
{
    pass::FolderRow row;
    row.path = path;
    row.satellite = satellite;
    row.scanLines = lines;
    const auto last = gac::TimeFromMilliseconds(gac::MillisecondsSinceEpoch(start) +
                                                std::int64_t{lines - 1} * 500);
    row.passes.push_back({1, lines, start, last});
    return row;
}

} // namespace testsupport
