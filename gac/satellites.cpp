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

using std::chrono::April;
using std::chrono::August;
using std::chrono::February;
using std::chrono::June;
using std::chrono::May;
using std::chrono::November;
using std::chrono::October;
using std::chrono::September;
using std::chrono::sys_days;
using std::chrono::year;

struct NamedLifeSpan
{
    std::string_view name;
    LifeSpan span;
};

// Launch, and the day the satellite was switched off for good (the operators' notices).
constexpr std::array<NamedLifeSpan, 8> kLifeSpans{{
    {"NOAA-15", {sys_days{year{1998} / May / 13}, sys_days{year{2025} / August / 19}}},
    {"NOAA-16", {sys_days{year{2000} / September / 21}, sys_days{year{2014} / June / 9}}},
    {"NOAA-17", {sys_days{year{2002} / June / 24}, sys_days{year{2013} / April / 10}}},
    {"NOAA-18", {sys_days{year{2005} / May / 20}, sys_days{year{2025} / June / 6}}},
    {"NOAA-19", {sys_days{year{2009} / February / 6}, sys_days{year{2025} / August / 13}}},
    {"Metop-A", {sys_days{year{2006} / October / 19}, sys_days{year{2021} / November / 30}}},
    {"Metop-B", {sys_days{year{2012} / September / 17}, std::nullopt}},
    {"Metop-C", {sys_days{year{2018} / November / 7}, std::nullopt}},
}};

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

std::optional<LifeSpan> LifeSpanOf(std::string_view name) noexcept
{
    const auto* found =
        std::find_if(kLifeSpans.begin(), kLifeSpans.end(),
                     [name](const NamedLifeSpan& life) { return life.name == name; });
    return found == kLifeSpans.end() ? std::nullopt : std::optional<LifeSpan>(found->span);
}

} // namespace gac
