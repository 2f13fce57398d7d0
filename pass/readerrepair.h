#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What Level 1b readers do to a GAC file's scan-line numbers and times before they use them:
// they drop lines numbered 15000 or above and lines whose number is far off the run of the
// others, then repair times from the numbering, anchored on the header record's start. Told
// here so that a check can say beforehand which lines a reader will drop or re-time.

namespace pass {

/// A scan line as the readers' repair sees it.
struct NumberedLine
{
    std::int32_t line = 0;    ///< the program's record number
    std::uint16_t number = 0; ///< the line's own scan-line number
    std::int64_t ms = 0;      ///< its time, milliseconds since 1970-01-01 UTC
};

/// Readers drop lines numbered this or above: no GAC pass holds that many lines.
inline constexpr std::uint16_t kReadersNumberLimit = 15000;
/// A number further than this from the run of the others is dropped where fewer than 50 lines
/// stray at all; with more, the limit comes from how far they stray.
inline constexpr double kReadersStrayLimit = 500;
/// The repair of times trusts the header record's start only when at least this share of the
/// lines, placed back to number 1 by their numbers, start within kHeaderStartReachMs of it.
inline constexpr double kHeaderStartShare = 0.01;
inline constexpr std::int64_t kHeaderStartReachMs = 6 * 60'000;
/// A line whose time lies further than this from where its number places it gets that time.
inline constexpr std::int64_t kRetimeReachMs = 10'000;

/// How many lines one outcome of the repair takes, and the first of them.
struct RepairedLines
{
    std::int32_t count = 0;
    NumberedLine first;

    void Add(const NumberedLine& line);
};

/// What the readers' repair does to a file's lines.
struct ReadersRepair
{
    RepairedLines tooHigh; ///< numbered kReadersNumberLimit or above: dropped
    RepairedLines astray;  ///< numbered far off the run of the others: dropped
    /// Where the numbering of the lines kept first runs backwards: the line before and the line.
    std::optional<std::pair<NumberedLine, NumberedLine>> backwards;
    std::int32_t kept = 0;
    /// Whether the header record's start anchors the repair of times (see kHeaderStartShare).
    bool anchored = false;
    /// Kept lines whose times the repair replaces by the ones their numbers give; only when
    /// anchored. Readers compare KLM scan-line numbers unsigned, so a numbering that starts
    /// again does not stop the repair: the lines after it are re-timed as if it went on.
    RepairedLines retimed;
};

/// Follows the readers' repair over `lines` (in file order), the header record's start being
/// `headerStartMs`.
ReadersRepair FollowReadersRepair(std::vector<NumberedLine> lines, std::int64_t headerStartMs);

} // namespace pass
