#include "gac/contrast.h"

#include <algorithm>
#include <cmath>

namespace gac {

void CountHistogram::Add(std::span<const std::uint16_t> counts) noexcept
{
    for (const std::uint16_t count : counts) {
        if (count != 0) {
            ++m_bins[std::min<std::size_t>(count, kCountLevels - 1)];
            ++m_total;
        }
    }
}

std::uint16_t CountHistogram::Percentile(double fraction) const noexcept
{
    if (m_total == 0) {
        return 0;
    }
    const auto wanted = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(
               std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(m_total))));
    std::int64_t seen = 0;
    for (std::size_t count = 0; count < m_bins.size(); ++count) {
        seen += m_bins[count];
        if (seen >= wanted) {
            return static_cast<std::uint16_t>(count);
        }
    }
    return kCountLevels - 1;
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
    for (int count = 1; count < kCountLevels; ++count) {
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

} // namespace gac
