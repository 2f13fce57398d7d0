#include "cli/linerange.h"

#include <charconv>

namespace cli {
namespace {

std::optional<std::int32_t> ParseNumber(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<LineRange> ParseLineRange(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = ParseNumber(text.substr(0, colon));
    const auto end = ParseNumber(text.substr(colon + 1));
    if (!start || !end) {
        return std::nullopt;
    }
    return LineRange{*start, *end};
}

std::string WhyOutsideRecords(const LineRange& lines, std::int32_t recordCount)
{
    if (lines.start >= 1 && lines.start < lines.end && lines.end <= recordCount) {
        return {};
    }
    return "--lines " + std::to_string(lines.start) + ":" + std::to_string(lines.end) +
           " must satisfy 1 <= START < END <= " + std::to_string(recordCount) +
           " (the record count)";
}

} // namespace cli
