#include "cli/commands.h"
#include "cli/filereport.h"
#include "cli/pngrows.h"
#include "cli/progressbar.h"
#include "gac/contrast.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/linescan.h"
#include "gac/replacementfile.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

/// The stretch of the channel's counts over the whole file: the first of two readings.
gac::GreyMap StretchOfFile(const std::string& file, const gac::FileFormat& format, int channel)
{
    gac::CountHistogram histogram;
    gac::ScanLines(file, format, {.channel = channel},
                   [&histogram](const gac::LineSummary&, std::span<const std::uint16_t> counts) {
                       histogram.Add(counts);
                   });
    return gac::StretchContrast(histogram);
}

/// The second reading: each line's counts in grey, a row at a time into the PNG.
void WritePicture(const std::string& file, const gac::FileFormat& format, int channel,
                  const gac::GreyMap& grey, std::int32_t lineCount, const std::string& output,
                  const Console& console)
{
    gac::ReplacementFile png(output);
    PngRows rows(png, gac::kPixelsPerLine, static_cast<std::uint32_t>(lineCount));
    ProgressBar progress(console.err, console.showProgress, "quicklook");
    std::array<std::uint8_t, gac::kPixelsPerLine> row{};
    gac::ScanLines(file, format, {.channel = channel},
                   [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                       std::ranges::transform(counts, row.begin(), [&grey](std::uint16_t count) {
                           return grey[std::min<std::size_t>(count, grey.size() - 1)];
                       });
                       rows.Add(row);
                       progress.SetSteps(static_cast<std::size_t>(line.line),
                                         static_cast<std::size_t>(lineCount));
                   });
    png.Commit();
}

} // namespace

ExitCode RunQuicklook(const std::string& file, const std::string& output, int channel,
                      const Console& console)
{
    gac::FileFormat format;
    std::int32_t recordCount = 0;
    gac::GreyMap grey{};
    try {
        recordCount = CountGacRecords(file);
        format = gac::DetectFileFormat(file);
        if (!format.CanDraw()) {
            console.Report(file, "no picture: " + format.noPicture);
            return ExitCode::BadInput;
        }
        if (recordCount < 2) {
            console.Report(file, "no picture: the file holds no scan lines");
            return ExitCode::NothingToDo;
        }
        grey = StretchOfFile(file, format, channel);
    } catch (const gac::IoError& error) {
        console.Report(file, error.what());
        return ExitCode::BadInput;
    }
    try {
        WritePicture(file, format, channel, grey, recordCount - 1, output, console);
    } catch (const gac::IoError& error) {
        console.Report(file, error.what());
        return ExitCode::OutputFailed;
    }
    console.out << output << '\n';
    return ExitCode::Done;
}

} // namespace cli
