#pragma once

#include "cli/filereport.h"

#include <nlohmann/json.hpp>
#include <string>

namespace cli {

/// Which keys a report's JSON object carries besides the common ones.
enum class JsonKeys
{
    WithDetails,   ///< `info`: the details lines too
    WithoutDetails ///< `scan`
};

/// A report as one JSON object: `file`, and either `error` alone or `records`, (`details`
/// when asked,) `format`, `satellite`, `scan_lines`, `first_time`, `last_time`, `passes`,
/// `breaks`, `quality`, `split_offered`, `warnings`. Times and the satellite are null where
/// unknown, `quality` where the lines were not decoded.
nlohmann::ordered_json ReportJson(const FileReport& report, JsonKeys keys);

/// An object on one line, as JSON Lines wants it; bytes that are not UTF-8 (header text of
/// another kind of file) come out as U+FFFD rather than failing.
std::string OneLine(const nlohmann::ordered_json& object);

} // namespace cli
