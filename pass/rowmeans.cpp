#include "pass/rowmeans.h"

#include "gac/vectorclones.h"
#include "pass/picturereading.h"

#include <algorithm>
#include <limits>

namespace pass {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

VECTOR_CLONES
void AddToRow(std::span<const std::uint16_t, kPixels> counts, RowSums& row) noexcept
{
    for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
        row.sums[pixel] += counts[pixel];
        row.counted[pixel] += counts[pixel] != 0 ? 1U : 0U;
    }
}

/// Adds the sums of `more`, the same row's other lines, to `row`.
VECTOR_CLONES
void AddRows(const RowSums& more, RowSums& row) noexcept
{
    for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
        row.sums[pixel] += more.sums[pixel];
        row.counted[pixel] += more.counted[pixel];
    }
    row.lines += more.lines;
}

/// In a row of up to this many lines, a pixel's sum (plus half its count) and its count add
/// up to less than 2^24, however high the counts: a float holds both exactly, and their
/// quotient truncates to the same integer as MeanCount's division.
constexpr std::int32_t kFloatExactLines = 255;
static_assert(std::int64_t{std::numeric_limits<std::uint16_t>::max()} * kFloatExactLines +
                  kFloatExactLines / 2 + kFloatExactLines <
              std::int64_t{1} << 24);

/// MeanCount of each pixel of `row`.
VECTOR_CLONES
void StoreMeans(const RowSums& row, std::span<std::uint16_t, kPixels> means) noexcept
{
    if (row.lines > kFloatExactLines) {
        for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
            means[pixel] = MeanCount(row.sums[pixel], row.counted[pixel]);
        }
        return;
    }
    // Dividing a pixel at a time costs more than adding up the row's lines did.
    constexpr std::int32_t kHighest = gac::kCountLevels - 1;
    for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
        const auto counted = static_cast<std::int32_t>(row.counted[pixel]);
        const auto sum = static_cast<std::int32_t>(row.sums[pixel]);
        const float mean =
            static_cast<float>(sum + counted / 2) / static_cast<float>(std::max(counted, 1));
        means[pixel] = static_cast<std::uint16_t>(
            counted == 0 ? 0 : std::min(static_cast<std::int32_t>(mean), kHighest));
    }
}

} // namespace

RowMeans::RowMeans(std::int32_t lineCount, std::int32_t rows, std::span<std::uint16_t> means)
    : m_lineCount(std::max(lineCount, 1)), m_rows(std::max(rows, 1)), m_means(means)
{}

void RowMeans::Add(std::int32_t line, std::span<const std::uint16_t, kPixels> counts)
{
    // Most lines fall into the row of the line before, whose lines are known.
    if (m_last == m_begun.end() || line < m_lastFirst || line >= m_lastEnd) {
        // The inverse of FirstLineOfRow.
        const std::int32_t row = std::min(
            static_cast<std::int32_t>(std::int64_t{line - 1} * m_rows / m_lineCount), m_rows - 1);
        m_last = m_begun.try_emplace(row).first;
        m_lastFirst = FirstLineOfRow(row, m_rows, m_lineCount);
        m_lastEnd = FirstLineOfRow(row + 1, m_rows, m_lineCount);
    }
    RowSums& sums = m_last->second;
    AddToRow(counts, sums);
    if (++sums.lines == m_lastEnd - m_lastFirst) {
        End(m_last);
        m_last = m_begun.end();
    }
}

void RowMeans::Merge(RowMeans& other)
{
    while (!other.m_begun.empty()) {
        auto [ours, inserted, theirs] =
            m_begun.insert(other.m_begun.extract(other.m_begun.begin()));
        if (!inserted) {
            AddRows(theirs.mapped(), ours->second);
        }
        EndIfComplete(ours);
    }
    other.m_last = other.m_begun.end();
    m_last = m_begun.end();
}

bool RowMeans::EndIfComplete(Begun::iterator begun)
{
    const std::int32_t row = begun->first;
    const RowSums& sums = begun->second;
    if (sums.lines !=
        FirstLineOfRow(row + 1, m_rows, m_lineCount) - FirstLineOfRow(row, m_rows, m_lineCount)) {
        return false;
    }
    End(begun);
    return true;
}

void RowMeans::End(Begun::iterator begun)
{
    StoreMeans(begun->second,
               m_means.subspan(static_cast<std::size_t>(begun->first) * kPixels).first<kPixels>());
    m_begun.erase(begun);
}

} // namespace pass
