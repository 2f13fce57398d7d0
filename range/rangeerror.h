#pragma once

#include <stdexcept>

namespace range {

/// The one message a range error carries.
inline constexpr const char* kRangeErrorMessage = "Scrollbar property out of range";

/// A scroll bar refused bounds whose maximum lies below their minimum.
class RangeError : public std::runtime_error
{
public:
    /// An error with the message "Scrollbar property out of range".
    RangeError();
};

} // namespace range
