#pragma once

#include "gac/scanline.h"

#include <array>
#include <cstdint>
#include <span>

// The grey of a channel's counts, stretched on the counts of the file itself. Counts are read
// as they stand: the visible channels count higher for brighter scenes, and AVHRR's thermal
// channels (3B, 4, 5) count higher for colder ones (their counts fall as radiance rises), so
// low counts go to black and high ones to white for every channel, and clouds and ice show
// white, as in a weather picture, in the visible and the thermal channels alike.

namespace pass {

/// How often each count occurs. A count of 0 marks missing data and is not counted.
class CountHistogram
{
public:
    /// Counts each of `counts`; values above 1023 count as 1023.
    void Add(std::span<const std::uint16_t> counts) noexcept;

    /// Counts what `other` counted.
    void Add(const CountHistogram& other) noexcept;

    /// How many counts were added (0s aside).
    std::int64_t Total() const noexcept;

    /// The smallest count c such that at least `fraction` (0 to 1) of the counts are c or
    /// less; 0 when nothing was added.
    std::uint16_t Percentile(double fraction) const noexcept;

private:
    /// Adds each of `counts` to its bin, binOf(count).
    template <typename BinOf>
    void AddEach(std::span<const std::uint16_t> counts, BinOf binOf) noexcept;

    /// How often `count` occurs.
    std::int64_t Bin(std::size_t count) const noexcept;

    // Neighbouring pixels often share a count; spreading them over separate bins lets the
    // processor count them without waiting on the same bin each time.
    static constexpr std::size_t kBinSets = 4;
    std::array<std::array<std::int64_t, gac::kCountLevels>, kBinSets> m_bins{};
};

/// The 8-bit grey of each count.
using GreyMap = std::array<std::uint8_t, gac::kCountLevels>;

inline constexpr double kStretchLow = 0.01;
inline constexpr double kStretchHigh = 0.99;

/// A linear stretch from the `low` percentile (black) to the `high` one (white) of
/// `histogram`; counts beyond either end take its grey, and 0 (missing) is black. With all
/// counts equal, counts below it are black and the rest white; with none, grey is count / 4.
/// How rows are combined is up to the caller: the map applies to any count.
GreyMap StretchContrast(const CountHistogram& histogram, double low = kStretchLow,
                        double high = kStretchHigh) noexcept;

} // namespace pass
