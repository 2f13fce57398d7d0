#include "pass/channelpicture.h"

#include "gac/ioerror.h"
#include "pass/channelcounts.h"
#include "pass/linescan.h"
#include "pass/picturereading.h"
#include "pass/pixelplaces.h"
#include "pass/swathrows.h"

#include <algorithm>
#include <array>

namespace pass {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// The lines of one picture row, kept until the row is drawn: each line's counts of every
/// channel shown, and its places for the grid.
class RowLines
{
public:
    explicit RowLines(std::size_t channels) : m_channels(channels) {}

    void Add(std::span<const std::span<const std::uint16_t>> counts, const PixelPlaces* places)
    {
        if (m_held == m_lines.size()) {
            m_lines.emplace_back();
            m_lines.back().counts.resize(m_channels);
        }
        Held& line = m_lines[m_held++];
        for (std::size_t channel = 0; channel < m_channels; ++channel) {
            std::ranges::copy(counts[channel], line.counts[channel].begin());
        }
        line.hasPlaces = places != nullptr;
        if (places != nullptr) {
            line.places = *places;
        }
    }

    /// The row of the lines added since the last call, drawn by `rows` with `before` the
    /// places of the line before them; the last line's places are kept as the next `before`.
    std::span<const std::uint8_t> Draw(SwathRows& rows, const PixelPlaces*& before)
    {
        m_spans.resize(m_held * m_channels);
        m_swath.resize(m_held);
        for (std::size_t i = 0; i < m_held; ++i) {
            Held& line = m_lines[i];
            for (std::size_t channel = 0; channel < m_channels; ++channel) {
                m_spans[i * m_channels + channel] = line.counts[channel];
            }
            m_swath[i] = {std::span(m_spans).subspan(i * m_channels, m_channels),
                          line.hasPlaces ? &line.places : nullptr,
                          {}};
        }
        const auto row = rows.Row(std::span(m_swath.data(), m_held), before);
        m_before = m_lines[m_held - 1].places;
        before = m_lines[m_held - 1].hasPlaces ? &m_before : nullptr;
        m_held = 0;
        return row;
    }

private:
    struct Held
    {
        std::vector<std::array<std::uint16_t, kPixels>> counts;
        PixelPlaces places;
        bool hasPlaces = false;
    };

    std::size_t m_channels;
    std::vector<Held> m_lines;
    std::size_t m_held = 0;
    std::vector<std::span<const std::uint16_t>> m_spans;
    std::vector<SwathLine> m_swath;
    PixelPlaces m_before;
};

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
                                                 const PictureStyle& style, std::stop_token stop)
{
    const gac::RecordFile file(path);
    const gac::LineDecoding decoding(format);
    const std::vector<int> channels = ChannelsShown(style.channel);
    ChannelCounts counts(channels, decoding);
    const LineScanOptions options{.stop = stop, .endLine = lineCount + 1};

    // Two readings, as a quicklook makes them: the stretch needs every count first.
    std::vector<CountHistogram> histograms(channels.size());
    std::int32_t read = 0;
    const bool counted =
        ScanLineBytes(file, format, options, [&](std::span<const std::byte> bytes, std::int32_t) {
            const auto unpacked = counts.Unpack(bytes);
            for (std::size_t i = 0; i < histograms.size(); ++i) {
                histograms[i].Add(unpacked[i]);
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
    SwathRows swath(picture.maps, {.grid = style.grid});
    picture.rows = std::max(rows, 0);
    picture.bytesPerPixel = swath.BytesPerPixel();
    picture.pixels.reserve(static_cast<std::size_t>(picture.rows) * kPixels *
                           picture.bytesPerPixel);
    RowLines held(channels.size());
    PixelPlaces places;
    const PixelPlaces* before = nullptr;
    std::int32_t row = 0;
    const bool drawn = ScanLineBytes(
        file, format, options, [&](std::span<const std::byte> bytes, std::int32_t line) {
            if (style.grid) {
                PlaceLine(bytes, places, decoding);
            }
            held.Add(counts.Unpack(bytes), style.grid ? &places : nullptr);
            if (line + 1 == FirstLineOfRow(row + 1, picture.rows, lineCount)) {
                const auto pixels = held.Draw(swath, before);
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
