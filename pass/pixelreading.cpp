#include "pass/pixelreading.h"

#include "gac/ioerror.h"
#include "pass/readahead.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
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
    MakeInto(bytes, line, m_line);
    return m_line;
}

void PixelMaker::MakeInto(std::span<const std::byte> bytes, std::int32_t line, PixelLine& pixels)
{
    pixels.summary = m_decoding.Summarise(bytes, line);
    pixels.channel3 = static_cast<Channel3>(pixels.summary.bitField & 3U);
    PlaceLine(bytes, pixels.places, m_decoding);
    const LineCalibration calibration = m_decoding.Pod()
                                            ? ReadPodLineCalibration(bytes)
                                            : ReadLineCalibration(bytes, m_formatVersion);
    m_decoding.UnpackAll(bytes, m_counts);
    // Channel n's counts lie in slot n - 1 of each pixel's five; channel 3's slot holds 3A or
    // 3B.
    auto& values = pixels.values;
    Reflectances(calibration.visible[0], m_counts, 0, values[0]);
    Reflectances(calibration.visible[1], m_counts, 1, values[1]);
    switch (pixels.channel3) {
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
}

void PixelMaker::MakeTemperatures(const ThermalCalibration& calibration, std::size_t index,
                                  std::size_t slot, std::span<float, gac::kPixelsPerLine> values)
{
    TemperatureTable& table = m_tables[index];
    const bool same = table.seen && calibration.a0 == table.calibration.a0 &&
                      calibration.a1 == table.calibration.a1 &&
                      calibration.a2 == table.calibration.a2;
    if (!same) {
        // The table's temperatures stay as they are until it is filled again.
        table.calibration = calibration;
        table.seen = true;
        table.filled = false;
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

namespace {

/// Makes the pixels of a block of lines on a thread of its own, while the calling thread makes
/// those of the block before it: two cores share the work of a file.
class BlockMaker
{
public:
    BlockMaker(const gac::FileFormat& format, const ThermalConstants& constants)
        : m_maker(format, constants), m_thread([this](std::stop_token stop) { Run(stop); })
    {}

    ~BlockMaker() { Finish(); }
    BlockMaker(const BlockMaker&) = delete;
    BlockMaker& operator=(const BlockMaker&) = delete;

    /// Starts on the lines of `block`, which must stay as they are until Finish.
    void Start(const LineBlock& block)
    {
        const std::lock_guard lock(m_mutex);
        if (m_pixels.size() < block.Size()) {
            m_pixels.resize(block.Size());
        }
        m_block = &block;
        m_error = nullptr;
        m_changed.notify_all();
    }

    /// Waits until the block started last is done (at once when none is under way).
    void Finish()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_block == nullptr; });
    }

    /// The block's pixels, line by line, once it is done; throws what making them threw.
    std::span<const PixelLine> Pixels(std::size_t lines)
    {
        Finish();
        if (m_error) {
            std::rethrow_exception(m_error);
        }
        return std::span(m_pixels).first(lines);
    }

private:
    void Run(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        while (m_changed.wait(lock, stop, [this] { return m_block != nullptr; })) {
            const LineBlock& block = *m_block;
            lock.unlock();
            std::exception_ptr error;
            try {
                for (std::size_t i = 0; i < block.Size(); ++i) {
                    m_maker.MakeInto(block.Bytes(i), block.lines[i], m_pixels[i]);
                }
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_error = error;
            m_block = nullptr;
            m_changed.notify_all();
        }
    }

    PixelMaker m_maker;
    std::vector<PixelLine> m_pixels;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    const LineBlock* m_block = nullptr;
    std::exception_ptr m_error;
    std::jthread m_thread; // last, so that it stops before the rest goes
};

} // namespace

bool ScanPixels(const gac::RecordFile& file, const gac::FileFormat& format,
                const LineScanOptions& options, const PixelSink& sink)
{
    const ThermalConstants constants = ReadFileConstants(file, format);
    ReadAhead reading(file, format, options);
    PixelMaker maker(format, constants);
    BlockMaker helper(format, constants);
    // Blocks in pairs: the helper makes the second's pixels while this thread makes the
    // first's and hands them on.
    while (std::optional<LineBlock> first = reading.Next()) {
        if (options.stop.stop_requested()) {
            return false;
        }
        std::optional<LineBlock> second = reading.Next();
        if (second) {
            helper.Start(*second);
        }
        {
            // However the sink leaves, the helper is done with the block before it goes.
            const struct Done
            {
                BlockMaker& helper;
                ~Done() { helper.Finish(); }
            } done{helper};
            for (std::size_t i = 0; i < first->Size(); ++i) {
                sink(maker.MakeFromLine(first->Bytes(i), first->lines[i]));
            }
            reading.GiveBack(std::move(*first));
            if (!second) {
                break;
            }
            for (const PixelLine& line : helper.Pixels(second->Size())) {
                sink(line);
            }
        }
        reading.GiveBack(std::move(*second));
    }
    return reading.Whole();
}

} // namespace pass
