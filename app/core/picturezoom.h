#pragma once

#include "app/core/passlayout.h"

#include <cstdint>

namespace app {

/// Which lines of a pass the picture shows over its height: from the whole pass fitted to the
/// height down to one scan line per pixel row, and where among the lines. Zooming keeps the
/// line under the pointer under it; the shown lines never reach past either end of the pass.
class PictureZoom
{
public:
    /// How many times fewer lines one step in shows.
    static constexpr double kStep = 1.25;

    /// Shows all of `lineCount` lines (0 or more) on `height` rows (0 or more).
    void Fit(std::int32_t lineCount, std::int32_t height) noexcept;
    /// Takes a new height, keeping the line at the top and the lines per row (the whole pass
    /// where it was shown whole) as far as the ends of the pass and the zoom's limits allow.
    void Resize(std::int32_t height) noexcept;
    /// Zooms in `steps` steps (out for a negative count) about pixel row `y`: the line drawn at
    /// that row stays there unless an end of the pass or a limit of the zoom is reached.
    void ZoomAt(std::int32_t y, int steps) noexcept;
    /// Makes line `first` the top line, held so that the shown lines stay within the pass.
    void ScrollTo(std::int32_t first) noexcept;

    std::int32_t FirstLine() const noexcept { return m_first; }
    std::int32_t ShownLines() const noexcept { return m_shown; }
    /// The top line that shows the end of the pass at the bottom; 1 when all is shown.
    std::int32_t LastFirstLine() const noexcept { return m_lineCount - m_shown + 1; }
    bool CanZoomIn() const noexcept { return m_shown > LeastShown(); }
    bool CanZoomOut() const noexcept { return m_shown < m_lineCount; }
    PassLayout Layout() const noexcept { return {m_lineCount, m_height, m_first, m_shown}; }

private:
    /// One line per row, or all lines where they fit in fewer rows.
    std::int32_t LeastShown() const noexcept;
    void Show(std::int32_t first, std::int32_t shown) noexcept;

    std::int32_t m_lineCount = 0;
    std::int32_t m_height = 0;
    std::int32_t m_first = 1;
    std::int32_t m_shown = 0;
};

} // namespace app
