#include "app/core/textlines.h"

namespace app {

TextLines::TextLines(std::string_view text) : m_rest(text.substr(0, text.find('\x1a'))) {}

std::string TextLines::Next()
{
    const auto end = m_rest.find('\r');
    std::string line(m_rest.substr(0, end));
    if (end == std::string_view::npos) {
        m_rest = {};
        return line;
    }
    m_rest.remove_prefix(end + 1);
    if (m_rest.starts_with('\n')) {
        m_rest.remove_prefix(1);
    }
    return line;
}

} // namespace app
