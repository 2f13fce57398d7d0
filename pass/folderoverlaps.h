#pragma once

#include "pass/folderrow.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pass {

/// The overlaps of a folder's rows with the previous file of their satellite, as
/// OverlapsWithPrevious gives them, kept up to date as rows come or change one at a time: a
/// row costs a search among its satellite's files and at most two overlaps, not the whole
/// folder again.
class FolderOverlaps
{
public:
    /// Forgets what was kept and takes in every row of `rows`.
    void Reset(std::span<const FolderRow> rows);

    /// Takes in `rows[row]`: a row added after those taken in so far (then `row` is their
    /// count), or one taken in before whose figures have changed. Adds to `changed` each row
    /// whose overlap changed, `row` itself included when its own did.
    void Update(std::span<const FolderRow> rows, std::size_t row,
                std::vector<std::size_t>& changed);

    /// The overlap of row `row`; nothing for the first file of a satellite and for a file
    /// without times.
    const std::optional<Overlap>& Of(std::size_t row) const { return m_overlaps.at(row); }

private:
    /// A row whose overlap is worked out again, and what it was.
    struct Touched
    {
        std::size_t row = 0;
        std::optional<Overlap> was;
    };
    /// Works out again the overlap of the file at `place` of `order`, where there is one.
    void Recompute(std::span<const FolderRow> rows, const std::vector<std::size_t>& order,
                   std::size_t place, std::vector<Touched>& touched);

    std::vector<std::optional<Overlap>> m_overlaps;
    /// Under which satellite each row is ordered; nothing for a row without times.
    std::vector<std::optional<std::string>> m_orderedUnder;
    /// Each satellite's timed rows, as ComesBefore orders them.
    std::map<std::string, std::vector<std::size_t>> m_bySatellite;
};

} // namespace pass
