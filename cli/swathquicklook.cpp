#include "cli/commands.h"
#include "cli/failurereport.h"
#include "cli/pngrows.h"
#include "cli/progressbar.h"
#include "gac/ioerror.h"
#include "gac/replacementfile.h"
#include "pass/channelcounts.h"
#include "pass/linescan.h"
#include "pass/pixelplaces.h"

#include <vector>

namespace cli {
namespace {

/// The channels a style shows: its one channel, or the composite's three.
std::vector<int> ChannelsOf(const QuicklookStyle& style)
{
    if (style.channel == 0) {
        return {pass::kRgbChannels.begin(), pass::kRgbChannels.end()};
    }
    return {style.channel};
}

/// The stretch of each shown channel over the whole file: the first of two readings.
std::vector<pass::GreyMap> StretchesOfFile(const gac::RecordFile& input,
                                           const gac::FileFormat& format,
                                           const QuicklookStyle& style)
{
    const std::vector<int> channels = ChannelsOf(style);
    std::vector<pass::CountHistogram> histograms(channels.size());
    pass::ChannelCounts counts(channels);
    pass::ScanRecords(input, {}, [&](gac::RecordView record, std::int32_t) {
        const auto unpacked = counts.Unpack(record.subspan(format.LineOffsetInRecord()));
        for (std::size_t i = 0; i < histograms.size(); ++i) {
            histograms[i].Add(unpacked[i]);
        }
    });
    std::vector<pass::GreyMap> maps;
    for (const pass::CountHistogram& histogram : histograms) {
        maps.push_back(pass::StretchContrast(histogram));
    }
    return maps;
}

} // namespace

ExitCode DrawSwathQuicklook(const gac::RecordFile& input, const std::string& file,
                            const gac::FileFormat& format, const QuicklookStyle& style,
                            pass::SwathRows& rows, std::int32_t lineCount,
                            const std::string& output, const Console& console)
{
    try {
        gac::ReplacementFile png(output);
        PngRows encoder(png, gac::kPixelsPerLine, static_cast<std::uint32_t>(lineCount),
                        rows.BytesPerPixel() == 3);
        ProgressBar progress(console.err, console.showProgress, "quicklook");
        pass::ChannelCounts counts(ChannelsOf(style));
        pass::PixelPlaces places;
        std::int32_t drawn = 0;
        pass::ScanRecords(input, {.endLine = lineCount + 1},
                          [&](gac::RecordView record, std::int32_t line) {
                              const auto bytes = record.subspan(format.LineOffsetInRecord());
                              if (style.grid) {
                                  pass::PlaceLine(bytes, places);
                              }
                              encoder.Add(rows.Row(counts.Unpack(bytes), places));
                              ++drawn;
                              progress.SetSteps(static_cast<std::size_t>(line),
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

ExitCode QuicklookInStyle(const gac::RecordFile& input, const std::string& file,
                          const gac::FileFormat& format, const QuicklookStyle& style,
                          std::int32_t lineCount, const std::string& output, const Console& console)
{
    std::optional<pass::SwathRows> rows;
    try {
        rows.emplace(StretchesOfFile(input, format, style), style.grid);
    } catch (...) {
        return ReportFailure(file, console);
    }
    return DrawSwathQuicklook(input, file, format, style, *rows, lineCount, output, console);
}

} // namespace cli
