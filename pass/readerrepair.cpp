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
            astray.Add(lines[i]);
        }
    }
    return kept;
}

/// Where the numbering places a line, back from number 1; numbers are unsigned 16-bit, so
/// number 0 stands 65535 lines on.
std::int64_t NumberedOffsetMs(std::uint16_t number)
{
    constexpr std::int64_t kLineMs = 500;
    return static_cast<std::uint16_t>(number - 1U) * kLineMs;
}

void FollowTimeRepair(const std::vector<NumberedLine>& lines, std::int64_t headerStartMs,
                      ReadersRepair& repair)
{
    std::vector<double> nearStart;
    for (const NumberedLine& line : lines) {
        const std::int64_t start = line.ms - NumberedOffsetMs(line.number);
        if (std::llabs(start - headerStartMs) <= kHeaderStartReachMs) {
            nearStart.push_back(static_cast<double>(start));
        }
    }
    repair.anchored = !lines.empty() && static_cast<double>(nearStart.size()) >=
                                            kHeaderStartShare * static_cast<double>(lines.size());
    if (!repair.anchored) {
        return;
    }
    const double start = Median(std::move(nearStart));
    for (const NumberedLine& line : lines) {
        const double placed = start + static_cast<double>(NumberedOffsetMs(line.number));
        if (std::fabs(static_cast<double>(line.ms) - placed) > kRetimeReachMs) {
            repair.retimed.Add(line);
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

ReadersRepair FollowReadersRepair(std::vector<NumberedLine> lines, std::int64_t headerStartMs)
{
    ReadersRepair repair;
    std::erase_if(lines, [&repair](const NumberedLine& line) {
        if (line.number < kReadersNumberLimit) {
            return false;
        }
        repair.tooHigh.Add(line);
        return true;
    });
    const std::vector<NumberedLine> kept = DropAstray(lines, repair.astray);
    repair.kept = static_cast<std::int32_t>(kept.size());
    const auto back = std::adjacent_find(
        kept.begin(), kept.end(),
        [](const NumberedLine& a, const NumberedLine& b) { return b.number < a.number; });
    if (back != kept.end()) {
        repair.backwards = std::pair(*back, *std::next(back));
    }
    FollowTimeRepair(kept, headerStartMs, repair);
    return repair;
}

} // namespace pass
