// tolvane-cli's own argument parsers, --lines START:END and --time (times of day, or an
// interval of two date-times), on any text.

#include "cli/linerange.h"
#include "cli/timerange.h"
#include "fuzz/fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

void CheckLineRange(std::string_view text)
{
    const std::optional<cli::LineRange> range = cli::ParseLineRange(text);
    if (!range) {
        return;
    }
    // Taken: two runs of digits around the one colon, read as the numbers they spell.
    fuzz::Check(range->start >= 0 && range->end >= 0, "line numbers have no sign");
    const std::size_t colon = text.find(':');
    fuzz::Check(text.find_first_not_of("0123456789:") == std::string_view::npos &&
                    text.find(':', colon + 1) == std::string_view::npos,
                "a range taken is digits around one colon");
    fuzz::Check(std::stoll(std::string(text.substr(0, colon))) == range->start &&
                    std::stoll(std::string(text.substr(colon + 1))) == range->end,
                "the numbers are the ones written");
}

void CheckTimeRange(std::string_view text)
{
    const std::optional<cli::TimeRange> range = cli::ParseTimeRange(text);
    if (!range) {
        return;
    }
    fuzz::Check(range->start % 1000 == 0 && range->end % 1000 == 0, "whole seconds");
    fuzz::Check(range->Contains(range->start) && range->Contains(range->end),
                "a range holds both its ends");
    if (!range->ofDay) {
        fuzz::Check(range->start <= range->end, "an interval does not end before it starts");
        fuzz::Check(!range->Contains(range->start - 1) && !range->Contains(range->end + 1),
                    "an interval holds nothing outside its ends");
        fuzz::Check(text.find('/') != std::string_view::npos, "an interval is written with '/'");
        return;
    }
    for (const std::int64_t ms : {range->start, range->end}) {
        fuzz::Check(ms >= 0 && ms < kMsPerDay, "times of day lie within a day");
    }
    // Written back with two-digit hours and seconds, each side is the text's.
    const std::size_t dash = text.find('-');
    const auto written = [](std::string_view side) {
        std::string full(side);
        if (full.find(':') == 1) {
            full.insert(0, "0");
        }
        return full.size() == 5 ? full + ":00" : full;
    };
    fuzz::Check(cli::TimeOfDayText(range->start) == written(text.substr(0, dash)) &&
                    cli::TimeOfDayText(range->end) == written(text.substr(dash + 1)),
                "the times are the ones written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    CheckLineRange(text);
    CheckTimeRange(text);
    return 0;
}
