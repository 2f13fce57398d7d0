#include "app/core/passlayout.h"

#include <algorithm>

namespace app {

namespace {

/// a / b rounded down, also for a negative a (b > 0).
std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace

PassLayout::PassLayout(std::int32_t lineCount, std::int32_t height) noexcept
    : PassLayout(lineCount, height, 1, lineCount)
{}

PassLayout::PassLayout(std::int32_t lineCount, std::int32_t height, std::int32_t firstLine,
                       std::int32_t shownLines) noexcept
    : m_lineCount(std::max(lineCount, 0)), m_height(std::max(height, 0)), m_firstLine(firstLine),
      m_shownLines(std::max(shownLines, 1))
{}

std::int32_t PassLayout::RowOfLine(std::int32_t n) const noexcept
{
    if (m_lineCount == 0 || m_height == 0) {
        return 0;
    }
    const std::int64_t line = std::clamp(n, 1, m_lineCount);
    return static_cast<std::int32_t>(FloorDivide((line - m_firstLine) * m_height, m_shownLines));
}

std::int32_t PassLayout::LineAtRow(std::int32_t y) const noexcept
{
    if (m_lineCount == 0) {
        return 0;
    }
    if (m_height == 0) {
        return 1;
    }
    // The first line whose row, (n - first) * height / shown, is y.
    const std::int64_t row = std::clamp(y, 0, m_height - 1);
    const std::int64_t line = (row * m_shownLines + m_height - 1) / m_height + m_firstLine;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(line, 1, m_lineCount));
}

std::optional<PassLayout::RowSpan> PassLayout::Band(std::int32_t startLine,
                                                    std::int32_t endLine) const noexcept
{
    const std::int32_t first = std::max(startLine, 1);
    const std::int32_t last = std::min(endLine - 1, m_lineCount);
    if (m_height == 0 || first > last) {
        return std::nullopt;
    }
    return RowSpan{RowOfLine(first), RowOfLine(last)};
}

std::optional<std::int32_t> BreakLine(const pass::PassAnalysis& analysis)
{
    const auto found =
        std::find_if(analysis.breaks.begin(), analysis.breaks.end(),
                     [](const pass::Break& b) { return b.kind != pass::BreakKind::TimeJump; });
    if (found == analysis.breaks.end()) {
        return std::nullopt;
    }
    return found->line;
}

void DragRange(range::TrimRange& range, std::int32_t from, std::int32_t to)
{
    const std::int32_t startLine = std::min(from, to);
    const std::int32_t endLine = std::max(from, to) + 1;
    // A start at or past the current end less the span would push the end; so would an end
    // before the current start plus the span push the start. Move first the one that does not.
    const bool endFirst = startLine > range.EndLine() - range::kMinimumSpan;
    if (endFirst) {
        range.DragTo(range::BarId::ScrollBar2, endLine);
        range.DragTo(range::BarId::ScrollBar1, startLine);
    } else {
        range.DragTo(range::BarId::ScrollBar1, startLine);
        range.DragTo(range::BarId::ScrollBar2, endLine);
    }
}

} // namespace app
