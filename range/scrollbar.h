#pragma once

#include <cstdint>
#include <functional>

namespace range {

/// A move asked for by the user's hand, as a scroll bar control reports it. Left lowers the
/// position, right raises it.
enum class ScrollAction
{
    ArrowLeft,
    ArrowRight,
    PageLeft,
    PageRight,
    ToMinimum,
    ToMaximum,
};

/// A scroll bar: whole-number bounds and a position that always lies within them, with a
/// change event that runs whenever the position really changes.
///
/// Each setter is one operation. It throws RangeError and leaves the bar unchanged when the
/// resulting maximum would lie below the resulting minimum; otherwise it stores the bounds,
/// clamps the position into them and, if and only if the position now differs from before,
/// runs the change event before it returns. The event may set bars again, this one
/// included; those runs nest, and nothing guards against it.
class ScrollBar
{
public:
    using Event = std::function<void()>;

    /// A bar with the given bounds and steps, its position clamped into the bounds. Throws
    /// RangeError when maximum < minimum.
    ScrollBar(std::int32_t minimum, std::int32_t maximum, std::int32_t position,
              std::int32_t arrowStep, std::int32_t pageStep);

    std::int32_t Min() const noexcept { return m_min; }
    std::int32_t Max() const noexcept { return m_max; }
    std::int32_t Position() const noexcept { return m_position; }
    std::int32_t ArrowStep() const noexcept { return m_arrowStep; }
    std::int32_t PageStep() const noexcept { return m_pageStep; }

    /// The change event: runs after the position changed, reading the bar's new state.
    void SetOnChange(Event onChange) { m_onChange = std::move(onChange); }

    /// Runs after a setter changed the bounds, before the change event that clamping the
    /// position may cause. Not run when the bounds stay as they were.
    void SetOnRangeChange(Event onRangeChange) { m_onRangeChange = std::move(onRangeChange); }

    /// Sets the minimum. Throws RangeError, changing nothing, when it exceeds the maximum.
    void SetMin(std::int32_t minimum);

    /// Sets the maximum. Throws RangeError, changing nothing, when it is below the minimum.
    void SetMax(std::int32_t maximum);

    /// Moves to `position` clamped into the bounds; never throws RangeError. Also the entry
    /// for a dragged thumb, once per position it passes.
    void SetPosition(std::int32_t position);

    /// A user's arrow click, page click or jump to an end: the target is clamped into the
    /// bounds and set like SetPosition, so a bar already at an end runs nothing.
    void Scroll(ScrollAction action);

private:
    std::int64_t TargetOf(ScrollAction action) const noexcept;
    void Apply(std::int32_t minimum, std::int32_t maximum, std::int32_t position);

    std::int32_t m_min;
    std::int32_t m_max;
    std::int32_t m_position;
    std::int32_t m_arrowStep;
    std::int32_t m_pageStep;
    Event m_onChange;
    Event m_onRangeChange;
};

} // namespace range
