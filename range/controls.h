#pragma once

#include <cstddef>
#include <string_view>

namespace range {

/// The four range bars, named as in the window design. The start-line and start-minute bars
/// are partners, and so are the end-line and end-minute bars; the two line bars are each
/// other's opposites, and so are the two minute bars.
enum class BarId
{
    ScrollBar1, ///< start line
    ScrollBar2, ///< end line
    ScrollBar3, ///< start minute
    ScrollBar4, ///< end minute
};

/// The value labels beside the bars, named as in the window design.
enum class LabelId
{
    start001, ///< the start line
    end001,   ///< the end line
    start002, ///< the start minute
    end002,   ///< the end minute
};

inline constexpr std::size_t kBarCount = 4;
inline constexpr std::size_t kLabelCount = 4;

/// The design name of a bar, "ScrollBar1" to "ScrollBar4": usable as a widget's object name.
std::string_view Name(BarId bar) noexcept;

/// The design name of a label: "start001", "end001", "start002" or "end002".
std::string_view Name(LabelId label) noexcept;

/// The index of a bar or label in arrays of kBarCount or kLabelCount entries.
constexpr std::size_t IndexOf(BarId bar) noexcept
{
    return static_cast<std::size_t>(bar);
}

constexpr std::size_t IndexOf(LabelId label) noexcept
{
    return static_cast<std::size_t>(label);
}

} // namespace range
