#pragma once

#include "range/controls.h"
#include "range/scrollbar.h"
#include "range/trimrangeevent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace range {

/// The end never comes closer to the start than this many lines (two minutes).
inline constexpr std::int32_t kMinimumSpan = 240;

/// The trim range: the four coupled range bars, their value labels and the chosen range.
///
/// It is the one owner of the bars' bounds and positions, the label texts, StartLine,
/// EndLine and the minutes; a window only shows this state and hands user actions in. The
/// change handlers keep each pair of bars at one position and the end at least kMinimumSpan
/// lines past the start. Moving a bar runs its handler at once, which sets other bars, whose
/// handlers run nested inside it; every step and every nested run is reported to the
/// observer as it happens.
///
/// At creation the bars have their design settings (start line 1 to 100 at 2, end line 0 to
/// 100 at 0, both minute bars 360 to 1800 at 360), the labels are empty and all values 0.
/// Handlers capture the object, so it can be neither copied nor moved.
class TrimRange
{
public:
    using Observer = std::function<void(const TrimRangeEvent&)>;

    TrimRange();
    TrimRange(const TrimRange&) = delete;
    TrimRange& operator=(const TrimRange&) = delete;

    /// Receives every position change, bounds change and label write from now on, replacing
    /// the observer set before. An exception it throws ends the operation that reported.
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    /// Also reports every event to `follower` from now on, after the observer; followers are
    /// kept for the object's lifetime. An exception it throws ends the operation that reported.
    void AddFollower(Observer follower) { m_followers.push_back(std::move(follower)); }

    /// A bar's bounds, position and steps.
    const ScrollBar& Bar(BarId bar) const { return m_bars[IndexOf(bar)]; }

    /// A value label's text; empty until something wrote it.
    const std::string& LabelText(LabelId label) const { return m_labels[IndexOf(label)]; }

    std::int32_t RecordCount() const noexcept { return m_recordCount; }
    /// The first record of the range.
    std::int32_t StartLine() const noexcept { return m_startLine; }
    /// One past the last record of the range.
    std::int32_t EndLine() const noexcept { return m_endLine; }
    std::int32_t StartMinute() const noexcept { return m_startMinute; }
    std::int32_t EndMinute() const noexcept { return m_endMinute; }

    /// Takes the selected file's record count (0 or more), which the next reset fits the
    /// bars to and the end-bar handlers use as the highest end. Moves nothing by itself.
    void SetRecordCount(std::int32_t recordCount) noexcept { m_recordCount = recordCount; }

    /// A user's arrow click, page click or jump to an end on a bar; the cascade of handlers
    /// has run when it returns. Never throws RangeError.
    void Scroll(BarId bar, ScrollAction action);

    /// A user's drag of a bar's thumb to `position` (clamped into the bar's bounds), once per
    /// position the thumb passes; the cascade has run when it returns. Never throws
    /// RangeError.
    void DragTo(BarId bar, std::int32_t position);

    /// Fits the bars to RecordCount and selects the whole file: start bars 1 to
    /// RecordCount - 240 at 1, end bars 240 to RecordCount at RecordCount, labels "1",
    /// RecordCount, "0" and RecordCount in minutes rounded half to even; StartLine 1 and
    /// EndLine RecordCount, also where no bar had to move.
    ///
    /// Throws RangeError when RecordCount is 240 or less, at the start-line bar's maximum:
    /// by then that bar stands at 1 with minimum 1, and if that moved it its handler has run
    /// (StartLine 1, start labels "1" and "0"); everything else stays as it was.
    void ResetTrimRange();

    /// Shows a range chosen elsewhere (one half of a split file): writes StartLine, EndLine
    /// and the texts of start001 and end001, and moves no bar. The minutes and the minute
    /// labels stay; the next reset brings everything into agreement again.
    void ShowSplitRange(std::int32_t startLine, std::int32_t endLine);

private:
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void ScrollBar4Change();
    void StartBarChange(BarId self, BarId partner, BarId opposite);
    void EndBarChange(BarId self, BarId partner, BarId opposite);
    void FitEndBar(BarId id);
    void SetLabel(LabelId label, std::string text);
    void Report(const TrimRangeEvent& event);
    ScrollBar& MutableBar(BarId bar) { return m_bars[IndexOf(bar)]; }

    std::array<ScrollBar, kBarCount> m_bars;
    std::array<std::string, kLabelCount> m_labels;
    std::int32_t m_recordCount = 0;
    std::int32_t m_startLine = 0;
    std::int32_t m_endLine = 0;
    std::int32_t m_startMinute = 0;
    std::int32_t m_endMinute = 0;
    Observer m_observer;
    std::vector<Observer> m_followers;
};

} // namespace range
