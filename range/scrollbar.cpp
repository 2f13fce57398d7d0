#include "range/scrollbar.h"

#include "range/rangeerror.h"

#include <algorithm>

namespace range {

ScrollBar::ScrollBar(std::int32_t minimum, std::int32_t maximum, std::int32_t position,
                     std::int32_t arrowStep, std::int32_t pageStep)
    : m_min(minimum), m_max(maximum), m_position(minimum), m_arrowStep(arrowStep),
      m_pageStep(pageStep)
{
    if (maximum < minimum) {
        throw RangeError();
    }
    m_position = std::clamp(position, minimum, maximum);
}

void ScrollBar::SetMin(std::int32_t minimum)
{
    Apply(minimum, m_max, m_position);
}

void ScrollBar::SetMax(std::int32_t maximum)
{
    Apply(m_min, maximum, m_position);
}

void ScrollBar::SetPosition(std::int32_t position)
{
    Apply(m_min, m_max, position);
}

void ScrollBar::Scroll(ScrollAction action)
{
    SetPosition(static_cast<std::int32_t>(
        std::clamp(TargetOf(action), std::int64_t{m_min}, std::int64_t{m_max})));
}

std::int64_t ScrollBar::TargetOf(ScrollAction action) const noexcept
{
    // Wide arithmetic: a step past either end of the 32-bit range is clamped, not wrapped.
    const std::int64_t position = m_position;
    switch (action) {
    case ScrollAction::ArrowLeft:
        return position - m_arrowStep;
    case ScrollAction::ArrowRight:
        return position + m_arrowStep;
    case ScrollAction::PageLeft:
        return position - m_pageStep;
    case ScrollAction::PageRight:
        return position + m_pageStep;
    case ScrollAction::ToMinimum:
        return m_min;
    case ScrollAction::ToMaximum:
        return m_max;
    }
    return position;
}

void ScrollBar::Apply(std::int32_t minimum, std::int32_t maximum, std::int32_t position)
{
    if (maximum < minimum) {
        throw RangeError();
    }
    const bool rangeChanged = minimum != m_min || maximum != m_max;
    const std::int32_t clamped = std::clamp(position, minimum, maximum);
    const bool moved = clamped != m_position;
    m_min = minimum;
    m_max = maximum;
    m_position = clamped;
    if (rangeChanged && m_onRangeChange) {
        m_onRangeChange();
    }
    // Nothing may follow the change event: it can set this bar again, and the nested
    // operation's result is the one that stands.
    if (moved && m_onChange) {
        m_onChange();
    }
}

} // namespace range
