#include "pass/readerrepair.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pass {
namespace {

/// The median as readers take it: the mean of the two middle values of an even count.
/// `values` must not be empty.
double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) {
        return *middle;
    }
    return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

/// How far a number may stray from the run before it is dropped, from how far the numbers
/// that stray at all do: little spread keeps almost everything, a wide one is cut at the
/// median and three median deviations, but never below kReadersStrayLimit.
double StrayLimit(const std::vector<double>& strays)
{
    constexpr std::size_t kFewStrays = 50;
    if (strays.size() < kFewStrays) {
        return kReadersStrayLimit;
    }
    const auto n = static_cast<double>(strays.size());
    const double mean = std::accumulate(strays.begin(), strays.end(), 0.0) / n;
    const double variance =
        std::accumulate(strays.begin(), strays.end(), 0.0,
                        [mean](double sum, double x) { return sum + (x - mean) * (x - mean); }) /
        n;
    const double median = Median(strays);
    if (mean / median < 3) {
        return mean + 3 * std::sqrt(variance);
    }
    std::vector<double> deviations(strays.size());
    std::transform(strays.begin(), strays.end(), deviations.begin(),
                   [median](double x) { return std::fabs(x - median); });
    return std::max(kReadersStrayLimit, median + 3 * Median(std::move(deviations)));
}

/// Counts `line` in `outcome` unless it is one of the records that hold no line.
void Count(RepairedLines& outcome, const NumberedLine& line)
{
    if (line.line != 0) {
        outcome.Add(line);
    }
}

/// Drops the lines numbered far off the run 1, 2, 3, ... shifted by the median shift.
std::vector<NumberedLine> DropAstray(const std::vector<NumberedLine>& lines, RepairedLines& astray)
{
    if (lines.empty()) {
        return {};
    }
    std::vector<double> shifts(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shifts[i] = static_cast<double>(lines[i].number) - static_cast<double>(i + 1);
    }
    const double shift = Median(shifts);
    std::vector<double> distances(lines.size());
    std::vector<double> strays;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        distances[i] = std::fabs(shifts[i] - shift);
        if (distances[i] > 0) {
            strays.push_back(distances[i]);
        }
    }
    const double limit = StrayLimit(strays);
    std::vector<NumberedLine> kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (distances[i] <= limit) {
            kept.push_back(lines[i]);
        } else {
            Count(astray, lines[i]);
        }
    }
    return kept;
}

/// Where the numbering places a line, back from number 1; numbers are unsigned 16-bit, so
/// number 0 stands 65535 lines on.
std::int64_t NumberedOffsetMs(std::int32_t number)
{
    constexpr std::int64_t kLineMs = 500;
    return static_cast<std::uint16_t>(number - 1) * kLineMs;
}

/// The POD reader's clean-up after the common one: where the first line's number follows the
/// last one's, the lines are turned round until the lowest number leads; otherwise the lines
/// ahead of the lowest number are dropped. Then the lines numbered 0 go.
std::vector<NumberedLine> PodCleanUp(std::vector<NumberedLine> lines, ReadersRepair& repair)
{
    if (!lines.empty()) {
        const auto lowest =
            std::ranges::min_element(lines, [](const NumberedLine& a, const NumberedLine& b) {
                return a.number < b.number;
            });
        const auto ahead = std::find_if(lines.begin(), lines.end(), [&](const NumberedLine& line) {
            return line.number == lowest->number;
        });
        if (lines.front().number == lines.back().number + 1) {
            repair.rotated = ahead != lines.begin();
            std::for_each(lines.begin(), ahead,
                          [&](const NumberedLine& line) { Count(repair.beforeLowest, line); });
            std::rotate(lines.begin(), ahead, lines.end());
        } else {
            std::for_each(lines.begin(), ahead,
                          [&](const NumberedLine& line) { Count(repair.beforeLowest, line); });
            lines.erase(lines.begin(), ahead);
        }
    }
    std::erase_if(lines, [&repair](const NumberedLine& line) {
        if (line.number != 0) {
            return false;
        }
        Count(repair.zero, line);
        return true;
    });
    return lines;
}

/// The readers' repair of times: first, a line whose time jumps more than a second from the
/// line before's gets the first line's time moved on by its number (from number 1); then,
/// unless they give up on a numbering that runs backwards, the lines more than
/// kRetimeReachMs from where their numbers place them, from a start anchored on the header
/// record's, get that place.
void FollowTimeRepair(const std::vector<NumberedLine>& lines, std::int64_t headerStartMs,
                      bool givenUp, ReadersRepair& repair)
{
    if (lines.empty()) {
        return;
    }
    constexpr std::int64_t kJumpMs = 1000;
    std::vector<double> times(lines.size());
    times[0] = static_cast<double>(lines[0].ms);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        times[i] = static_cast<double>(std::llabs(lines[i].ms - lines[i - 1].ms) > kJumpMs
                                           ? lines[0].ms + NumberedOffsetMs(lines[i].number)
                                           : lines[i].ms);
    }
    if (!givenUp) {
        std::vector<double> nearStart;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double start = times[i] - static_cast<double>(NumberedOffsetMs(lines[i].number));
            if (std::fabs(start - static_cast<double>(headerStartMs)) <=
                static_cast<double>(kHeaderStartReachMs)) {
                nearStart.push_back(start);
            }
        }
        repair.anchored = static_cast<double>(nearStart.size()) >=
                          kHeaderStartShare * static_cast<double>(lines.size());
        if (repair.anchored) {
            const double start = Median(std::move(nearStart));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const double placed =
                    start + static_cast<double>(NumberedOffsetMs(lines[i].number));
                if (std::fabs(times[i] - placed) > static_cast<double>(kRetimeReachMs)) {
                    times[i] = placed;
                }
            }
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::llround(std::trunc(times[i])) != lines[i].ms) {
            repair.retimed.Add(lines[i]);
        }
    }
}

} // namespace

void RepairedLines::Add(const NumberedLine& line)
{
    if (count == 0) {
        first = line;
    }
    ++count;
}

ReadersRepair FollowReadersRepair(std::vector<NumberedLine> lines, std::int64_t headerStartMs,
                                  Numbering numbering)
{
    ReadersRepair repair;
    std::erase_if(lines, [&repair](const NumberedLine& line) {
        if (line.number < 0) {
            Count(repair.negative, line);
            return true;
        }
        if (line.number < kReadersNumberLimit) {
            return false;
        }
        Count(repair.tooHigh, line);
        return true;
    });
    std::vector<NumberedLine> kept = DropAstray(lines, repair.astray);
    if (numbering == Numbering::Pod) {
        kept = PodCleanUp(std::move(kept), repair);
    }
    std::erase_if(kept, [](const NumberedLine& line) { return line.line == 0; });
    repair.kept = static_cast<std::int32_t>(kept.size());
    for (const NumberedLine& line : kept) {
        if (line.masked) {
            repair.masked.Add(line);
        }
    }
    const auto back = std::adjacent_find(
        kept.begin(), kept.end(),
        [](const NumberedLine& a, const NumberedLine& b) { return b.number < a.number; });
    if (back != kept.end()) {
        repair.backwards = std::pair(*back, *std::next(back));
    }
    // Readers compare POD numbers signed, and give up on a numbering that runs backwards.
    FollowTimeRepair(kept, headerStartMs, repair.backwards && numbering == Numbering::Pod, repair);
    return repair;
}

} // namespace pass
