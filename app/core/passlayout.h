#pragma once

#include "pass/passes.h"
#include "range/trimrange.h"

#include <cstdint>
#include <optional>

namespace app {

/// Lines on a picture `height` pixels tall: `shownLines` lines from `firstLine` on spread over
/// the height, as many lines to a pixel row as it takes to fit (by default every line, line 1
/// at the top and the last at the bottom). Every line has a row, so a mark drawn at its row
/// shows even where many lines share that row; lines outside those shown have rows above 0 or
/// from `height` on.
class PassLayout
{
public:
    /// A picture of `lineCount` lines (0 or more) on `height` rows (0 or more), showing them
    /// all.
    PassLayout(std::int32_t lineCount, std::int32_t height) noexcept;
    /// The same showing `shownLines` lines (held to 1 or more) from `firstLine` on.
    PassLayout(std::int32_t lineCount, std::int32_t height, std::int32_t firstLine,
               std::int32_t shownLines) noexcept;

    /// The pixel row of line n, clamped into the lines 1 to lineCount; 0 without lines.
    std::int32_t RowOfLine(std::int32_t n) const noexcept;
    /// The line drawn at the top of pixel row `y` (clamped into the picture): the first of
    /// those the row combines; 0 without lines.
    std::int32_t LineAtRow(std::int32_t y) const noexcept;

    /// The rows the lines first to last cover, both included, first row first.
    struct RowSpan
    {
        std::int32_t top = 0;
        std::int32_t bottom = 0;
        bool operator==(const RowSpan&) const = default;
    };
    /// The rows of the lines OK writes, StartLine to EndLine - 1; nothing when that range
    /// holds no line of the picture.
    std::optional<RowSpan> Band(std::int32_t startLine, std::int32_t endLine) const noexcept;

private:
    std::int32_t m_lineCount;
    std::int32_t m_height;
    std::int32_t m_firstLine;
    std::int32_t m_shownLines;
};

/// The line where the file's first run of lines numbered one after the other ends: the first
/// break in the numbering (a jump, a repeat or a new pass; time does not count). Nothing when
/// the numbering never breaks.
std::optional<std::int32_t> BreakLine(const pass::PassAnalysis& analysis);

/// Makes lines `from` to `to` (either order, both included) the trim range as a user would by
/// dragging the start-line bar to the first and the end-line bar past the last, moving first
/// the bar that does not then push the other; the range's own rules decide where the bars
/// stop. Never throws RangeError.
void DragRange(range::TrimRange& range, std::int32_t from, std::int32_t to);

} // namespace app
