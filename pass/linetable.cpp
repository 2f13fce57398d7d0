#include "pass/linetable.h"

#include <climits>
#include <limits>
#include <stdexcept>

namespace pass {

LineTable::LineTable(const LineTable& other)
    : m_firstMs(other.m_firstMs), m_otherTimes(other.m_otherTimes), m_count(other.m_count),
      m_lastDay(other.m_lastDay)
{
    m_chunks.reserve(other.m_chunks.size());
    for (const std::unique_ptr<Chunk>& chunk : other.m_chunks) {
        m_chunks.push_back(chunk ? std::make_unique<Chunk>(*chunk) : nullptr);
    }
}

LineTable& LineTable::operator=(const LineTable& other)
{
    if (this != &other) {
        *this = LineTable(other);
    }
    return *this;
}

void LineTable::Set(const gac::LineSummary& line, Verdict ownVerdict)
{
    if (line.line < 1) {
        throw std::invalid_argument("lines count from 1");
    }
    const auto index = static_cast<std::size_t>(line.line - 1);
    const std::size_t chunk = index / kChunkLines;
    const std::size_t slot = index % kChunkLines;
    if (chunk >= m_chunks.size()) {
        m_chunks.resize(chunk + 1);
    }
    if (!m_chunks[chunk]) {
        m_chunks[chunk] = std::make_unique<Chunk>();
    }
    Chunk& held = *m_chunks[chunk];
    held.number[slot] = line.scanLineNumber;
    held.nadir[slot] = line.nadir;
    held.ownVerdict[slot] = ownVerdict;

    std::int32_t fromFirst = kTimeKeptWhole;
    if (gac::IsValidTime(line.time)) {
        // A pass's lines share a day or two: each day's start is found once.
        if (m_lastDay.year != line.time.year || m_lastDay.dayOfYear != line.time.dayOfYear) {
            const gac::UtcTime start{line.time.year, line.time.dayOfYear, 0};
            const std::int64_t startMs = gac::MillisecondsSinceEpoch(start);
            m_lastDay = {line.time.year, line.time.dayOfYear, startMs,
                         gac::TimeFromMilliseconds(startMs) == start};
        }
        const std::int64_t ms = m_lastDay.startMs + line.time.msOfDay;
        if (!m_firstMs) {
            m_firstMs = ms;
        }
        const std::int64_t offset = ms - *m_firstMs;
        // Only where the time reads back exactly as the line gave it, as any time of a day
        // does whose start does.
        if (offset > std::numeric_limits<std::int32_t>::min() &&
            offset <= std::numeric_limits<std::int32_t>::max() && m_lastDay.readsBack) {
            fromFirst = static_cast<std::int32_t>(offset);
        }
    }
    held.msFromFirst[slot] = fromFirst;
    if (fromFirst == kTimeKeptWhole) {
        m_otherTimes[line.line] = line.time;
    } else {
        m_otherTimes.erase(line.line);
    }
    m_count = std::max(m_count, line.line);
}

std::optional<gac::LineSummary> LineTable::Get(std::int32_t n) const
{
    if (n < 1 || n > m_count) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(n - 1);
    gac::LineSummary line;
    line.line = n;
    const Chunk* held = m_chunks[index / kChunkLines].get();
    if (held == nullptr) {
        line.time = gac::TimeFromMilliseconds(m_firstMs.value_or(0));
        return line;
    }
    const std::size_t slot = index % kChunkLines;
    line.scanLineNumber = held->number[slot];
    line.nadir = held->nadir[slot];
    if (held->msFromFirst[slot] == kTimeKeptWhole) {
        line.time = m_otherTimes.at(n);
    } else {
        line.time = gac::TimeFromMilliseconds(m_firstMs.value_or(0) + held->msFromFirst[slot]);
    }
    return line;
}

Verdict LineTable::OwnVerdict(std::int32_t n) const
{
    if (n < 1 || n > m_count) {
        return Verdict::Good;
    }
    const auto index = static_cast<std::size_t>(n - 1);
    const Chunk* held = m_chunks[index / kChunkLines].get();
    return held != nullptr ? held->ownVerdict[index % kChunkLines] : Verdict::Good;
}

} // namespace pass
