#include "range/minutes.h"
#include "range/trimrange.h"

namespace range {

void TrimRange::ResetTrimRange()
{
    ScrollBar& startLineBar = MutableBar(BarId::ScrollBar1);
    startLineBar.SetMin(1);
    startLineBar.SetPosition(startLineBar.Min());
    startLineBar.SetMax(m_recordCount - kMinimumSpan);
    SetLabel(LabelId::start001, std::to_string(1));

    FitEndBar(BarId::ScrollBar2);
    SetLabel(LabelId::end001, std::to_string(m_recordCount));

    ScrollBar& startMinuteBar = MutableBar(BarId::ScrollBar3);
    startMinuteBar.SetMin(1);
    startMinuteBar.SetPosition(startMinuteBar.Min());
    startMinuteBar.SetMax(m_recordCount - kMinimumSpan);
    SetLabel(LabelId::start002, std::to_string(MinuteOf(1)));

    FitEndBar(BarId::ScrollBar4);
    SetLabel(LabelId::end002, std::to_string(RoundedMinuteOf(m_recordCount)));

    // Where no bar moved, no handler stored these: a split may have left other values.
    m_startLine = 1;
    m_startMinute = MinuteOf(1);
    m_endLine = m_recordCount;
    m_endMinute = MinuteOf(m_recordCount);
}

void TrimRange::FitEndBar(BarId id)
{
    ScrollBar& bar = MutableBar(id);
    // Maximum first, then minimum; but a range wholly below the bar's present minimum (the
    // end-minute bar still at its design minimum of 360, a file of 241 to 359 records) would
    // be refused there although it is valid itself. Lowering the minimum first then never
    // passes through a maximum below the minimum; every other case keeps the usual order, so
    // the handlers that the clamping runs see the same states as ever.
    if (m_recordCount < bar.Min()) {
        bar.SetMin(kMinimumSpan);
        bar.SetMax(m_recordCount);
    } else {
        bar.SetMax(m_recordCount);
        bar.SetMin(kMinimumSpan);
    }
    bar.SetPosition(m_recordCount);
}

} // namespace range
