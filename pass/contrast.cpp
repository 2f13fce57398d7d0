#include "pass/contrast.h"

#include "gac/vectorclones.h"

#include <algorithm>
#include <cmath>

namespace pass {

namespace {

/// The highest of `counts`, 0 for none.
VECTOR_CLONES
std::uint16_t Highest(std::span<const std::uint16_t> counts) noexcept
{
    std::uint16_t highest = 0;
    for (const std::uint16_t count : counts) {
        highest = std::max(highest, count);
    }
    return highest;
}

} // namespace

template <typename BinOf>
void CountHistogram::AddEach(std::span<const std::uint16_t> counts, BinOf binOf) noexcept
{
    std::size_t i = 0;
    for (; i + kBinSets <= counts.size(); i += kBinSets) {
        for (std::size_t set = 0; set < kBinSets; ++set) {
            ++m_bins[set][binOf(counts[i + set])];
        }
    }
    for (; i < counts.size(); ++i) {
        ++m_bins[0][binOf(counts[i])];
    }
    m_room -= static_cast<std::uint32_t>(counts.size());
}

void CountHistogram::Add(std::span<const std::uint16_t> counts) noexcept
{
    // Counts as a 10-bit channel holds them index the bins as they stand: one look at the
    // highest spares every count its clamp. Missing counts (0) go to bin 0, which nothing
    // reads: no branch in the loop.
    const bool tenBits = Highest(counts) < gac::kCountLevels;
    while (!counts.empty()) {
        if (m_room == 0) {
            Fold();
        }
        const std::span<const std::uint16_t> some =
            counts.first(std::min<std::size_t>(counts.size(), m_room));
        if (tenBits) {
            AddEach(some, [](std::uint16_t count) { return count; });
        } else {
            AddEach(some, [](std::uint16_t count) {
                return std::min<std::uint16_t>(count, gac::kCountLevels - 1);
            });
        }
        counts = counts.subspan(some.size());
    }
}

void CountHistogram::Add(const CountHistogram& other) noexcept
{
    for (std::size_t count = 0; count < m_folded.size(); ++count) {
        m_folded[count] += other.Bin(count);
    }
}

void CountHistogram::Fold() noexcept
{
    for (std::size_t count = 0; count < m_folded.size(); ++count) {
        m_folded[count] = Bin(count);
    }
    for (auto& bins : m_bins) {
        bins.fill(0);
    }
    m_room = kCountsBetweenFolds;
}

std::int64_t CountHistogram::Bin(std::size_t count) const noexcept
{
    std::int64_t sum = m_folded[count];
    for (const auto& bins : m_bins) {
        sum += bins[count];
    }
    return sum;
}

std::int64_t CountHistogram::Total() const noexcept
{
    std::int64_t total = 0;
    for (std::size_t count = 1; count < gac::kCountLevels; ++count) {
        total += Bin(count);
    }
    return total;
}

std::uint16_t CountHistogram::Percentile(double fraction) const noexcept
{
    const std::int64_t total = Total();
    if (total == 0) {
        return 0;
    }
    const auto wanted = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(
               std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(total))));
    std::int64_t seen = 0;
    for (std::size_t count = 1; count < gac::kCountLevels; ++count) {
        seen += Bin(count);
        if (seen >= wanted) {
            return static_cast<std::uint16_t>(count);
        }
    }
    return gac::kCountLevels - 1;
}

GreyMap StretchContrast(const CountHistogram& histogram, double low, double high) noexcept
{
    GreyMap grey{};
    if (histogram.Total() == 0) {
        for (std::size_t count = 0; count < grey.size(); ++count) {
            grey[count] = static_cast<std::uint8_t>(count / 4);
        }
        return grey;
    }
    const int black = histogram.Percentile(low);
    const int white = histogram.Percentile(high);
    for (int count = 1; count < gac::kCountLevels; ++count) {
        int value = 0;
        if (count >= white) {
            value = 255;
        } else if (count > black) {
            value = ((count - black) * 255 + (white - black) / 2) / (white - black);
        }
        grey[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(value);
    }
    return grey;
}

} // namespace pass
