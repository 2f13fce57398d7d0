#pragma once

#include "gac/scanline.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>

// The rows of a pass picture as its lines come in: each row the mean count of each pixel over
// its lines.

namespace pass {

/// What the lines of one picture row add up to, pixel by pixel.
struct RowSums
{
    std::array<std::uint32_t, gac::kPixelsPerLine> sums{}; ///< fit kMaxLinesPerRow counts
    std::array<std::uint32_t, gac::kPixelsPerLine> counted{};
    std::int32_t lines = 0;
};

/// The mean count of each pixel of the picture rows that lines fall into, missing counts (0)
/// left out. Only rows begun and not yet complete keep sums: one at a time while lines come
/// in order, one more at each end of a run of lines that comes later. A complete row keeps
/// its means only.
class RowMeans
{
public:
    /// Fills rows of `means` (rows x 409 counts, all 0 to begin with).
    RowMeans(std::int32_t lineCount, std::int32_t rows, std::span<std::uint16_t> means);

    /// Adds the counts of line `line`, each line once, in any order.
    void Add(std::int32_t line, std::span<const std::uint16_t, gac::kPixelsPerLine> counts);

    /// Takes over the rows `other` began over the same rows, adding their sums to this one's
    /// where both began a row; `other` keeps none.
    void Merge(RowMeans& other);

private:
    using Begun = std::map<std::int32_t, RowSums>;

    /// Once a row holds all its lines: its means, and its sums dropped. Whether it did.
    bool EndIfComplete(Begun::iterator begun);

    /// A row that holds all its lines: its means, and its sums dropped.
    void End(Begun::iterator begun);

    std::int32_t m_lineCount;
    std::int32_t m_rows;
    std::span<std::uint16_t> m_means;
    Begun m_begun;
    Begun::iterator m_last = m_begun.end();
    /// The first line of m_last's row and the one after its last, where m_last is a row.
    std::int32_t m_lastFirst = 0;
    std::int32_t m_lastEnd = 0;
};

} // namespace pass
