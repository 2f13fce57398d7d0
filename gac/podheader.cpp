#include "gac/podheader.h"

#include "gac/bigendian.h"
#include "gac/bytetext.h"
#include "gac/fileformat.h"

#include <algorithm>
#include <tuple>

namespace gac {
namespace {

constexpr std::uint32_t kDayMask = 0x1FFU;
constexpr std::uint32_t kHighMsMask = 0x7FFU;
constexpr int kTwoDigitYearPivot = 75;

// EBCDIC code page 500 for the characters that names, numbers and flags use.
constexpr std::array<char, 256> EbcdicTable()
{
    std::array<char, 256> table{};
    table.fill('?');
    table[0x00] = '\0';
    table[0x40] = ' ';
    table[0x4B] = '.';
    table[0x4E] = '+';
    table[0x60] = '-';
    table[0x61] = '/';
    table[0x6B] = ',';
    table[0x6D] = '_';
    table[0x7A] = ':';
    constexpr std::string_view kRuns[][2] = {
        {"\xC1", "ABCDEFGHI"}, {"\xD1", "JKLMNOPQR"}, {"\xE2", "STUVWXYZ"},  {"\x81", "abcdefghi"},
        {"\x91", "jklmnopqr"}, {"\xA2", "stuvwxyz"},  {"\xF0", "0123456789"}};
    for (const auto& run : kRuns) {
        const auto first = static_cast<unsigned char>(run[0][0]);
        for (std::size_t i = 0; i < run[1].size(); ++i) {
            table[first + i] = run[1][i];
        }
    }
    return table;
}

constexpr std::array<char, 256> kEbcdic = EbcdicTable();

constexpr char kEbcdicQuestionMark = '\x6F';

constexpr std::array<char, 256> AsciiTable()
{
    std::array<char, 256> table{};
    table.fill(kEbcdicQuestionMark);
    for (std::size_t b = 0; b < kEbcdic.size(); ++b) {
        if (kEbcdic[b] != '?') {
            table[static_cast<unsigned char>(kEbcdic[b])] = static_cast<char>(b);
        }
    }
    return table;
}

constexpr std::array<char, 256> kAsciiToEbcdic = AsciiTable();

/// Each character of `text` replaced by the entry of `table` for its byte.
std::string Translated(std::string_view text, const std::array<char, 256>& table)
{
    std::string translated(text.size(), '\0');
    std::transform(text.begin(), text.end(), translated.begin(),
                   [&table](char c) { return table[static_cast<unsigned char>(c)]; });
    return translated;
}

/// The name at `name` as ASCII, and whether it had to be decoded from EBCDIC to have NOAA's
/// form; the bytes as they stand when neither reading has it.
std::pair<std::string, bool> ReadName(std::string_view name)
{
    if (HasDataSetNameForm(name)) {
        return {std::string(name), false};
    }
    std::string decoded = EbcdicToAscii(name);
    if (HasDataSetNameForm(decoded)) {
        return {std::move(decoded), true};
    }
    return {std::string(name), false};
}

} // namespace

UtcTime DecodePodTime(std::span<const std::byte> bytes, std::size_t offset) noexcept
{
    const std::uint16_t first = ReadU16(bytes, offset);
    const int shortYear = first >> 9U;
    const std::uint32_t ms =
        (ReadU16(bytes, offset + 2) & kHighMsMask) << 16U | ReadU16(bytes, offset + 4);
    return {shortYear > kTwoDigitYearPivot ? 1900 + shortYear : 2000 + shortYear,
            static_cast<std::int32_t>(first & kDayMask), static_cast<std::int32_t>(ms)};
}

std::array<std::uint16_t, 3> EncodePodTime(const UtcTime& time) noexcept
{
    const auto shortYear = static_cast<std::uint32_t>(time.year % 100);
    const auto ms = static_cast<std::uint32_t>(time.msOfDay);
    return {static_cast<std::uint16_t>(shortYear << 9U |
                                       (static_cast<std::uint32_t>(time.dayOfYear) & kDayMask)),
            static_cast<std::uint16_t>(ms >> 16U & kHighMsMask),
            static_cast<std::uint16_t>(ms & 0xFFFFU)};
}

std::string EbcdicToAscii(std::string_view text)
{
    return Translated(text, kEbcdic);
}

std::string AsciiToEbcdic(std::string_view text)
{
    return Translated(text, kAsciiToEbcdic);
}

PodHeader ReadPodHeader(std::span<const std::byte> bytes)
{
    PodHeader header;
    if (bytes.size() < podfield::kProcessingBlock) {
        return header;
    }
    header.spacecraftId = std::to_integer<std::uint8_t>(bytes[podfield::kSpacecraftId]);
    header.dataType = std::to_integer<std::uint8_t>(bytes[podfield::kDataType]);
    header.start = DecodePodTime(bytes, podfield::kStartTime);
    header.scanCount = ReadU16(bytes, podfield::kScanCount);
    header.end = DecodePodTime(bytes, podfield::kEndTime);
    header.processingBlock = CharsAt(bytes, podfield::kProcessingBlock, 7);
    if (bytes.size() >= podfield::kDataGaps + 2) {
        header.dataGaps = ReadU16(bytes, podfield::kDataGaps);
    }
    std::tie(header.dataSetName, header.ebcdicName) =
        ReadName(CharsAt(bytes, podfield::kDataSetName, podfield::kDataSetNameLength));
    return header;
}

std::optional<std::string_view> PodSatelliteName(std::uint8_t id, const UtcTime& start) noexcept
{
    constexpr std::array<std::string_view, 9> kNames{
        "", "NOAA-11", "NOAA-6", "NOAA-14", "NOAA-7", "NOAA-12", "NOAA-8", "NOAA-9", "NOAA-10"};
    constexpr int kNoaa11Launched = 1982;
    if (id == 1 && start.year < kNoaa11Launched) {
        return "TIROS-N";
    }
    if (id == 0 || id >= kNames.size()) {
        return std::nullopt;
    }
    return kNames[id];
}

PodArchiveHeader ReadPodArchiveHeader(std::span<const std::byte> bytes)
{
    PodArchiveHeader archive;
    if (bytes.size() < kPodArchiveHeaderSize) {
        return archive;
    }
    const std::string_view raw = CharsAt(bytes, 0, kPodArchiveHeaderSize);
    const std::string_view name =
        raw.substr(podarchive::kDataSetName, podfield::kDataSetNameLength);
    // Some archives leave the name empty but keep the header's place.
    const bool empty = std::all_of(name.begin(), name.end(), [](char c) { return c == '\0'; });
    if (HasDataSetNameForm(name) || empty) {
        archive = {true, false, std::string(raw)};
    } else if (std::string decoded = EbcdicToAscii(raw);
               HasDataSetNameForm(std::string_view(decoded).substr(podarchive::kDataSetName,
                                                                   podfield::kDataSetNameLength))) {
        archive = {true, true, std::move(decoded)};
    }
    return archive;
}

} // namespace gac
