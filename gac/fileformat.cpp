#include "gac/fileformat.h"

#include "gac/bigendian.h"
#include "gac/bytetext.h"
#include "gac/podline.h"
#include "gac/record.h"
#include "gac/satellites.h"
#include "gac/scanline.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace gac {
namespace {

// Archive header fields (0-based offsets).
constexpr std::size_t kArchiveDataSetName = 30;
constexpr std::size_t kArchiveWordSize = 117;
constexpr std::size_t kArchiveDataFormat = 161;
constexpr std::string_view kLevel1b = "NOAA Level 1b";
// Where a POD header record holds its data set name.
constexpr std::size_t kPodDataSetName = 40;

// The form of a data set name: 'a' a letter or digit, '#' a digit, anything else itself.
constexpr std::string_view kDataSetNameForm = "aaa.aaaa.aa.D#####.S####.E####.B#######.aa";

} // namespace

bool HasDataSetNameForm(std::string_view name)
{
    if (name.size() < kDataSetNameForm.size()) {
        return false;
    }
    return std::equal(kDataSetNameForm.begin(), kDataSetNameForm.end(), name.begin(),
                      [](char form, char c) {
                          const auto u = static_cast<unsigned char>(c);
                          switch (form) {
                          case 'a':
                              return std::isalnum(u) != 0;
                          case '#':
                              return std::isdigit(u) != 0;
                          default:
                              return form == c;
                          }
                      });
}

namespace {

/// The satellite a data set name of NOAA's form names, if it does.
std::optional<Satellite> NamedSatellite(std::string_view name)
{
    if (!HasDataSetNameForm(name)) {
        return std::nullopt;
    }
    return SatelliteByCode(name.substr(9, 2));
}

bool DisagreesWithHeader(const UtcTime& line, const UtcTime& start, const UtcTime& end)
{
    if (!IsValidTime(line)) {
        return true;
    }
    constexpr std::int64_t kSlack = kMsPerDay;
    const std::int64_t at = MillisecondsSinceEpoch(line);
    return at < MillisecondsSinceEpoch(start) - kSlack || at > MillisecondsSinceEpoch(end) + kSlack;
}

void SetReason(FileFormat& format, std::string_view reason)
{
    format.noPicture = reason;
}

bool IsEightOrSixteenBit(std::string_view wordSize)
{
    return wordSize == "08" || wordSize == "16";
}

bool IsZero(std::span<const std::byte> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; });
}

/// The POD file `start` begins, when its header record stands where a POD file holds it.
std::optional<FileFormat> DetectPod(std::span<const std::byte> start)
{
    FileFormat format;
    format.format = GacFormat::PodGac;
    format.pod.archiveHeader = ReadPodArchiveHeader(start);
    const std::size_t headerAt = format.pod.HeaderOffset();
    if (start.size() < headerAt + podfield::kFieldsEnd) {
        return std::nullopt;
    }
    format.podHeader = ReadPodHeader(start.subspan(headerAt));
    const PodHeader& header = format.podHeader;
    const std::optional<Satellite> named = NamedSatellite(header.dataSetName);
    const std::optional<Satellite> archiveNamed =
        format.pod.archiveHeader.present
            ? NamedSatellite(std::string_view(format.pod.archiveHeader.text)
                                 .substr(podarchive::kDataSetName, podfield::kDataSetNameLength))
            : std::nullopt;
    const std::optional<std::string_view> byId =
        PodSatelliteName(header.spacecraftId, header.start);
    const bool podNamed = named && !named->klm;
    if (!podNamed && !(archiveNamed && !archiveNamed->klm && byId)) {
        return std::nullopt;
    }
    format.satellite = byId ? *byId : (podNamed ? named->name : archiveNamed->name);

    // The unused record of a blocked file holds zeros where a scan line has its number and time.
    const auto next = start.subspan(std::min(start.size(), headerAt + kPodRecordSize));
    constexpr std::size_t kNumberAndTime = podline::kQuality;
    format.pod.blocked = next.size() >= kNumberAndTime && IsZero(next.first(kNumberAndTime));

    const auto line = start.subspan(
        std::min(start.size(), static_cast<std::size_t>(format.LineBase() + format.LineSize())));
    if (format.pod.archiveHeader.present &&
        IsEightOrSixteenBit(
            std::string_view(format.pod.archiveHeader.text).substr(podarchive::kWordSize, 2))) {
        SetReason(format, nopicture::kEightOrSixteenBit);
    } else if (line.size() >= kNumberAndTime &&
               DisagreesWithHeader(DecodePodTime(line, podline::kTime), header.start, header.end)) {
        SetReason(format, nopicture::kRecordsDisagree);
    }
    return format;
}

} // namespace

std::string_view FormatName(GacFormat format) noexcept
{
    switch (format) {
    case GacFormat::KlmGac:
        return "klm-gac";
    case GacFormat::PodGac:
        return "pod-gac";
    case GacFormat::Unknown:
        break;
    }
    return "unknown";
}

