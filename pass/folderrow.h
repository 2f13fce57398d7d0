#pragma once

#include "gac/utctime.h"
#include "pass/filereport.h"
#include "pass/passes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a folder overview shows of each GAC file of a folder, and how each file overlaps the
// one before it of its satellite: the figures of one file's report, kept small, so that a
// folder of a month's files costs little more than its names.

namespace pass {

/// A file's breaks counted by kind, indexed as kBreakKinds.
using BreakCounts = std::array<std::int32_t, kBreakKinds.size()>;

struct FolderRow
{
    std::string path;      ///< as it was read
    std::string satellite; ///< empty when no header names one
    std::int32_t scanLines = 0;
    std::vector<PassSpan> passes; ///< empty when the lines were not decoded
    BreakCounts breaks{};
    bool splitOffered = false;
    /// The lines judged suspect and bad; nothing when the lines were not decoded.
    std::optional<std::int64_t> suspect;
    std::optional<std::int64_t> bad;
    std::optional<std::string> error; ///< why the file could not be read

    /// The first and the last scan line's time; nothing when the lines were not decoded.
    std::optional<gac::UtcTime> FirstTime() const;
    std::optional<gac::UtcTime> LastTime() const;
};

/// The row of `report`'s file.
FolderRow MakeFolderRow(const FileReport& report);

/// How much of a file an earlier file of its satellite also holds.
struct Overlap
{
    std::int64_t ms = 0;    ///< from the file's first time to where the earlier file ends
    std::int32_t lines = 0; ///< the file's lines within that time
    bool operator==(const Overlap&) const = default;
};

/// Whether `row` has a place among its satellite's files: it was read, and has times.
bool IsTimed(const FolderRow& row);

/// The order of a satellite's timed files that overlaps follow: by first time, then by path.
bool ComesBefore(const FolderRow& a, const FolderRow& b);

/// How much of `row` `earlier` also holds, both timed, `earlier` coming before `row`: zero
/// where the files meet or leave a gap.
Overlap OverlapWith(const FolderRow& earlier, const FolderRow& row);

/// For each of `rows`, its overlap with the previous file of the same satellite: the one
/// before it when the satellite's files are ordered by first time (then by path). Nothing for
/// the first file of a satellite and for files without times; a zero overlap where the files
/// meet or leave a gap. The lines are counted within each pass as its lines are spaced, so a
/// gap inside a pass may make the count a little off; the time is exact.
std::vector<std::optional<Overlap>> OverlapsWithPrevious(std::span<const FolderRow> rows);

} // namespace pass
