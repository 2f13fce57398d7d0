#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gac {

/// A satellite that carries AVHRR, as Level 1b files name it.
struct Satellite
{
    std::string_view code; ///< the two letters in the data set name, e.g. "NL"
    std::string_view name; ///< e.g. "NOAA-16"
    bool klm;              ///< NOAA-15 on and Metop write the KLM format; older ones POD
    std::uint16_t klmId;   ///< the spacecraft id of a KLM header record; 0 for POD satellites
};

/// The satellite of a data-set-name code ("NL"), if it is one.
std::optional<Satellite> SatelliteByCode(std::string_view code) noexcept;

/// The satellite of a KLM header record's spacecraft id (4 for NOAA-15, ...), if it is one.
std::optional<Satellite> SatelliteByKlmId(std::uint16_t id) noexcept;

/// The days between which a satellite delivered data: from its launch to the last day of its
/// operations, both whole days in UTC.
struct LifeSpan
{
    std::chrono::sys_days launch;
    std::optional<std::chrono::sys_days> lastDay; ///< none while it still flies
};

/// The life span of a KLM satellite by name ("NOAA-18"); nothing for another name, the older
/// satellites included.
std::optional<LifeSpan> LifeSpanOf(std::string_view name) noexcept;

} // namespace gac
