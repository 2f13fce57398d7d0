#pragma once

#include <stdexcept>
#include <string>

namespace app {

/// A text that should have held a whole number did not: "'<text>' is not a valid integer value".
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid integer value")
    {}
};

} // namespace app
