#include "tests/range/probe.h"

#include <utility>
#include <variant>

namespace rangetest {

using range::BarId;
using range::LabelId;

namespace {

struct Describer
{
    std::string operator()(const range::PositionChanged& event) const
    {
        return std::string(Name(event.bar)) + " -> " + std::to_string(event.position);
    }
    std::string operator()(const range::RangeChanged& event) const
    {
        return std::string(Name(event.bar)) + " [" + std::to_string(event.minimum) + ", " +
               std::to_string(event.maximum) + "]";
    }
    std::string operator()(const range::LabelSet& event) const
    {
        return std::string(Name(event.label)) + " = " + event.text;
    }
};

} // namespace

std::string Describe(const range::TrimRangeEvent& event)
{
    return std::visit(Describer{}, event);
}

EventLog::EventLog(range::TrimRange& range)
{
    range.SetObserver(
        [this](const range::TrimRangeEvent& event) { m_events.push_back(Describe(event)); });
}

std::vector<std::string> EventLog::Take()
{
    return std::exchange(m_events, {});
}

std::string BarsOf(const range::TrimRange& range)
{
    std::string text;
    for (const BarId id :
         {BarId::ScrollBar1, BarId::ScrollBar2, BarId::ScrollBar3, BarId::ScrollBar4}) {
        const range::ScrollBar& bar = range.Bar(id);
        // Appended piece by piece: "text" + std::string makes GCC 12 warn in Release builds.
        text.append(text.empty() ? "" : " ").append(std::to_string(bar.Min()));
        text.append("..").append(std::to_string(bar.Max()));
        text.append("@").append(std::to_string(bar.Position()));
    }
    return text;
}

std::string LabelsOf(const range::TrimRange& range)
{
    return range.LabelText(LabelId::start001) + "|" + range.LabelText(LabelId::end001) + "|" +
           range.LabelText(LabelId::start002) + "|" + range.LabelText(LabelId::end002);
}

std::string ValuesOf(const range::TrimRange& range)
{
    return std::to_string(range.StartLine()) + "-" + std::to_string(range.EndLine()) + " " +
           std::to_string(range.StartMinute()) + "-" + std::to_string(range.EndMinute());
}

void Select(range::TrimRange& range, std::int32_t recordCount)
{
    range.SetRecordCount(recordCount);
    range.ResetTrimRange();
}

} // namespace rangetest
