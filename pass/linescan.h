#pragma once

#include "gac/fileformat.h"
#include "gac/geopoint.h"
#include "gac/linedecoding.h"
#include "gac/record.h"
#include "gac/scanline.h"
#include "gac/utctime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace pass {

struct LineScanOptions
{
    /// The channel (1 to 5) whose counts go with each line; 0 for none.
    int channel = 0;
    /// Stops the scan between two batches of lines when a stop is requested.
    std::stop_token stop{};
    /// The first line read (1 or more) and the one after the last; 0 reads to the end.
    std::int32_t firstLine = 1;
    std::int32_t endLine = 0;
    /// Whether each summary carries the digest of its line's bytes.
    bool digests = false;
};

/// Receives each line's summary and, when a channel was asked for, its 409 counts (else an
/// empty span). The counts are valid during the call only.
using LineSink =
    std::function<void(const gac::LineSummary& summary, std::span<const std::uint16_t> counts)>;

/// Hands scan lines to a sink from records already read, as ScanLines does with each record
/// it reads.
class LineHandler
{
public:
    /// For `channel` and `digests` as in LineScanOptions; `sink` must outlive the handler.
    /// Throws std::invalid_argument for a channel other than 0 to 5.
    LineHandler(const gac::FileFormat& format, int channel, const LineSink& sink,
                bool digests = false);

    /// Hands the scan line that record `line` of a KLM file holds to the sink, as line `line`.
    void Hand(gac::RecordView record, std::int32_t line);

    /// Hands the scan line whose bytes start at `bytes[0]` (at least as many as the format's
    /// decoder reads) to the sink, as line `line`.
    void HandLine(std::span<const std::byte> bytes, std::int32_t line);

private:
    std::size_t m_offset;
    gac::LineDecoding m_decoding;
    int m_channel;
    bool m_digests;
    const LineSink& m_sink;
    std::array<std::uint16_t, gac::kPixelsPerLine> m_counts{};
};

/// Receives the record that holds scan line `line`; the record is valid during the call only.
using RecordSink = std::function<void(gac::RecordView record, std::int32_t line)>;

/// Receives the bytes of scan line `line`, from its first byte on, at least as many as the
/// format's decoder reads; valid during the call only.
using LineBytesSink = std::function<void(std::span<const std::byte> bytes, std::int32_t line)>;

/// The reading behind ScanLines for either format: hands the bytes of lines options.firstLine
/// (1 or more) up to, not including, options.endLine (0: to the last line, see
/// gac::CountLines) to `sink` in order, read kRecordsPerBatch lines at a time. A KLM file's
/// lines are read as ScanRecords reads them; a POD file's as whole 3220-byte records where
/// `format` lays them out. Returns false when stopped before the last line, true otherwise.
/// Throws IoError, and std::invalid_argument for a first line below 1; what `sink` throws
/// ends the scan.
bool ScanLineBytes(const gac::RecordFile& file, const gac::FileFormat& format,
                   const LineScanOptions& options, const LineBytesSink& sink);

/// The reading behind ScanLines: hands the records of lines options.firstLine (1 or more) up
/// to, not including, options.endLine (0: to the end of the file) to `sink` in order, read in
/// batches of kRecordsPerBatch records, so that whatever is made of a line needs no reading
/// of its own. options.channel and options.digests are not looked at. Returns false when
/// stopped before the last line, true otherwise. Throws IoError, and std::invalid_argument for
/// a first line below 1; what `sink` throws ends the scan.
bool ScanRecords(const gac::RecordFile& file, const LineScanOptions& options,
                 const RecordSink& sink);

/// Reads the scan lines of the file at `path`, line n from the program's record n at the
/// offset `format` gives (a POD file's from its own records: see ScanLineBytes), for n from 1
/// (or options.firstLine) to the line count (or options.endLine - 1), in batches of
/// kRecordsPerBatch records (memory does not grow with the file), and hands each to `sink` in
/// order. Returns false when stopped before the last line, true otherwise. Throws IoError, and
/// std::invalid_argument for a channel other than 0 to 5 or a first line below 1; what `sink`
/// throws ends the scan.
bool ScanLines(const std::string& path, const gac::FileFormat& format,
               const LineScanOptions& options, const LineSink& sink);

/// The same from a file already open.
bool ScanLines(const gac::RecordFile& file, const gac::FileFormat& format,
               const LineScanOptions& options, const LineSink& sink);

/// The summaries of every scan line of the file, or of those before a stop. Throws IoError.
std::vector<gac::LineSummary> CollectLines(const std::string& path, const gac::FileFormat& format,
                                           std::stop_token stop = {});

} // namespace pass
