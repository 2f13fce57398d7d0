#include "app/core/picturezoom.h"

#include <algorithm>
#include <cmath>

namespace app {

void PictureZoom::Fit(std::int32_t lineCount, std::int32_t height) noexcept
{
    m_lineCount = std::max(lineCount, 0);
    m_height = std::max(height, 0);
    Show(1, m_lineCount);
}

void PictureZoom::Resize(std::int32_t height) noexcept
{
    height = std::max(height, 0);
    // The whole pass stays whole; a closer look keeps its lines per row, so that one line a
    // row stays that when the window, or the room beside the picture, changes.
    std::int32_t shown = m_shown;
    if (m_shown < m_lineCount && m_height > 0) {
        shown = static_cast<std::int32_t>(
            std::llround(static_cast<double>(m_shown) * height / m_height));
    }
    m_height = height;
    Show(m_first, shown);
}

void PictureZoom::ZoomAt(std::int32_t y, int steps) noexcept
{
    if (m_height == 0 || m_lineCount == 0) {
        return;
    }
    y = std::clamp(y, 0, m_height - 1);
    const std::int32_t anchor = Layout().LineAtRow(y);
    const double wanted = std::round(m_shown * std::pow(kStep, -steps));
    const auto shown = static_cast<std::int32_t>(
        std::clamp(wanted, static_cast<double>(LeastShown()), static_cast<double>(m_lineCount)));
    // The first line at row y is first + ceil(y * shown / height): with the anchor that, the
    // anchor is the line the row shows first, whatever the zoom.
    const auto above =
        static_cast<std::int32_t>((std::int64_t{y} * shown + m_height - 1) / m_height);
    Show(anchor - above, shown);
}

void PictureZoom::ScrollTo(std::int32_t first) noexcept
{
    Show(first, m_shown);
}

std::int32_t PictureZoom::LeastShown() const noexcept
{
    return std::min(std::max(m_height, 1), m_lineCount);
}

void PictureZoom::Show(std::int32_t first, std::int32_t shown) noexcept
{
    m_shown = std::clamp(shown, LeastShown(), m_lineCount);
    m_first = std::clamp(first, 1, std::max(LastFirstLine(), 1));
}

} // namespace app
