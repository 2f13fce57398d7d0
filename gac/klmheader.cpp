#include "gac/klmheader.h"

#include "gac/bigendian.h"
#include "gac/bytetext.h"

#include <stdexcept>

namespace gac {
namespace {

std::string Text(std::span<const std::byte> bytes, std::size_t offset, std::size_t length)
{
    return std::string(AsChars(bytes.subspan(offset, length)));
}

UtcTime Time(std::span<const std::byte> bytes, std::size_t year, std::size_t day, std::size_t ms)
{
    return {ReadU16(bytes, year), ReadU16(bytes, day),
            static_cast<std::int32_t>(ReadU32(bytes, ms))};
}

void PutTime(std::span<std::byte> bytes, std::size_t year, std::size_t day, std::size_t ms,
             std::size_t dayCount, const UtcTime& time)
{
    PutU32(
        bytes, dayCount,
        static_cast<std::uint32_t>(MillisecondsSinceEpoch(time) / kMsPerDay + kDaysFrom1950To1970));
    PutU16(bytes, year, static_cast<std::uint16_t>(time.year));
    PutU16(bytes, day, static_cast<std::uint16_t>(time.dayOfYear));
    PutU32(bytes, ms, static_cast<std::uint32_t>(time.msOfDay));
}

} // namespace

void RequireHeaderFields(std::size_t size)
{
    if (size < klmfield::kFieldsEnd) {
        throw std::invalid_argument("a header record needs " +
                                    std::to_string(klmfield::kFieldsEnd) + " bytes");
    }
}

KlmHeader ReadKlmHeader(std::span<const std::byte> bytes)
{
    using namespace klmfield;
    RequireHeaderFields(bytes.size());
    KlmHeader header;
    header.creationSite = Text(bytes, kCreationSite, 3);
    header.formatVersion = ReadU16(bytes, kFormatVersion);
    header.recordLength = ReadU16(bytes, kRecordLength);
    header.headerRecords = ReadU16(bytes, kHeaderRecords);
    header.dataSetName = Text(bytes, kDataSetName, kDataSetNameLength);
    header.spacecraftId = ReadU16(bytes, kSpacecraftId);
    header.dataType = ReadU16(bytes, kDataType);
    header.start = Time(bytes, kStartYear, kStartDayOfYear, kStartMsOfDay);
    header.end = Time(bytes, kEndYear, kEndDayOfYear, kEndMsOfDay);
    header.dataRecords = ReadU16(bytes, kDataRecords);
    header.calibratedLines = ReadU16(bytes, kCalibratedLines);
    header.missingLines = ReadU16(bytes, kMissingLines);
    header.dataGaps = ReadU16(bytes, kDataGaps);
    return header;
}

void WriteDataTimes(std::span<std::byte> bytes, const UtcTime& start, const UtcTime& end)
{
    using namespace klmfield;
    RequireHeaderFields(bytes.size());
    PutTime(bytes, kStartYear, kStartDayOfYear, kStartMsOfDay, kStartDayCount, start);
    PutTime(bytes, kEndYear, kEndDayOfYear, kEndMsOfDay, kEndDayCount, end);
}

} // namespace gac
