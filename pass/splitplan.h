#pragma once

#include "pass/continuity.h"

#include <array>
#include <cstdint>
#include <string>

namespace pass {

/// One output of a split: records firstRecord up to, not including, endRecord, written under
/// the input's name with `suffix`.
struct SplitPart
{
    std::int32_t firstRecord = 0;
    std::int32_t endRecord = 0;
    const char* suffix = "";
};

/// The two files a split writes for a first pass of `firstPassLength` records in a file of
/// `recordCount`: records 1 to L as "-a.gac", then records L + 1 to recordCount - 1 as
/// "-b.gac".
std::array<SplitPart, 2> SplitParts(std::int32_t firstPassLength,
                                    std::int32_t recordCount) noexcept;

/// What a scan of a file's scan-line numbering offers: its first pass (length L, first
/// scan-line number F), whether a split is worth offering and, if so, the halves it writes.
/// Only facts: the window and the command line each word and carry it out themselves.
struct SplitPlan
{
    FirstPass firstPass;
    bool offered = false;
    /// Meaningful only when `offered`.
    std::array<SplitPart, 2> parts{};
};

/// Scans the file at `inputPath` of `recordCount` records for a break in its scan-line
/// numbering, handing the records read to `feed` as well if given. Reads only. Throws IoError.
SplitPlan PlanSplit(const std::string& inputPath, std::int32_t recordCount,
                    RecordFeed* feed = nullptr);

/// The same from a file already open.
SplitPlan PlanSplit(const gac::RecordFile& input, std::int32_t recordCount,
                    RecordFeed* feed = nullptr);

} // namespace pass
