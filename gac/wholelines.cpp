#include "gac/wholelines.h"

#include "gac/archivefields.h"
#include "gac/bigendian.h"
#include "gac/bytetext.h"
#include "gac/fileformat.h"
#include "gac/klmheader.h"
#include "gac/recordbatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace gac {
namespace {

constexpr std::int64_t kMsPerMinute = 60'000;

void PutText(std::span<std::byte> bytes, std::size_t at, const std::string& text)
{
    std::transform(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char c) { return static_cast<std::byte>(c); });
}

/// Writes `text`, which must be `field.length` characters long, in place of the field.
void PutText(std::span<std::byte> bytes, TextField field, const std::string& text)
{
    PutText(bytes, field.offset, text);
}

/// `value` in `width` digits with leading zeros; a value too long for the field keeps its
/// lowest digits, so the field never grows.
std::string Digits(std::int64_t value, std::size_t width)
{
    const std::string digits = std::to_string(std::max<std::int64_t>(value, 0));
    if (digits.size() >= width) {
        return digits.substr(digits.size() - width);
    }
    return std::string(width - digits.size(), '0') + digits;
}

/// "+51", "-010": a sign, then whole degrees (halves away from zero) in `width` - 1 digits.
std::string SignedDegrees(std::int32_t tenThousandths, std::size_t width)
{
    const long degrees = std::lround(tenThousandths / 1e4);
    std::string text(1, degrees < 0 ? '-' : '+');
    text += Digits(std::labs(degrees), width - 1);
    return text;
}

std::int64_t Hour(const UtcTime& time)
{
    return time.msOfDay / (60 * kMsPerMinute);
}

std::int64_t Minute(const UtcTime& time)
{
    return time.msOfDay / kMsPerMinute % 60;
}

/// "1022": the hour and minute of `time`, cut to the minute.
std::string HourMinute(const UtcTime& time)
{
    return Digits(Hour(time), 2) + Digits(Minute(time), 2);
}

/// The archive header's two sets of places: the bounds of the order and those of the data.
struct PlaceFields
{
    TextField firstLatitude;
    TextField lastLatitude;
    TextField firstLongitude;
    TextField lastLongitude;
};

constexpr PlaceFields kOrderBounds{archivefield::kStartLatitude, archivefield::kEndLatitude,
                                   archivefield::kStartLongitude, archivefield::kEndLongitude};
constexpr PlaceFields kDataBounds{archivefield::kFirstLatitude, archivefield::kLastLatitude,
                                  archivefield::kFirstLongitude, archivefield::kLastLongitude};

std::uint16_t Clamped16(std::int64_t value)
{
    return static_cast<std::uint16_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint16_t>::max()));
}

} // namespace

WholeLinesUnsupported::WholeLinesUnsupported() : std::runtime_error(kWholeLinesUnsupportedText) {}

void KeptLines::Add(const LineSummary& line)
{
    if (m_count == 0) {
        m_first = line;
    } else {
        const std::int64_t step = std::int64_t{line.scanLineNumber} - m_last.scanLineNumber;
        m_missing += std::max<std::int64_t>(step - 1, 0);
        m_gaps += line.gapBefore ? 1 : 0;
    }
    m_last = line;
    ++m_count;
}

void RewriteArchiveHeader(std::span<std::byte> archiveHeader, const KeptLines& kept)
{
    using namespace archivefield;
    PutText(archiveHeader, kRecordCount,
            Digits(std::int64_t{kept.Count()} + 1, kRecordCount.length));
    if (kept.Count() == 0) {
        return;
    }
    const LineSummary& first = kept.First();
    const LineSummary& last = kept.Last();
    // The order's bounds and the data's own first and last places agree: the order is what
    // was kept.
    for (const PlaceFields& fields : {kOrderBounds, kDataBounds}) {
        PutText(archiveHeader, fields.firstLatitude,
                SignedDegrees(first.nadir.latitude, fields.firstLatitude.length));
        PutText(archiveHeader, fields.lastLatitude,
                SignedDegrees(last.nadir.latitude, fields.lastLatitude.length));
        PutText(archiveHeader, fields.firstLongitude,
                SignedDegrees(first.nadir.longitude, fields.firstLongitude.length));
        PutText(archiveHeader, fields.lastLongitude,
                SignedDegrees(last.nadir.longitude, fields.lastLongitude.length));
    }
    PutText(archiveHeader, kStartHour, Digits(Hour(first.time), kStartHour.length));
    PutText(archiveHeader, kStartMinute, Digits(Minute(first.time), kStartMinute.length));
    const std::int64_t lasting =
        MillisecondsSinceEpoch(last.time) - MillisecondsSinceEpoch(first.time);
    PutText(archiveHeader, kDuration,
            Digits((lasting + kMsPerMinute - 1) / kMsPerMinute, kDuration.length));
    RewriteDataSetName(archiveHeader.subspan(kDataSetName.offset, kDataSetName.length), kept);
}

