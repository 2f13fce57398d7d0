#include "cli/linetimes.h"

#include "pass/linescan.h"

#include <stop_token>

namespace cli {

std::optional<LineRange> LinesWithin(const gac::RecordFile& input, const gac::FileFormat& format,
                                     const TimeRange& range)
{
    std::optional<LineRange> found;
    pass::ScanLines(input, format, {},
                    [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                        if (!gac::IsValidTime(line.time) ||
                            !range.Contains(gac::MillisecondsSinceEpoch(line.time))) {
                            return;
                        }
                        if (!found) {
                            found = LineRange{line.line, line.line + 1};
                        }
                        found->end = line.line + 1;
                    });
    return found;
}

std::optional<std::int32_t> FirstLineAfter(const gac::RecordFile& input,
                                           const gac::FileFormat& format,
                                           const gac::UtcTime& covered)
{
    std::optional<std::int32_t> found;
    std::stop_source stop;
    pass::ScanLines(input, format, {.channel = 0, .stop = stop.get_token()},
                    [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                        if (!found && gac::IsValidTime(line.time) && line.time > covered) {
                            found = line.line;
                            stop.request_stop();
                        }
                    });
    return found;
}

} // namespace cli
