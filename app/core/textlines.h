#pragma once

#include <string>
#include <string_view>

namespace app {

/// Reads a text line by line the way the settings file is read: a line ends at a carriage
/// return (a line feed right behind it is skipped) or at the end; a line feed alone is an
/// ordinary character; Ctrl-Z marks the end of the text. Past the end, lines are empty.
class TextLines
{
public:
    /// Reads `text`, which must outlive the reader.
    explicit TextLines(std::string_view text);

    /// The next line, without its ending.
    std::string Next();

private:
    std::string_view m_rest;
};

} // namespace app
