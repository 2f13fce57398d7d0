#include "pass/folderrow.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace pass {
namespace {

/// The lines of `passes` whose time is at or before `end`, each pass's lines taken as evenly
/// spaced from its first time to its last.
std::int32_t LinesUntil(std::span<const PassSpan> passes, std::int64_t end)
{
    std::int32_t count = 0;
    for (const PassSpan& pass : passes) {
        const std::int64_t first = gac::MillisecondsSinceEpoch(pass.firstTime);
        const std::int64_t last = gac::MillisecondsSinceEpoch(pass.lastTime);
        const std::int32_t lines = pass.lastLine - pass.firstLine + 1;
        if (end < first) {
            continue;
        }
        if (end >= last || lines < 2) {
            count += lines;
            continue;
        }
        const std::int64_t within = (end - first) * (lines - 1) / (last - first);
        count += static_cast<std::int32_t>(within) + 1;
    }
    return count;
}

} // namespace

std::optional<gac::UtcTime> FolderRow::FirstTime() const
{
    if (passes.empty()) {
        return std::nullopt;
    }
    return passes.front().firstTime;
}

std::optional<gac::UtcTime> FolderRow::LastTime() const
{
    if (passes.empty()) {
        return std::nullopt;
    }
    return passes.back().lastTime;
}

FolderRow MakeFolderRow(const FileReport& report)
{
    FolderRow row;
    row.path = report.file;
    row.error = report.error;
    row.satellite = report.satellite;
    row.scanLines = report.ScanLines();
    row.splitOffered = report.splitOffered;
    if (!report.decoded) {
        return row;
    }
    row.passes = report.passes.passes;
    for (const Break& found : report.passes.breaks) {
        const auto kind = std::ranges::find(kBreakKinds, found.kind);
        ++row.breaks[static_cast<std::size_t>(kind - kBreakKinds.begin())];
    }
    row.suspect = report.quality.Of(Verdict::Suspect);
    row.bad = report.quality.Of(Verdict::Bad);
    return row;
}

bool IsTimed(const FolderRow& row)
{
    return !row.error && !row.passes.empty();
}

bool ComesBefore(const FolderRow& a, const FolderRow& b)
{
    return std::forward_as_tuple(a.passes.front().firstTime, a.path) <
           std::forward_as_tuple(b.passes.front().firstTime, b.path);
}

Overlap OverlapWith(const FolderRow& earlier, const FolderRow& row)
{
    const std::int64_t first = gac::MillisecondsSinceEpoch(row.passes.front().firstTime);
    const std::int64_t end = std::min(gac::MillisecondsSinceEpoch(earlier.passes.back().lastTime),
                                      gac::MillisecondsSinceEpoch(row.passes.back().lastTime));
    Overlap overlap;
    if (end >= first) {
        overlap.ms = end - first;
        overlap.lines = LinesUntil(row.passes, end);
    }
    return overlap;
}

std::vector<std::optional<Overlap>> OverlapsWithPrevious(std::span<const FolderRow> rows)
{
    std::vector<std::optional<Overlap>> overlaps(rows.size());
    std::map<std::string, std::vector<std::size_t>> bySatellite;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (IsTimed(rows[i])) {
            bySatellite[rows[i].satellite].push_back(i);
        }
    }
    for (auto& [satellite, files] : bySatellite) {
        std::ranges::sort(
            files, [&rows](std::size_t a, std::size_t b) { return ComesBefore(rows[a], rows[b]); });
        for (std::size_t k = 1; k < files.size(); ++k) {
            overlaps[files[k]] = OverlapWith(rows[files[k - 1]], rows[files[k]]);
        }
    }
    return overlaps;
}

} // namespace pass
