#pragma once

#include "gac/linedecoding.h"
#include "gac/scanline.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pass {

/// Unpacks the counts of a few channels from scan lines into room kept for them, so that
/// drawing line after line allocates nothing.
class ChannelCounts
{
public:
    /// For `channels`, each 1 to 5, of lines that `decoding` decodes.
    explicit ChannelCounts(const std::vector<int>& channels, const gac::LineDecoding& decoding = {})
        : m_channels(channels), m_decoding(decoding), m_counts(channels.size()),
          m_spans(channels.size())
    {
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            m_spans[i] = m_counts[i];
        }
    }

    /// Each channel's 409 counts of the scan line `line`, in the order of the channels; valid
    /// until the next call.
    std::span<const std::span<const std::uint16_t>> Unpack(std::span<const std::byte> line)
    {
        for (std::size_t i = 0; i < m_channels.size(); ++i) {
            m_decoding.Unpack(line, m_channels[i], m_counts[i]);
        }
        return m_spans;
    }

private:
    std::vector<int> m_channels;
    gac::LineDecoding m_decoding;
    std::vector<std::array<std::uint16_t, gac::kPixelsPerLine>> m_counts;
    std::vector<std::span<const std::uint16_t>> m_spans;
};

} // namespace pass
