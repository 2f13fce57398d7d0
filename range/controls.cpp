#include "range/controls.h"

#include <array>

namespace range {

std::string_view Name(BarId bar) noexcept
{
    static constexpr std::array<std::string_view, kBarCount> kNames{"ScrollBar1", "ScrollBar2",
                                                                    "ScrollBar3", "ScrollBar4"};
    return kNames[IndexOf(bar)];
}

std::string_view Name(LabelId label) noexcept
{
    static constexpr std::array<std::string_view, kLabelCount> kNames{"start001", "end001",
                                                                      "start002", "end002"};
    return kNames[IndexOf(label)];
}

} // namespace range
