// tolvane-cli's own argument parsers, --lines START:END and --time HH:MM[:SS]-HH:MM[:SS], on
// any text.

#include "cli/linerange.h"
#include "cli/timerange.h"
#include "fuzz/fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::int32_t kMsPerDay = 86'400'000;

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
    const std::optional<cli::TimeOfDayRange> range = cli::ParseTimeRange(text);
    if (!range) {
        return;
    }
    for (const std::int32_t ms : {range->startMs, range->endMs}) {
        fuzz::Check(ms >= 0 && ms < kMsPerDay && ms % 1000 == 0, "whole seconds within a day");
    }
    // Written back with seconds, each side is the text's, ":00" added where it had none.
    const std::size_t dash = text.find('-');
    const auto withSeconds = [](std::string_view side) {
        return side.size() == 5 ? std::string(side) + ":00" : std::string(side);
    };
    fuzz::Check(cli::TimeOfDayText(range->startMs) == withSeconds(text.substr(0, dash)) &&
                    cli::TimeOfDayText(range->endMs) == withSeconds(text.substr(dash + 1)),
                "the times are the ones written");
    fuzz::Check(range->Contains(range->startMs) && range->Contains(range->endMs),
                "a range holds both its ends");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    CheckLineRange(text);
    CheckTimeRange(text);
    return 0;
}
