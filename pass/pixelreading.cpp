#include "pass/pixelreading.h"

#include "gac/ioerror.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace pass {
namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

/// Which of a line's calibrations channel n's counts take: a visible one (1, 2, 3A) or a
/// thermal one (3B, 4, 5), and its index among them; channel 3's slot holds 3A or 3B.
struct ChannelCalibration
{
    enum
    {
        Visible,
        Thermal,
        None
    } kind;
    std::size_t index;
};

ChannelCalibration CalibrationOf(int channel, Channel3 channel3)
{
    switch (channel) {
    case 1:
    case 2:
        return {ChannelCalibration::Visible, static_cast<std::size_t>(channel - 1)};
    case 3:
        if (channel3 == Channel3::A) {
            return {ChannelCalibration::Visible, 2};
        }
        return {channel3 == Channel3::B ? ChannelCalibration::Thermal : ChannelCalibration::None,
                0};
    default:
        return {ChannelCalibration::Thermal, static_cast<std::size_t>(channel - 3)};
    }
}

} // namespace

PixelMaker::PixelMaker(const gac::FileFormat& format, const ThermalConstants& constants)
    : m_offset(format.LineOffsetInRecord()), m_decoding(format),
      m_formatVersion(format.header.formatVersion), m_constants(constants)
{}

const PixelLine& PixelMaker::Make(gac::RecordView record, std::int32_t line)
{
    return MakeFromLine(record.subspan(m_offset), line);
}

const PixelLine& PixelMaker::MakeFromLine(std::span<const std::byte> bytes, std::int32_t line)
{
    m_line.summary = m_decoding.Summarise(bytes, line);
    m_line.channel3 = static_cast<Channel3>(m_line.summary.bitField & 3U);
    PlaceLine(bytes, m_line.places, m_decoding);
    const LineCalibration calibration = m_decoding.Pod()
                                            ? ReadPodLineCalibration(bytes)
                                            : ReadLineCalibration(bytes, m_formatVersion);
    for (int channel = 1; channel <= gac::kChannels; ++channel) {
        auto& values = m_line.values[static_cast<std::size_t>(channel - 1)];
        const ChannelCalibration which = CalibrationOf(channel, m_line.channel3);
        if (which.kind == ChannelCalibration::None) {
            values.fill(kNoValue);
            continue;
        }
        m_decoding.Unpack(bytes, channel, m_counts);
        if (which.kind == ChannelCalibration::Visible) {
            const VisibleCalibration& visible = calibration.visible[which.index];
            std::ranges::transform(m_counts, values.begin(), [&visible](std::uint16_t count) {
                return static_cast<float>(Reflectance(visible, count));
            });
            continue;
        }
        const ThermalCalibration& thermal = calibration.thermal[which.index];
        const PlanckConstants& constants = m_constants[which.index];
        TemperatureTable& table = m_tables[which.index];
        if (table.stamp == 0 || thermal.a0 != table.calibration.a0 ||
            thermal.a1 != table.calibration.a1 || thermal.a2 != table.calibration.a2) {
            if (++m_stamp == 0) {
                for (TemperatureTable& each : m_tables) {
                    each.stamps.fill(0);
                    each.stamp = 0;
                }
                m_stamp = 1;
            }
            table.calibration = thermal;
            table.stamp = m_stamp;
        }
        std::ranges::transform(m_counts, values.begin(), [&](std::uint16_t count) {
            // Counts are 10 bits wide, so each indexes the tables.
            if (table.stamps[count] != table.stamp) {
                table.stamps[count] = table.stamp;
                table.temperatures[count] =
                    static_cast<float>(BrightnessTemperature(thermal, constants, count));
            }
            return table.temperatures[count];
        });
    }
    return m_line;
}

ThermalConstants ReadFileConstants(const gac::RecordFile& file, const gac::FileFormat& format)
{
    if (format.format == gac::GacFormat::PodGac) {
        return {};
    }
    std::vector<std::byte> header(calibrationfield::kHeaderEnd);
    if (file.ReadAt(static_cast<std::int64_t>(format.LineOffsetInRecord()), header) <
        header.size()) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
    return ReadThermalConstants(header);
}

bool ScanPixels(const gac::RecordFile& file, const gac::FileFormat& format,
                const LineScanOptions& options, const PixelSink& sink)
{
    PixelMaker maker(format, ReadFileConstants(file, format));
    return ScanLineBytes(file, format, options,
                         [&](std::span<const std::byte> bytes, std::int32_t line) {
                             sink(maker.MakeFromLine(bytes, line));
                         });
}

} // namespace pass
