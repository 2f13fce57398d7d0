#include "pass/pixelreading.h"

#include "gac/ioerror.h"
#include "pass/readahead.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace pass {
namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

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
    m_decoding.UnpackAll(bytes, m_counts);
    // Channel n's counts lie in slot n - 1 of each pixel's five; channel 3's slot holds 3A or
    // 3B.
    auto& values = m_line.values;
    Reflectances(calibration.visible[0], m_counts, 0, values[0]);
    Reflectances(calibration.visible[1], m_counts, 1, values[1]);
    switch (m_line.channel3) {
    case Channel3::A:
        Reflectances(calibration.visible[2], m_counts, 2, values[2]);
        break;
    case Channel3::B:
        MakeTemperatures(calibration.thermal[0], 0, 2, values[2]);
        break;
    default:
        values[2].fill(kNoValue);
        break;
    }
    MakeTemperatures(calibration.thermal[1], 1, 3, values[3]);
    MakeTemperatures(calibration.thermal[2], 2, 4, values[4]);
    return m_line;
}

void PixelMaker::MakeTemperatures(const ThermalCalibration& calibration, std::size_t index,
                                  std::size_t slot, std::span<float, gac::kPixelsPerLine> values)
{
    TemperatureTable& table = m_tables[index];
    const bool same = table.seen && calibration.a0 == table.calibration.a0 &&
                      calibration.a1 == table.calibration.a1 &&
                      calibration.a2 == table.calibration.a2;
    if (!same) {
        table = {calibration, true, false, {}};
        BrightnessTemperatures(calibration, m_constants[index], m_counts, slot, values);
        return;
    }
    if (!table.filled) {
        TemperaturesOfEveryCount(calibration, m_constants[index], table.temperatures);
        table.filled = true;
    }
    LookUpCounts(table.temperatures, m_counts, slot, values);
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
    return ScanLineBytesAhead(file, format, options,
                              [&](std::span<const std::byte> bytes, std::int32_t line) {
                                  sink(maker.MakeFromLine(bytes, line));
                              });
}

} // namespace pass
