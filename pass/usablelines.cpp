#include "pass/usablelines.h"

#include "pass/linequality.h"
#include "pass/linescan.h"

#include <algorithm>
#include <stdexcept>

namespace pass {

std::vector<gac::ChosenLines> ChooseUsableLines(const gac::RecordFile& file,
                                                const gac::FileFormat& format,
                                                std::span<const gac::LineRun> ranges)
{
    if (format.format == gac::GacFormat::Unknown) {
        throw gac::WholeLinesUnsupported();
    }
    std::vector<gac::ChosenLines> chosen(ranges.size());
    std::int32_t end = 1;
    for (const gac::LineRun& range : ranges) {
        if (range.first < 1) {
            throw std::invalid_argument("scan lines count from 1");
        }
        end = std::max(end, range.end);
    }
    if (end <= 1) {
        return chosen;
    }
    LineJudge judge(format.QualityVersion());
    ScanLines(file, format, {.firstLine = 1, .endLine = end},
              [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                  if (!IsUsable(judge.Judge(line).verdict)) {
                      return;
                  }
                  for (std::size_t i = 0; i < ranges.size(); ++i) {
                      if (line.line >= ranges[i].first && line.line < ranges[i].end) {
                          chosen[i].Add(line);
                      }
                  }
              });
    return chosen;
}

} // namespace pass
