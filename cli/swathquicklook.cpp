#include "cli/commands.h"
#include "cli/failurereport.h"
#include "cli/pngrows.h"
#include "cli/progressbar.h"
#include "gac/ioerror.h"
#include "gac/replacementfile.h"
#include "pass/channelcounts.h"
#include "pass/channelpicture.h"
#include "pass/coastmarks.h"
#include "pass/linescan.h"
#include "pass/picturereading.h"
#include "pass/pixelplaces.h"
#include "pass/rowlines.h"

#include <vector>

namespace cli {
namespace {

/// The first of two readings: the stretch of each shown channel over the whole file, whether
/// the pass flies south, and, when asked, where the coastlines cross it.
QuicklookSurvey SurveyOfFile(const gac::RecordFile& input, const gac::FileFormat& format,
                             const QuicklookStyle& style)
{
    const std::vector<int> channels = pass::ChannelsShown(style.channel);
    std::vector<pass::CountHistogram> histograms(channels.size());
    const gac::LineDecoding decoding(format);
    pass::ChannelCounts counts(channels, decoding);
    std::optional<pass::Coastlines> coast;
    std::optional<pass::CoastTracer> tracer;
    if (style.coastlines) {
        tracer.emplace(coast.emplace(pass::Coastlines::Read()));
    }
    pass::PixelPlaces places;
    std::optional<gac::GeoPoint> firstNadir;
    gac::GeoPoint lastNadir;
    pass::ScanLineBytes(input, format, {},
                        [&](std::span<const std::byte> bytes, std::int32_t line) {
                            const auto unpacked = counts.Unpack(bytes);
                            for (std::size_t i = 0; i < histograms.size(); ++i) {
                                histograms[i].Add(unpacked[i]);
                            }
                            lastNadir = decoding.Summarise(bytes, line).nadir;
                            if (!firstNadir) {
                                firstNadir = lastNadir;
                            }
                            if (tracer) {
                                pass::PlaceLine(bytes, places, decoding);
                                tracer->Add(places);
                            }
                        });
    QuicklookSurvey survey;
    for (const pass::CountHistogram& histogram : histograms) {
        survey.maps.push_back(pass::StretchContrast(histogram));
    }
    survey.turn = style.northUp && firstNadir && pass::TurnsNorthUp(*firstNadir, lastNadir);
    if (tracer) {
        survey.coast = tracer->Finish();
    }
    return survey;
}

} // namespace

ExitCode DrawSwathQuicklook(const gac::RecordFile& input, const std::string& file,
                            const gac::FileFormat& format, const QuicklookStyle& style,
                            const QuicklookSurvey& survey, std::int32_t lineCount,
                            const std::string& output, const Console& console)
{
    try {
        pass::SwathRows rows(survey.maps, {.grid = style.grid,
                                           .coastlines = style.coastlines,
                                           .northUp = survey.turn,
                                           .width = style.width});
        const std::int32_t rowCount = pass::ScaledRows(lineCount, rows.Width());
        gac::ReplacementFile png(output);
        PngRows encoder(png, static_cast<std::uint32_t>(rows.Width()),
                        static_cast<std::uint32_t>(rowCount), rows.BytesPerPixel() == 3);
        ProgressBar progress(console.err, console.showProgress, "quicklook");
        pass::RowLines held(pass::ChannelsShown(style.channel), gac::LineDecoding(format));
        // A pass turned north up is written from its last row: the rows are kept until then.
        std::vector<std::uint8_t> turned;
        std::int32_t row = 0;
        std::int32_t drawn = 0;
        pass::ScanLineBytes(
            input, format, {.endLine = lineCount + 1},
            [&](std::span<const std::byte> bytes, std::int32_t line) {
                const auto index = static_cast<std::size_t>(line - 1);
                held.Add(bytes, style.grid,
                         index < survey.coast.Lines() ? survey.coast.Line(index)
                                                      : std::span<const std::uint8_t>());
                if (line + 1 == pass::FirstLineOfRow(row + 1, rowCount, lineCount)) {
                    const auto drawnRow = held.Draw(rows);
                    if (survey.turn) {
                        turned.insert(turned.end(), drawnRow.begin(), drawnRow.end());
                    } else {
                        encoder.Add(drawnRow);
                    }
                    ++row;
                }
                ++drawn;
                progress.SetSteps(static_cast<std::size_t>(line),
                                  static_cast<std::size_t>(lineCount));
            });
        if (drawn < lineCount) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank since it was counted
        }
        const std::size_t rowBytes = static_cast<std::size_t>(rows.Width()) * rows.BytesPerPixel();
        for (std::size_t end = turned.size(); end > 0; end -= rowBytes) {
            encoder.Add(std::span(turned).subspan(end - rowBytes, rowBytes));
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
    QuicklookSurvey survey;
    try {
        survey = SurveyOfFile(input, format, style);
    } catch (...) {
        return ReportFailure(file, console);
    }
    return DrawSwathQuicklook(input, file, format, style, survey, lineCount, output, console);
}

} // namespace cli
