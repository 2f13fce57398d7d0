#pragma once

#include <cstdint>
#include <string>

namespace gac {

/// What an output's name is built from besides the caller's suffix.
struct OutputNaming
{
    std::string workDir;         ///< where outputs go: ends in "/", or empty for the current one
    std::string inputName;       ///< the input's name as selected, without directory
    std::int32_t splitPoint = 0; ///< 0 puts the trim range into the name; any other value not
    std::int32_t startLine = 0;  ///< the trim range, written into the name when splitPoint is 0
    std::int32_t endLine = 0;
};

/// The full path of an output: workDir, then the input's name with A-Z lowered (no other byte
/// changes) and cut before the first ".gac" of the name as selected, letter case counting,
/// then "-startLine-endLine" when splitPoint is 0, then `suffix`. So "Orbit.GAC" keeps its
/// lowered ".gac" ("orbit.gac-crop.gac") and "pass.gac.old" loses everything from ".gac" on.
std::string MakeOutputName(const OutputNaming& naming, const std::string& suffix);

} // namespace gac
