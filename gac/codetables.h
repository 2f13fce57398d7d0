#pragma once

#include <span>
#include <string_view>

namespace gac {

/// One row of a code table: a code as it stands in the header and the text shown for it.
struct CodeRow
{
    std::string_view code;
    std::string_view text;
};

/// The fixed code tables of the header fields.
std::span<const CodeRow> ProcessingSiteCodes();
std::span<const CodeRow> ProcessingCentreCodes();
std::span<const CodeRow> DataTypeCodes();
std::span<const CodeRow> SatelliteCodes();
std::span<const CodeRow> ReceivingStationCodes();
std::span<const CodeRow> MotionCodes();

/// The text of the row whose code equals `field` exactly (case counting), else "Unknown".
std::string_view LookUpCode(std::span<const CodeRow> table, std::string_view field);

} // namespace gac
