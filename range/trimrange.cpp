#include "range/trimrange.h"

#include "range/minutes.h"

#include <algorithm>

namespace range {

TrimRange::TrimRange()
    : m_bars{
          ScrollBar(1, 100, 2, 1, 120),
          ScrollBar(0, 100, 0, 1, 120),
          ScrollBar(360, 1800, 360, 120, 480),
          ScrollBar(360, 1800, 360, 120, 240),
      }
{
    static constexpr std::array<void (TrimRange::*)(), kBarCount> kHandlers{
        &TrimRange::ScrollBar1Change, &TrimRange::ScrollBar2Change, &TrimRange::ScrollBar3Change,
        &TrimRange::ScrollBar4Change};
    for (const BarId id :
         {BarId::ScrollBar1, BarId::ScrollBar2, BarId::ScrollBar3, BarId::ScrollBar4}) {
        ScrollBar& bar = MutableBar(id);
        bar.SetOnRangeChange([this, id] {
            Report(RangeChanged{id, Bar(id).Min(), Bar(id).Max()});
        });
        bar.SetOnChange([this, id, handler = kHandlers[IndexOf(id)]] {
            Report(PositionChanged{id, Bar(id).Position()});
            (this->*handler)();
        });
    }
}

void TrimRange::Scroll(BarId bar, ScrollAction action)
{
    MutableBar(bar).Scroll(action);
}

void TrimRange::DragTo(BarId bar, std::int32_t position)
{
    MutableBar(bar).SetPosition(position);
}

void TrimRange::ShowSplitRange(std::int32_t startLine, std::int32_t endLine)
{
    m_startLine = startLine;
    m_endLine = endLine;
    SetLabel(LabelId::start001, std::to_string(startLine));
    SetLabel(LabelId::end001, std::to_string(endLine));
}

void TrimRange::ScrollBar1Change()
{
    StartBarChange(BarId::ScrollBar1, BarId::ScrollBar3, BarId::ScrollBar2);
}

void TrimRange::ScrollBar2Change()
{
    EndBarChange(BarId::ScrollBar2, BarId::ScrollBar4, BarId::ScrollBar1);
}

void TrimRange::ScrollBar3Change()
{
    StartBarChange(BarId::ScrollBar3, BarId::ScrollBar1, BarId::ScrollBar4);
}

void TrimRange::ScrollBar4Change()
{
    EndBarChange(BarId::ScrollBar4, BarId::ScrollBar2, BarId::ScrollBar3);
}

void TrimRange::StartBarChange(BarId self, BarId partner, BarId opposite)
{
    std::int32_t s = Bar(self).Position();
    const std::int32_t e = Bar(opposite).Position();
    if (e - s < kMinimumSpan) {
        s = std::max(e - kMinimumSpan, 1);
        // Runs this handler again, nested; that run stores the same values.
        MutableBar(self).SetPosition(s);
    }
    m_startLine = s;
    m_startMinute = MinuteOf(s);
    // The partner follows where this bar stands, which its bounds may have kept from s.
    MutableBar(partner).SetPosition(Bar(self).Position());
    // The partner's handler may have stored values of its own: show what stands now.
    SetLabel(LabelId::start001, std::to_string(m_startLine));
    SetLabel(LabelId::start002, std::to_string(m_startMinute));
}

void TrimRange::EndBarChange(BarId self, BarId partner, BarId opposite)
{
    std::int32_t e = Bar(self).Position();
    const std::int32_t s = Bar(opposite).Position();
    if (e - s < kMinimumSpan) {
        e = std::min(s + kMinimumSpan, m_recordCount);
        MutableBar(self).SetPosition(e);
    }
    m_endLine = e;
    m_endMinute = MinuteOf(e);
    MutableBar(partner).SetPosition(Bar(self).Position());
    SetLabel(LabelId::end001, std::to_string(m_endLine));
    SetLabel(LabelId::end002, std::to_string(m_endMinute));
}

void TrimRange::SetLabel(LabelId label, std::string text)
{
    m_labels[IndexOf(label)] = std::move(text);
    Report(LabelSet{label, LabelText(label)});
}

void TrimRange::Report(const TrimRangeEvent& event)
{
    if (m_observer) {
        m_observer(event);
    }
    for (const Observer& follower : m_followers) {
        follower(event);
    }
}

} // namespace range
