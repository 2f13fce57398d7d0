#pragma once

#include "gac/record.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// What a copy of `input` (the whole file's bytes) must hold: record 0, then the records from
/// first up to, not including, end.
inline std::string ExpectedCopy(const std::string& input, std::int32_t first, std::int32_t end)
{
    const auto size = static_cast<std::size_t>(gac::kRecordSize);
    std::string bytes = input.substr(0, size);
    for (std::int32_t n = first; n < end; ++n) {
        bytes += input.substr(static_cast<std::size_t>(n) * size, size);
    }
    return bytes;
}

/// The names of the files in `dir`, sorted; temporaries left behind show up here too.
inline std::vector<std::string> FilesIn(const testsupport::TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testsupport
