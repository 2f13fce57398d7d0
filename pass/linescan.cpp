#include "pass/linescan.h"

#include "gac/podline.h"
#include "gac/recordbatch.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace pass {

LineHandler::LineHandler(const gac::FileFormat& format, int channel, const LineSink& sink,
                         bool digests)
    : m_offset(format.LineOffsetInRecord()), m_decoding(format), m_channel(channel),
      m_digests(digests), m_sink(sink)
{
    if (channel < 0 || channel > gac::kChannels) {
        throw std::invalid_argument("channels are 1 to 5");
    }
}

void LineHandler::Hand(gac::RecordView record, std::int32_t line)
{
    HandLine(record.subspan(m_offset), line);
}

void LineHandler::HandLine(std::span<const std::byte> bytes, std::int32_t line)
{
    gac::LineSummary summary = m_decoding.Summarise(bytes, line);
    if (m_digests) {
        summary.digest = std::hash<std::string_view>{}(std::string_view(
            reinterpret_cast<const char*>(bytes.data()), m_decoding.DigestedBytes()));
    }
    if (m_channel > 0) {
        m_decoding.Unpack(bytes, m_channel, m_counts);
        m_sink(summary, m_counts);
    } else {
        m_sink(summary, {});
    }
}

bool ScanLines(const std::string& path, const gac::FileFormat& format,
               const LineScanOptions& options, const LineSink& sink)
{
    return ScanLines(gac::RecordFile(path), format, options, sink);
}

bool ScanLines(const gac::RecordFile& file, const gac::FileFormat& format,
               const LineScanOptions& options, const LineSink& sink)
{
    LineHandler handler(format, options.channel, sink, options.digests);
    if (format.format != gac::GacFormat::PodGac) {
        // Straight from the records: one call less for every line.
        return ScanRecords(file, options, [&handler](gac::RecordView record, std::int32_t line) {
            handler.Hand(record, line);
        });
    }
    return ScanLineBytes(file, format, options,
                         [&handler](std::span<const std::byte> bytes, std::int32_t line) {
                             handler.HandLine(bytes, line);
                         });
}

bool ScanLineBytes(const gac::RecordFile& file, const gac::FileFormat& format,
                   const LineScanOptions& options, const LineBytesSink& sink)
{
    if (format.format != gac::GacFormat::PodGac) {
        const std::size_t offset = format.LineOffsetInRecord();
        return ScanRecords(file, options, [&](gac::RecordView record, std::int32_t line) {
            sink(record.subspan(offset), line);
        });
    }
    if (options.firstLine < 1) {
        throw std::invalid_argument("lines count from 1");
    }
    const std::int32_t lineCount = gac::CountLines(file, format);
    const std::int32_t end =
        options.endLine > 0 ? std::min(options.endLine, lineCount + 1) : lineCount + 1;
    const auto lineSize = static_cast<std::size_t>(format.LineSize());
    std::vector<std::byte> batch(lineSize * gac::kRecordsPerBatch);
    for (std::int32_t first = options.firstLine; first < end;) {
        if (options.stop.stop_requested()) {
            return false;
        }
        const std::int32_t count = std::min(end - first, gac::kRecordsPerBatch);
        const std::size_t wanted = lineSize * static_cast<std::size_t>(count);
        if (file.ReadAt(format.LineBase() + first * format.LineSize(),
                        std::span(batch).first(wanted)) < wanted) {
            // The file shrank since its lines were counted.
            throw gac::IoError(gac::kReadBeyondEndOfFile);
        }
        for (std::int32_t i = 0; i < count; ++i) {
            sink(std::span(batch).subspan(static_cast<std::size_t>(i) * lineSize, lineSize),
                 first + i);
        }
        first += count;
    }
    return true;
}

bool ScanRecords(const gac::RecordFile& file, const LineScanOptions& options,
                 const RecordSink& sink)
{
    if (options.firstLine < 1) {
        throw std::invalid_argument("lines count from 1");
    }
    const std::int32_t recordCount =
        options.endLine > 0 ? std::min(options.endLine, file.RecordCount()) : file.RecordCount();
    gac::RecordBatch batch(gac::kRecordsPerBatch);
    const std::int32_t next =
        gac::ReadBatches(file, options.firstLine, recordCount, batch, options.stop,
                         [&sink](std::int32_t first, const gac::RecordBatch& read) {
                             for (std::int32_t i = 0; i < read.Size(); ++i) {
                                 sink(read[i], first + i);
                             }
                             return true;
                         });
    if (next >= recordCount) {
        return true;
    }
    if (options.stop.stop_requested()) {
        return false;
    }
    // The file shrank since its records were counted.
    throw gac::IoError(gac::kReadBeyondEndOfFile);
}

std::vector<gac::LineSummary> CollectLines(const std::string& path, const gac::FileFormat& format,
                                           std::stop_token stop)
{
    std::vector<gac::LineSummary> lines;
    ScanLines(path, format, {.channel = 0, .stop = std::move(stop)},
              [&lines](const gac::LineSummary& summary, std::span<const std::uint16_t>) {
                  lines.push_back(summary);
              });
    return lines;
}

} // namespace pass
