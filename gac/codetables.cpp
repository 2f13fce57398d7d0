#include "gac/codetables.h"

#include <array>

namespace gac {
namespace {

constexpr std::array<CodeRow, 3> kProcessingSites{{
    {"A", "CLASS"},
    {"N", "NCDC/Asheville"},
    {"S", "NCDS/Suitland"},
}};

constexpr std::array<CodeRow, 4> kProcessingCentres{{
    {"CMS", "Centre de Meteorologie Spatiale/France"},
    {"DSS", "Dundee Satellite receiving Station"},
    {"NSS", "NOAA/NESDIS - Suitland, Maryland USA"},
    {"UKM", "UK Met Office"},
}};

constexpr std::array<CodeRow, 4> kDataTypes{{
    {".gac", "Direct readout .gac"},
    {"GHRR", "GAC"},
    {"LHRR", "LAC - Recorded .gac"},
    {"FRAC", "Metop .gac"},
}};

// NOAA's own files name NOAA-19 "NP"; "NO" is kept for files labelled that way elsewhere.
constexpr std::array<CodeRow, 9> kSatellites{{
    {"NK", "NOAA-15"},
    {"NL", "NOAA-16"},
    {"NM", "NOAA-17"},
    {"NN", "NOAA-18"},
    {"NO", "NOAA-19"},
    {"NP", "NOAA-19"},
    {"M2", "Metop-A"},
    {"M1", "Metop-B"},
    {"M3", "Metop-C"},
}};

constexpr std::array<CodeRow, 12> kReceivingStations{{
    {"CF", "Cape Ferguson, Australia"},
    {"DU", "Dundee, Scotland"},
    {"EB", "Ewa Beach, Hawaii"},
    {"GC", "Fairbanks, Alaska"},
    {"HO", "Honolulu, Hawaii"},
    {"MI", "Miami, Florida"},
    {"MO", "Monterey, California"},
    {"SF", "Sioux Falls, South Dakota"},
    {"SO", "DSuitland, Maryland"},
    {"SV", "Svalbard"},
    {"WE", "Lannion, France"},
    {"WI", "Wallops Island, Virginia"},
}};

constexpr std::array<CodeRow, 3> kMotions{{
    {"A", "Ascending"},
    {"B", "Both"},
    {"D", "Descending"},
}};

} // namespace

std::span<const CodeRow> ProcessingSiteCodes()
{
    return kProcessingSites;
}
std::span<const CodeRow> ProcessingCentreCodes()
{
    return kProcessingCentres;
}
std::span<const CodeRow> DataTypeCodes()
{
    return kDataTypes;
}
std::span<const CodeRow> SatelliteCodes()
{
    return kSatellites;
}
std::span<const CodeRow> ReceivingStationCodes()
{
    return kReceivingStations;
}
std::span<const CodeRow> MotionCodes()
{
    return kMotions;
}

std::string_view LookUpCode(std::span<const CodeRow> table, std::string_view field)
{
    for (const CodeRow& row : table) {
        if (row.code == field) {
            return row.text;
        }
    }
    return "Unknown";
}

} // namespace gac
