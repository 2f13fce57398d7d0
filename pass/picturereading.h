#pragma once

#include "gac/fileformat.h"
#include "pass/contrast.h"
#include "pass/linescan.h"
#include "pass/linetable.h"
#include "pass/recordfeed.h"

#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

// Reading a file's scan lines for its pass picture: each line's summary in its place, and the
// mean counts of the picture's rows, from the records another reader hands over where it
// does.

namespace pass {

/// The channel the picture shows: thermal infrared at about 10.8 µm, cold scenes white.
inline constexpr int kPictureChannel = 4;

/// The first line of picture row `row` (0 to rows) when `lineCount` lines are shown on `rows`
/// rows: the smallest n whose row, (n - 1) * rows / lineCount, is `row`; 1 without rows.
std::int32_t FirstLineOfRow(std::int32_t row, std::int32_t rows, std::int32_t lineCount);

/// The rounded mean of `counted` counts summing to `sum`, as the picture combines counts into
/// a pixel; 0, which every grey map shows black, when there are none.
std::uint16_t MeanCount(std::uint64_t sum, std::uint64_t counted);

/// Where the lines of a file go: line n's number, time, nadir and own verdict into `lines`, for
/// each of `rows` rows the 409 mean counts of its lines' non-missing counts (0 where there are
/// none), and every count into one histogram. `lines` grows as lines are read, never beyond
/// `lineCount`, so that a file that claims more lines than it holds costs only what it holds.
struct PictureLines
{
    std::int32_t lineCount = 0;
    std::int32_t rows = 0;
    LineTable& lines;
    std::span<std::uint16_t> means; ///< rows x 409, all 0 to begin with
    /// Every count read, for the stretch.
    CountHistogram& counts;
};

/// How a reading of the picture's lines ended.
enum class PictureReading
{
    Finished,
    Stopped,
    /// A line of nothing but zeros, as a sparse file's holes read: no scan line where the
    /// file's size claims one. Reading ends there.
    NoScanLines
};

/// Reads every line, with a few threads side by side: from the batches `feed`, if any, hands
/// over, in whatever order they come, and from the file for the rest, once the feed is
/// closed. Throws IoError, also when the file shrinks while read.
PictureReading ReadPictureLines(const std::string& path, const gac::FileFormat& format,
                                RecordFeed* feed, const std::stop_token& stop, PictureLines into);

} // namespace pass
