#include "cli/linetimes.h"

#include "pass/linescan.h"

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

} // namespace cli
