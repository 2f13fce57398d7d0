#pragma once

#include "pass/linequality.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// How tolvane-cli writes what it finds of the lines' quality: a line's flags, and the counts
// of a file's lines by verdict and by flag, as text and as JSON.

namespace cli {

/// The names of the set flags in LineFlag's order, joined by `separator`; empty for none.
std::string FlagsText(const pass::LineFlags& flags, std::string_view separator);

/// The names of the set flags as a JSON array.
nlohmann::ordered_json FlagsJson(const pass::LineFlags& flags);

/// "36 good, 3 suspect, 2 bad".
std::string VerdictCountsText(const pass::QualityCounts& counts);

/// "do-not-use 1, repeat 1": each flag that some line carries, with its count; empty for none.
std::string FlagCountsText(const pass::QualityCounts& counts);

/// {"good": N, "suspect": N, "bad": N, "flags": {"do-not-use": N, ...}}, flags carried by no
/// line left out.
nlohmann::ordered_json QualityJson(const pass::QualityCounts& counts);

} // namespace cli
