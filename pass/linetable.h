#pragma once

#include "gac/geopoint.h"
#include "gac/scanline.h"
#include "gac/utctime.h"
#include "pass/linequality.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pass {

/// What a pass picture keeps of each scan line: its scan-line number, time and nadir, and
/// the verdict of its own quality fields, in 15 bytes a line. A time is kept as milliseconds from
/// the first real time set; one that is not a real time, or lies too far from that one to fit, is
/// kept whole on its own. Lines may be set in any order; they are held in chunks, so memory grows
/// with the lines held, and no line is ever copied to make room, which would hold the old and the
/// new room at once.
class LineTable
{
public:
    /// Lines held in one chunk.
    static constexpr std::int32_t kChunkLines = 4096;

    LineTable() = default;
    LineTable(const LineTable& other);
    LineTable& operator=(const LineTable& other);
    LineTable(LineTable&&) noexcept = default;
    LineTable& operator=(LineTable&&) noexcept = default;
    ~LineTable() = default;

    /// Keeps the number, time and nadir of `line` as line `line.line` (1 or more), and
    /// `ownVerdict`, what its own quality fields make of it. How it follows the lines before
    /// it can only be judged once all are in, in order; the fields that tell the rest are not
    /// kept.
    void Set(const gac::LineSummary& line, Verdict ownVerdict = Verdict::Good);

    /// The highest line set; 0 before the first.
    std::int32_t Count() const noexcept { return m_count; }

    /// Line n with what the table keeps of it (the rest of the summary as a default one);
    /// nothing for n outside 1 to Count(). A line below Count() that was never set reads as
    /// number 0 at the table's first time.
    std::optional<gac::LineSummary> Get(std::int32_t n) const;

    /// The verdict set with line n; Good for a line not set.
    Verdict OwnVerdict(std::int32_t n) const;

private:
    struct Chunk
    {
        std::array<std::int32_t, kChunkLines> msFromFirst{};
        std::array<gac::GeoPoint, kChunkLines> nadir{};
        std::array<std::uint16_t, kChunkLines> number{};
        std::array<Verdict, kChunkLines> ownVerdict{};
    };

    /// Marks a time kept whole in m_otherTimes.
    static constexpr std::int32_t kTimeKeptWhole = INT32_MIN;

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::optional<std::int64_t> m_firstMs;
    std::unordered_map<std::int32_t, gac::UtcTime> m_otherTimes;
    std::int32_t m_count = 0;
    /// The day of the last real time set, where its milliseconds start, and whether a time
    /// of that day reads back from its milliseconds as it stands.
    struct Day
    {
        std::int32_t year = 0;
        std::int32_t dayOfYear = 0; ///< 0, which no real time has, before the first
        std::int64_t startMs = 0;
        bool readsBack = false;
    };
    Day m_lastDay;
};

} // namespace pass
