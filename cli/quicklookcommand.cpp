#include "cli/commands.h"
#include "cli/failurereport.h"
#include "cli/filereport.h"
#include "cli/pngrows.h"
#include "cli/progressbar.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/replacementfile.h"
#include "pass/contrast.h"
#include "pass/linescan.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cli {
namespace {

/// The stretch of the channel's counts over the whole file: the first of two readings.
pass::GreyMap StretchOfFile(const gac::RecordFile& input, const gac::FileFormat& format,
                            int channel)
{
    pass::CountHistogram histogram;
    pass::ScanLines(input, format, {.channel = channel},
                    [&histogram](const gac::LineSummary&, std::span<const std::uint16_t> counts) {
                        histogram.Add(counts);
                    });
    return pass::StretchContrast(histogram);
}

} // namespace

ExitCode DrawQuicklook(const gac::RecordFile& input, const std::string& file,
                       const gac::FileFormat& format, int channel, const pass::GreyMap& grey,
                       std::int32_t lineCount, const std::string& output, const Console& console)
{
    try {
        gac::ReplacementFile png(output);
        PngRows rows(png, gac::kPixelsPerLine, static_cast<std::uint32_t>(lineCount));
        ProgressBar progress(console.err, console.showProgress, "quicklook");
        std::array<std::uint8_t, gac::kPixelsPerLine> row{};
        std::int32_t drawn = 0;
        pass::ScanLines(input, format, {.channel = channel, .endLine = lineCount + 1},
                        [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                            std::ranges::transform(
                                counts, row.begin(), [&grey](std::uint16_t count) {
                                    return grey[std::min<std::size_t>(count, grey.size() - 1)];
                                });
                            rows.Add(row);
                            ++drawn;
                            progress.SetSteps(static_cast<std::size_t>(line.line),
                                              static_cast<std::size_t>(lineCount));
                        });
        if (drawn < lineCount) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank since it was counted
        }
        png.Commit();
    } catch (...) {
        return ReportFailure(file, console);
    }
    console.Line(output);
    return ExitCode::Done;
}

ExitCode RunQuicklook(const std::string& file, const std::string& output, int channel,
                      const Console& console)
{
    std::optional<gac::RecordFile> input;
    gac::FileFormat format;
    std::int32_t recordCount = 0;
    pass::GreyMap grey{};
    try {
        input.emplace(file);
        recordCount = CountGacRecords(*input);
        format = gac::DetectFileFormat(*input);
        if (!format.CanDraw()) {
            console.Report(file, "no picture: " + format.noPicture);
            return ExitCode::BadInput;
        }
        if (recordCount < 2) {
            console.Report(file, "no picture: the file holds no scan lines");
            return ExitCode::NothingToDo;
        }
        grey = StretchOfFile(*input, format, channel);
    } catch (...) {
        return ReportFailure(file, console);
    }
    return DrawQuicklook(*input, file, format, channel, grey, recordCount - 1, output, console);
}

} // namespace cli