void RewriteHeaderRecord(std::span<std::byte> headerRecord, const KeptLines& kept)
{
    using namespace klmfield;
    RequireHeaderFields(headerRecord.size());
    PutU16(headerRecord, kDataRecords, Clamped16(kept.Count()));
    PutU16(headerRecord, kMissingLines, Clamped16(kept.MissingLines()));
    PutU16(headerRecord, kDataGaps, Clamped16(kept.DataGaps()));
    if (kept.Count() > 0) {
        WriteDataTimes(headerRecord, kept.First().time, kept.Last().time);
    }
    RewriteDataSetName(headerRecord.subspan(kDataSetName, kDataSetNameLength), kept);
}

void RewriteDataSetName(std::span<std::byte> name, const KeptLines& kept)
{
    using namespace datasetname;
    if (kept.Count() == 0 || !HasDataSetNameForm(AsChars(name))) {
        return;
    }
    const UtcTime& first = kept.First().time;
    PutText(name, kDay, Digits(first.year % 100, 2) + Digits(first.dayOfYear, 3));
    PutText(name, kStart, HourMinute(first));
    PutText(name, kEnd, HourMinute(kept.Last().time));
}

namespace {

/// Writes `text` at `at`, encoded as the header holds its text.
void PutPodText(std::span<std::byte> bytes, std::size_t at, const std::string& text, bool ebcdic)
{
    PutText(bytes, at, ebcdic ? AsciiToEbcdic(text) : text);
}

/// RewriteDataSetName for a name held in EBCDIC where `ebcdic`.
void RewritePodDataSetName(std::span<std::byte> name, const KeptLines& kept, bool ebcdic)
{
    if (!ebcdic) {
        RewriteDataSetName(name, kept);
        return;
    }
    const std::string before = EbcdicToAscii(AsChars(name));
    std::string after = before;
    RewriteDataSetName(std::as_writable_bytes(std::span(after)), kept);
    // A name of NOAA's form is letters, digits and dots alone, which encode back as they were;
    // any other name is left as it stands.
    if (after != before) {
        PutPodText(name, 0, after, true);
    }
}

} // namespace

void RewritePodHeaderRecord(std::span<std::byte> headerRecord, const KeptLines& kept,
                            bool ebcdicName)
{
    using namespace podfield;
    if (headerRecord.size() < kFieldsEnd) {
        throw std::invalid_argument("a POD header record holds " + std::to_string(kFieldsEnd) +
                                    " bytes of fields");
    }
    PutU16(headerRecord, kScanCount, Clamped16(kept.Count()));
    if (kept.Count() == 0) {
        return;
    }
    PutU16(headerRecord, kDataGaps, Clamped16(kept.DataGaps()));
    for (const auto& [time, at] :
         {std::pair{kept.First().time, kStartTime}, std::pair{kept.Last().time, kEndTime}}) {
        const std::array<std::uint16_t, 3> words = EncodePodTime(time);
        for (std::size_t i = 0; i < words.size(); ++i) {
            PutU16(headerRecord, at + 2 * i, words[i]);
        }
    }
    RewritePodDataSetName(headerRecord.subspan(kDataSetName, kDataSetNameLength), kept, ebcdicName);
}

