#include "pass/folderoverlaps.h"

#include <algorithm>
#include <utility>

namespace pass {

void FolderOverlaps::Reset(std::span<const FolderRow> rows)
{
    m_overlaps = OverlapsWithPrevious(rows);
    m_orderedUnder.assign(rows.size(), std::nullopt);
    m_bySatellite.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (IsTimed(rows[i])) {
            m_orderedUnder[i] = rows[i].satellite;
            m_bySatellite[rows[i].satellite].push_back(i);
        }
    }
    for (auto& [satellite, order] : m_bySatellite) {
        std::ranges::sort(
            order, [&rows](std::size_t a, std::size_t b) { return ComesBefore(rows[a], rows[b]); });
    }
}

void FolderOverlaps::Recompute(std::span<const FolderRow> rows,
                               const std::vector<std::size_t>& order, std::size_t place,
                               std::vector<Touched>& touched)
{
    if (place >= order.size()) {
        return;
    }
    const std::size_t row = order[place];
    touched.push_back({row, m_overlaps[row]});
    m_overlaps[row].reset();
    if (place > 0) {
        m_overlaps[row] = OverlapWith(rows[order[place - 1]], rows[row]);
    }
}

void FolderOverlaps::Update(std::span<const FolderRow> rows, std::size_t row,
                            std::vector<std::size_t>& changed)
{
    if (row >= m_overlaps.size()) {
        m_overlaps.resize(row + 1);
        m_orderedUnder.resize(row + 1);
    }
    // The row itself, and the file after it where it was and where it goes.
    std::vector<Touched> touched{{row, m_overlaps[row]}};
    m_overlaps[row].reset();
    // Taken out first where it was ordered before: its figures are already the new ones, so
    // only a search by row, not by order, finds it.
    if (const std::optional<std::string> before = std::exchange(m_orderedUnder[row], {})) {
        std::vector<std::size_t>& order = m_bySatellite[*before];
        const auto place = std::ranges::find(order, row);
        const auto next = static_cast<std::size_t>(place - order.begin());
        order.erase(place);
        Recompute(rows, order, next, touched);
    }
    if (IsTimed(rows[row])) {
        std::vector<std::size_t>& order = m_bySatellite[rows[row].satellite];
        const auto at = std::ranges::lower_bound(order, row, [&rows](std::size_t a, std::size_t b) {
            return ComesBefore(rows[a], rows[b]);
        });
        const auto place = static_cast<std::size_t>(at - order.begin());
        order.insert(at, row);
        m_orderedUnder[row] = rows[row].satellite;
        Recompute(rows, order, place, touched);
        Recompute(rows, order, place + 1, touched);
    }
    // Against what each had before this row came, the first note of a row being the old one.
    for (std::size_t i = 0; i < touched.size(); ++i) {
        const auto first = std::ranges::find(touched, touched[i].row, &Touched::row);
        if (first == touched.begin() + static_cast<std::ptrdiff_t>(i) &&
            m_overlaps[touched[i].row] != touched[i].was) {
            changed.push_back(touched[i].row);
        }
    }
}

} // namespace pass
