#include "pass/rowlines.h"

#include <utility>

namespace pass {

RowLines::RowLines(std::vector<int> channels, const gac::LineDecoding& decoding)
    : m_channels(std::move(channels)), m_decoding(decoding)
{}

void RowLines::Add(std::span<const std::byte> bytes, bool placed,
                   std::span<const std::uint8_t> coast)
{
    if (m_used == m_held.size()) {
        m_held.emplace_back(m_channels, m_decoding);
    }
    Held& held = m_held[m_used++];
    held.line.coast = coast;
    held.line.places = nullptr;
    held.line.counts = held.counts.Unpack(bytes);
    if (placed) {
        PlaceLine(bytes, held.places, m_decoding);
        held.line.places = &held.places;
    }
}

std::span<const std::uint8_t> RowLines::Draw(SwathRows& rows)
{
    m_lines.clear();
    for (std::size_t i = 0; i < m_used; ++i) {
        m_lines.push_back(m_held[i].line);
    }
    const auto row = rows.Row(m_lines, m_haveBefore ? &m_before : nullptr);
    if (m_lines.back().places != nullptr) {
        m_before = *m_lines.back().places;
        m_haveBefore = true;
    }
    m_used = 0;
    return row;
}

} // namespace pass