FileFormat DetectFormat(std::span<const std::byte> start) noexcept
{
    FileFormat format;
    const std::string_view archiveName =
        start.size() >= kArchiveHeaderSize ? CharsAt(start, kArchiveDataSetName, 42) : "";
    format.archiveHeader = start.size() >= kArchiveHeaderSize &&
                           (CharsAt(start, kArchiveDataFormat, kLevel1b.size()) == kLevel1b ||
                            HasDataSetNameForm(archiveName));
    const auto record = start.subspan(std::min(start.size(), format.LineOffsetInRecord()));

    const std::optional<Satellite> klmNamed =
        NamedSatellite(CharsAt(record, klmfield::kDataSetName, klmfield::kDataSetNameLength));
    const bool klm = klmNamed && klmNamed->klm && record.size() >= klmfield::kFieldsEnd;
    const std::optional<Satellite> podNamed =
        NamedSatellite(CharsAt(record, kPodDataSetName, klmfield::kDataSetNameLength));
    const bool pod = podNamed && !podNamed->klm;
    const std::optional<Satellite> archiveNamed =
        format.archiveHeader ? NamedSatellite(archiveName) : std::nullopt;

    if (!klm) {
        if (std::optional<FileFormat> podFile = DetectPod(start)) {
            return *podFile;
        }
    }
    if (klm) {
        format.header = ReadKlmHeader(record);
        const std::optional<Satellite> byId = SatelliteByKlmId(format.header.spacecraftId);
        format.satellite = byId ? byId->name : klmNamed->name;
    } else if (pod) {
        format.satellite = podNamed->name;
    } else if (archiveNamed) {
        format.satellite = archiveNamed->name;
    }

    if (!format.archiveHeader && !klm && !pod) {
        SetReason(format, nopicture::kNoArchiveHeader);
    } else if (pod || (!klm && archiveNamed && !archiveNamed->klm)) {
        // Named, but not laid out as a POD file: not a format this program can name surely.
        SetReason(format, nopicture::kNotPodRecords);
    } else if (!klm || format.header.dataType != kGacDataType) {
        SetReason(format, nopicture::kNotLevel1b);
    } else {
        format.format = GacFormat::KlmGac;
        const std::string_view wordSize = CharsAt(start, kArchiveWordSize, 2);
        const auto line = record.subspan(std::min(record.size(), std::size_t{4608}));
        if (format.archiveHeader && IsEightOrSixteenBit(wordSize)) {
            SetReason(format, nopicture::kEightOrSixteenBit);
        } else if (line.size() >= kDecodedBytes &&
                   DisagreesWithHeader(DecodeScanLine(line).time, format.header.start,
                                       format.header.end)) {
            SetReason(format, nopicture::kRecordsDisagree);
        }
    }
    return format;
}

std::uint16_t FileFormat::QualityVersion() const
{
    return format == GacFormat::PodGac ? kPodQualityVersion : header.formatVersion;
}

std::int64_t FileFormat::LineSize() const
{
    return format == GacFormat::PodGac ? static_cast<std::int64_t>(kPodRecordSize) : kRecordSize;
}

std::int64_t FileFormat::LineBase() const
{
    if (format != GacFormat::PodGac) {
        return static_cast<std::int64_t>(LineOffsetInRecord());
    }
    const auto headerAt = static_cast<std::int64_t>(pod.HeaderOffset());
    return pod.blocked ? headerAt + LineSize() : headerAt;
}

std::int32_t CountLines(const RecordFile& file, const FileFormat& format)
{
    if (format.format != GacFormat::PodGac) {
        return std::max(file.RecordCount() - 1, 0);
    }
    const std::int64_t base = format.LineBase();
    const std::int64_t size = format.LineSize();
    auto lines =
        static_cast<std::int32_t>(std::max<std::int64_t>((file.Size() - base) / size - 1, 0));
    if (format.pod.blocked && lines > 0 && lines % 2 == 0) {
        // A blocked file of an odd number of lines ends with an unused record that fills its
        // last block. The file's size cannot tell it from a line, as either way the file is
        // whole blocks; the header record's count of lines can, where it is one of the two.
        // Where it is neither, the last record is the unused one when it is all zeros: a line,
        // even one without number and time, still holds places, telemetry or counts.
        const std::int32_t stated = format.podHeader.scanCount;
        if (stated == lines - 1) {
            --lines;
        } else if (stated != lines) {
            std::vector<std::byte> last(kPodRecordSize);
            if (file.ReadAt(base + lines * size, last) == last.size() && IsZero(last)) {
                --lines;
            }
        }
    }
    return lines;
}

std::int32_t CountFileRecords(const RecordFile& file, const FileFormat& format)
{
    if (format.format != GacFormat::PodGac) {
        return file.RecordCount();
    }
    const auto headerEnd = static_cast<std::int64_t>(format.pod.HeaderOffset() + kPodRecordSize);
    return file.Size() < headerEnd ? 0 : CountLines(file, format) + 1;
}

FileFormat DetectFileFormat(const std::string& path)
{
    return DetectFileFormat(RecordFile(path));
}

FileFormat DetectFileFormat(const RecordFile& file)
{
    std::vector<std::byte> start(kDetectionBytes);
    start.resize(file.ReadAt(0, start));
    return DetectFormat(start);
}

} // namespace gac
