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
    /// Adds each of `counts`, at most m_room of them, to its bin, binOf(count).
    template <typename BinOf>
    void AddEach(std::span<const std::uint16_t> counts, BinOf binOf) noexcept;

    /// Adds the bin sets into m_folded and empties them.
    void Fold() noexcept;

    /// How often `count` occurs.
    std::int64_t Bin(std::size_t count) const noexcept;

    // Neighbouring pixels often share a count; spreading them over separate bins lets the
    // processor count them without waiting on the same bin each time. Each set runs 64 bytes
    // past its last bin, so that one count's bins in two sets never lie a multiple of 4 KiB
    // apart, which processors mistake for the same place and wait on all the same.
    static constexpr std::size_t kBinSets = 8;
    static constexpr std::size_t kSetLength = gac::kCountLevels + 16;
    std::array<std::array<std::uint32_t, kSetLength>, kBinSets> m_bins{};
    /// What the sets held when last folded: 32-bit bins, half the room of 64-bit ones in the
    /// cache, are folded into these long before any could overflow, and so seldom (not once
    /// in an orbit's 5.3 million counts) that it costs nothing.
    std::array<std::int64_t, gac::kCountLevels> m_folded{};
    static constexpr std::uint32_t kCountsBetweenFolds = 1U << 28U;
    /// How many more counts the sets take before a fold.
    std::uint32_t m_room = kCountsBetweenFolds;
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