void RewritePodArchiveHeader(std::span<std::byte> archiveHeader, const KeptLines& kept, bool ebcdic)
{
    using namespace podarchive;
    const std::span name = archiveHeader.subspan(kDataSetName, podfield::kDataSetNameLength);
    if (kept.Count() == 0 ||
        std::ranges::all_of(name, [](std::byte b) { return b == std::byte{0}; })) {
        return;
    }
    const LineSummary& first = kept.First();
    const LineSummary& last = kept.Last();
    const auto put = [&](std::size_t at, const std::string& text) {
        PutPodText(archiveHeader, at, text, ebcdic);
    };
    put(kFirstLatitude, SignedDegrees(first.nadir.latitude, 3));
    put(kLastLatitude, SignedDegrees(last.nadir.latitude, 3));
    put(kFirstLongitude, SignedDegrees(first.nadir.longitude, 4));
    put(kLastLongitude, SignedDegrees(last.nadir.longitude, 4));
    put(kStartHour, Digits(Hour(first.time), 2));
    put(kStartMinute, Digits(Minute(first.time), 2));
    const std::int64_t lasting =
        MillisecondsSinceEpoch(last.time) - MillisecondsSinceEpoch(first.time);
    put(kMinutes, Digits((lasting + kMsPerMinute - 1) / kMsPerMinute, 3));
    RewritePodDataSetName(name, kept, ebcdic);
}

void ChosenLines::Add(const LineSummary& line)
{
    if (!m_runs.empty() && m_runs.back().end == line.line) {
        m_runs.back().end = line.line + 1;
    } else {
        m_runs.push_back({line.line, line.line + 1});
    }
    m_kept.Add(line);
}

namespace {

/// The input's headers as they stand, and where its lines start.
struct InputHeads
{
    WholeLinesHead head;
    bool archiveHeader = false;
};

InputHeads ReadHeads(const RecordFile& input)
{
    std::vector<std::byte> start(kDetectionBytes);
    start.resize(static_cast<std::size_t>(input.ReadRecords(0, start)) * kRecordBytes);
    const FileFormat format = DetectFormat(start);
    if (format.format != GacFormat::KlmGac) {
        throw WholeLinesUnsupported();
    }
    InputHeads heads;
    heads.archiveHeader = format.archiveHeader;
    WholeLinesHead& head = heads.head;
    head.lineOffset = format.LineOffsetInRecord();
    if (start.size() < head.lineOffset + kRecordBytes) {
        throw IoError(kReadBeyondEndOfFile); // the header record is cut short
    }
    head.bytes.assign(start.begin(),
                      start.begin() + static_cast<std::ptrdiff_t>(head.lineOffset + kRecordBytes));
    return heads;
}

WholeLinesHead Rewritten(InputHeads heads, const KeptLines& kept)
{
    WholeLinesHead& head = heads.head;
    RewriteHeaderRecord(std::span(head.bytes).subspan(head.lineOffset), kept);
    if (heads.archiveHeader) {
        RewriteArchiveHeader(std::span(head.bytes).first(kArchiveHeaderSize), kept);
    }
    return std::move(head);
}

} // namespace

KeptLines ReadKeptLines(std::span<const InputLines> runs)
{
    // Everything a line says about itself lies in its first bytes, inside the record of its
    // number, so the kept lines are read as records.
    KeptLines kept;
    RecordBatch batch(kRecordsPerBatch);
    for (const InputLines& run : runs) {
        ReadBatches(*run.file, run.lines.first, run.lines.end, batch, {},
                    [&](std::int32_t first, RecordBatch& read) {
                        for (std::int32_t i = 0; i < read.Size(); ++i) {
                            kept.Add(SummariseLine(read[i].subspan(run.lineOffset), first + i));
                        }
                        return true;
                    });
    }
    return kept;
}

WholeLinesHead ReadWholeLinesHead(const RecordFile& input, std::int32_t firstLine,
                                  std::int32_t endLine)
{
    if (firstLine < 1) {
        throw std::invalid_argument("scan lines count from 1");
    }
    InputHeads heads = ReadHeads(input);
    const InputLines lines{&input, heads.head.lineOffset, {firstLine, endLine}};
    return Rewritten(std::move(heads), ReadKeptLines(std::span(&lines, 1)));
}

WholeLinesHead ReadWholeLinesHead(const RecordFile& input, const KeptLines& kept)
{
    return Rewritten(ReadHeads(input), kept);
}

} // namespace gac
