#include "gac/klmheader.h"

#include "gac/bigendian.h"

#include <stdexcept>

namespace gac {
namespace {

std::string Text(std::span<const std::byte> bytes, std::size_t offset, std::size_t length)
{
    const auto piece = bytes.subspan(offset, length);
    return {reinterpret_cast<const char*>(piece.data()), piece.size()};
}

UtcTime Time(std::span<const std::byte> bytes, std::size_t year, std::size_t day, std::size_t ms)
{
    return {ReadU16(bytes, year), ReadU16(bytes, day),
            static_cast<std::int32_t>(ReadU32(bytes, ms))};
}

} // namespace

KlmHeader ReadKlmHeader(std::span<const std::byte> bytes)
{
    using namespace klmfield;
    if (bytes.size() < kFieldsEnd) {
        throw std::invalid_argument("a header record needs " + std::to_string(kFieldsEnd) +
                                    " bytes");
    }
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

} // namespace gac
