#include "pass/channelpicture.h"

#include "gac/ioerror.h"
#include "pass/channelcounts.h"
#include "pass/linescan.h"
#include "pass/picturereading.h"
#include "pass/pixelplaces.h"
#include "pass/rowlines.h"
#include "pass/swathrows.h"

#include <algorithm>
#include <array>

namespace pass {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

} // namespace

std::vector<int> ChannelsShown(int channel)
{
    if (channel == kCompositeChannel) {
        return {kRgbChannels.begin(), kRgbChannels.end()};
    }
    return {channel};
}

std::optional<ChannelPicture> MakeChannelPicture(const std::string& path,
                                                 const gac::FileFormat& format,
                                                 std::int32_t lineCount, std::int32_t rows,
                                                 const PictureStyle& style, std::stop_token stop,
                                                 std::shared_ptr<const SwathMarks> coast)
{
    const gac::RecordFile file(path);
    const gac::LineDecoding decoding(format);
    const std::vector<int> channels = ChannelsShown(style.channel);
    ChannelCounts counts(channels, decoding);
    const LineScanOptions options{.stop = stop, .endLine = lineCount + 1};

    // Two readings, as a quicklook makes them: the stretch needs every count first, and the
    // coastlines every line's places.
    std::optional<CoastTracer> tracer;
    if (style.coastlines && coast == nullptr) {
        tracer.emplace(PackagedCoastlines());
    }
    PixelPlaces places;
    std::vector<CountHistogram> histograms(channels.size());
    std::int32_t read = 0;
    const bool counted =
        ScanLineBytes(file, format, options, [&](std::span<const std::byte> bytes, std::int32_t) {
            const auto unpacked = counts.Unpack(bytes);
            for (std::size_t i = 0; i < histograms.size(); ++i) {
                histograms[i].Add(unpacked[i]);
            }
            if (tracer) {
                PlaceLine(bytes, places, decoding);
                tracer->Add(places);
            }
            ++read;
        });
    if (!counted) {
        return std::nullopt;
    }
    if (read < lineCount) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }

    ChannelPicture picture;
    for (const CountHistogram& histogram : histograms) {
        picture.maps.push_back(StretchContrast(histogram));
    }
    if (tracer) {
        coast = std::make_shared<const SwathMarks>(tracer->Finish());
    }
    if (style.coastlines) {
        picture.coast = std::move(coast);
    }
    SwathRows swath(picture.maps, {.grid = style.grid, .coastlines = style.coastlines});
    picture.rows = std::max(rows, 0);
    picture.bytesPerPixel = swath.BytesPerPixel();
    picture.pixels.reserve(static_cast<std::size_t>(picture.rows) * kPixels *
                           picture.bytesPerPixel);
    RowLines held(channels, decoding);
    std::int32_t row = 0;
    const bool drawn = ScanLineBytes(
        file, format, options, [&](std::span<const std::byte> bytes, std::int32_t line) {
            const auto index = static_cast<std::size_t>(line - 1);
            held.Add(bytes, style.grid,
                     picture.coast != nullptr && index < picture.coast->Lines()
                         ? picture.coast->Line(index)
                         : std::span<const std::uint8_t>());
            if (line + 1 == FirstLineOfRow(row + 1, picture.rows, lineCount)) {
                const auto pixels = held.Draw(swath);
                picture.pixels.insert(picture.pixels.end(), pixels.begin(), pixels.end());
                ++row;
            }
        });
    if (!drawn) {
        return std::nullopt;
    }
    if (row < picture.rows) {
        throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank between the readings
    }
    return picture;
}

} // namespace pass
