#include "gac/fileformat.h"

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

std::string_view Chars(std::span<const std::byte> bytes, std::size_t offset, std::size_t length)
{
    if (offset >= bytes.size()) {
        return {};
    }
    const auto piece = bytes.subspan(offset, std::min(length, bytes.size() - offset));
    return {reinterpret_cast<const char*>(piece.data()), piece.size()};
}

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

bool DisagreesWithHeader(const ScanLine& line, const KlmHeader& header)
{
    if (!IsValidTime(line.time)) {
        return true;
    }
    constexpr std::int64_t kSlack = kMsPerDay;
    const std::int64_t at = MillisecondsSinceEpoch(line.time);
    return at < MillisecondsSinceEpoch(header.start) - kSlack ||
           at > MillisecondsSinceEpoch(header.end) + kSlack;
}

void SetReason(FileFormat& format, std::string_view reason)
{
    format.noPicture = reason;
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
        start.size() >= kArchiveHeaderSize ? Chars(start, kArchiveDataSetName, 42) : "";
    format.archiveHeader = start.size() >= kArchiveHeaderSize &&
                           (Chars(start, kArchiveDataFormat, kLevel1b.size()) == kLevel1b ||
                            HasDataSetNameForm(archiveName));
    const auto record = start.subspan(std::min(start.size(), format.LineOffsetInRecord()));

    const std::optional<Satellite> klmNamed =
        NamedSatellite(Chars(record, klmfield::kDataSetName, klmfield::kDataSetNameLength));
    const bool klm = klmNamed && klmNamed->klm && record.size() >= klmfield::kFieldsEnd;
    const std::optional<Satellite> podNamed =
        NamedSatellite(Chars(record, kPodDataSetName, klmfield::kDataSetNameLength));
    const bool pod = podNamed && !podNamed->klm;
    const std::optional<Satellite> archiveNamed =
        format.archiveHeader ? NamedSatellite(archiveName) : std::nullopt;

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
        format.format = GacFormat::PodGac;
        SetReason(format, nopicture::kPreKlm);
    } else if (!klm || format.header.dataType != kGacDataType) {
        SetReason(format, nopicture::kNotLevel1b);
    } else {
        format.format = GacFormat::KlmGac;
        const std::string_view wordSize = Chars(start, kArchiveWordSize, 2);
        const auto line = record.subspan(std::min(record.size(), std::size_t{4608}));
        if (format.archiveHeader && (wordSize == "08" || wordSize == "16")) {
            SetReason(format, nopicture::kEightOrSixteenBit);
        } else if (line.size() >= kDecodedBytes &&
                   DisagreesWithHeader(DecodeScanLine(line), format.header)) {
            SetReason(format, nopicture::kRecordsDisagree);
        }
    }
    return format;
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
