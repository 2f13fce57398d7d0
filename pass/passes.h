#pragma once

#include "gac/utctime.h"
#include "pass/linescan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pass {

/// A run of lines whose numbering does not start again.
struct PassSpan
{
    std::int32_t firstLine = 0; ///< program's record numbers
    std::int32_t lastLine = 0;
    gac::UtcTime firstTime; ///< the times of the first and the last line
    gac::UtcTime lastTime;
};

enum class BreakKind
{
    NewPass,
    Gap,
    Repeat,
    TimeJump
};

/// Every kind, in the order reports list them.
inline constexpr std::array kBreakKinds{BreakKind::NewPass, BreakKind::Gap, BreakKind::Repeat,
                                        BreakKind::TimeJump};

/// "new-pass", "gap", "repeat" or "time-jump".
std::string_view BreakKindName(BreakKind kind) noexcept;

/// A place where the lines stop following each other as they should.
struct Break
{
    std::int32_t line = 0; ///< the first line after the break
    BreakKind kind = BreakKind::NewPass;
    std::int32_t missing = 0; ///< for a gap, the lines it lacks; 0 otherwise

    bool operator==(const Break&) const = default;
};

/// Time may run this far beyond what the numbering says before a forward jump counts.
inline constexpr std::int64_t kTimeJumpToleranceMs = 60'000;
/// Lines are this far apart in time.
inline constexpr std::int64_t kLineIntervalMs = 500;

struct PassAnalysis
{
    std::vector<PassSpan> passes;
    std::vector<Break> breaks; ///< in line order; a line may carry a gap and a time-jump
};

/// Sorts lines into passes and finds the breaks, one line at a time. With p the scan-line
/// number of the line before and n this line's, and f the number that began the current
/// pass:
/// - n = p + 1: the pass goes on;
/// - n > p + 1: a gap, missing n - p - 1 lines;
/// - n < p and n <= f: a new pass (the numbering starts again, from where this pass began
///   or lower) beginning at this line;
/// - otherwise (n = p, or f < n < p): a repeat of lines already seen in this pass.
/// On a line that goes on or follows a gap, the time is checked against the line before: a
/// time-jump when it is earlier, or later by more than (n - p) * kLineIntervalMs +
/// kTimeJumpToleranceMs. Repeats and new passes bring their own times and are not checked.
/// The first new pass is where the continuity check's first pass ends when no other break
/// comes first.
class PassAnalyser
{
public:
    void Add(const gac::LineSummary& line);

    /// The passes and breaks of the lines added so far; no pass before the first line.
    const PassAnalysis& Result() const { return m_result; }

private:
    PassAnalysis m_result;
    /// What is kept of the line added last: its number and its time in milliseconds, the
    /// time worked out once per line, as every line of a scan is added.
    bool m_started = false;
    std::int32_t m_previousNumber = 0;
    std::int64_t m_previousMs = 0;
    std::int32_t m_passFirstNumber = 0;
};

/// The passes and breaks of `lines` (see PassAnalyser).
PassAnalysis AnalysePasses(std::span<const gac::LineSummary> lines);

} // namespace pass
