#include "gac/satellites.h"

#include <algorithm>
#include <array>

namespace gac {
namespace {

constexpr std::array<Satellite, 20> kSatellites{{
    {"NK", "NOAA-15", true, 4},  {"NL", "NOAA-16", true, 2},  {"NM", "NOAA-17", true, 6},
    {"NN", "NOAA-18", true, 7},  {"NP", "NOAA-19", true, 8},  {"M2", "Metop-A", true, 12},
    {"M1", "Metop-B", true, 11}, {"M3", "Metop-C", true, 13}, {"TN", "TIROS-N", false, 0},
    {"NA", "NOAA-6", false, 0},  {"NB", "NOAA-B", false, 0},  {"NC", "NOAA-7", false, 0},
    {"ND", "NOAA-12", false, 0}, {"NE", "NOAA-8", false, 0},  {"NF", "NOAA-9", false, 0},
    {"NG", "NOAA-10", false, 0}, {"NH", "NOAA-11", false, 0}, {"NI", "NOAA-13", false, 0},
    {"NJ", "NOAA-14", false, 0}, {"NO", "NOAA-19", true, 8},
}};

template <typename Match> std::optional<Satellite> Find(Match match) noexcept
{
    const auto* found = std::find_if(kSatellites.begin(), kSatellites.end(), match);
    return found == kSatellites.end() ? std::nullopt : std::optional<Satellite>(*found);
}

} // namespace

std::optional<Satellite> SatelliteByCode(std::string_view code) noexcept
{
    return Find([code](const Satellite& satellite) { return satellite.code == code; });
}

std::optional<Satellite> SatelliteByKlmId(std::uint16_t id) noexcept
{
    return Find(
        [id](const Satellite& satellite) { return satellite.klm && satellite.klmId == id; });
}

} // namespace gac
