#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What Level 1b readers do to a GAC file's scan-line numbers and times before they use them:
// they drop lines numbered 15000 or above and lines whose number is far off the run of the
// others, then repair times from the numbering, anchored on the header record's start. Readers
// of POD files also drop negative numbers, the lines ahead of the lowest number and the lines
// numbered 0, and give up the repair where the numbering runs backwards. Told here so that a
// check can say beforehand which lines a reader will drop or re-time.

namespace pass {

/// A scan line as the readers' repair sees it.
struct NumberedLine
{
    /// The program's record number; 0 for a record that readers take for a line but that
    /// holds none (the unused records of a blocked POD file): it takes part in the readers'
    /// statistics, but is never counted in what they drop.
    std::int32_t line = 0;
    std::int32_t number = 0; ///< the line's own scan-line number, signed in a POD file
    std::int64_t ms = 0;     ///< its time, milliseconds since 1970-01-01 UTC
    /// Its quality bits say it is not to be used, could not be calibrated or has no earth
    /// location: readers blank its values and places.
    bool masked = false;
};

/// Whose numbering rules the readers follow.
enum class Numbering
{
    Klm, ///< unsigned 16-bit numbers
    Pod  ///< signed 16-bit numbers, and the POD reader's own clean-up after the common one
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
    RepairedLines tooHigh;  ///< numbered kReadersNumberLimit or above: dropped
    RepairedLines negative; ///< POD: numbered below 0: dropped
    RepairedLines astray;   ///< numbered far off the run of the others: dropped
    /// POD: the lines ahead of the lowest-numbered one, dropped; or, where the first line's
    /// number follows the last one's, moved behind the others (`rotated`).
    RepairedLines beforeLowest;
    bool rotated = false;
    RepairedLines zero; ///< POD: numbered 0: dropped
    /// Where the numbering of the lines kept first runs backwards: the line before and the line.
    std::optional<std::pair<NumberedLine, NumberedLine>> backwards;
    std::int32_t kept = 0;
    /// Kept lines whose values and places readers blank (NumberedLine::masked).
    RepairedLines masked;
    /// Whether the header record's start anchors the repair of times (see kHeaderStartShare).
    bool anchored = false;
    /// Kept lines whose times the repair replaces: those that jump more than a second from
    /// the line before's and lie elsewhere than their numbers place them from the first line,
    /// and, when anchored, those further than kRetimeReachMs from their numbers' place.
    /// Readers compare KLM scan-line numbers unsigned, so a numbering that starts
    /// again does not stop the repair: the lines after it are re-timed as if it went on. POD
    /// numbers are compared signed: a numbering that runs backwards stops the repair.
    RepairedLines retimed;
};

/// Follows the readers' repair over `lines` (in file order, as readers take them: for a
/// blocked POD file with its unused records), the header record's start being `headerStartMs`.
ReadersRepair FollowReadersRepair(std::vector<NumberedLine> lines, std::int64_t headerStartMs,
                                  Numbering numbering = Numbering::Klm);

} // namespace pass
