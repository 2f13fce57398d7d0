#pragma once

#include "pass/coastlines.h"
#include "pass/pixelplaces.h"

#include <cstdint>
#include <span>
#include <vector>

// Which pixels of a swath a coastline passes through, found from the pixels' places: each
// coast point is looked up in an index of the swath's blocks and placed between pixels by
// Newton's method in Earth-centred x, y and z, so that the date line and the poles need no
// care and the work grows with the coast near the swath, not with lines times coast points.

namespace pass {

/// Marks, line after line, one flag for each of a line's 409 pixels.
class SwathMarks
{
public:
    SwathMarks() = default;
    explicit SwathMarks(std::size_t lines) : m_marks(lines * gac::kPixelsPerLine) {}

    std::size_t Lines() const { return m_marks.size() / gac::kPixelsPerLine; }
    /// The flags of line `line` (0 for the first), pixel 1 first.
    std::span<const std::uint8_t, gac::kPixelsPerLine> Line(std::size_t line) const
    {
        return std::span<const std::uint8_t, gac::kPixelsPerLine>(
            m_marks.data() + line * gac::kPixelsPerLine, gac::kPixelsPerLine);
    }
    bool Marked(std::size_t line, std::size_t pixel) const
    {
        return m_marks[line * gac::kPixelsPerLine + pixel] != 0;
    }
    void Mark(std::size_t line, std::size_t pixel)
    {
        m_marks[line * gac::kPixelsPerLine + pixel] = 1;
    }
    /// Adds the marks of `other` to those of lines `first` onwards; lines past the end are
    /// added first.
    void Merge(const SwathMarks& other, std::size_t first);

private:
    std::vector<std::uint8_t> m_marks;
};

/// Marks the pixels of `lines`, consecutive scan lines in order, that a coastline of `coast`
/// passes through: each pixel that lies nearest to a point of the coast, joined from point to
/// point where neighbouring points of the coast fall in the swath. A coast beyond the first or
/// last line or the swath's edges marks nothing; lines whose places are NaN are not marked and
/// end the coast's course through the swath where they lie.
SwathMarks MarkCoastlines(const Coastlines& coast, std::span<const PixelPlaces> lines);

/// Marks the coastlines of a pass given one line at a time, as a file is read, holding only a
/// stretch of lines' places at a time: the marks of the whole pass, about 400 bytes a line.
class CoastTracer
{
public:
    explicit CoastTracer(const Coastlines& coast) : m_coast(coast) {}

    /// The places of the next line.
    void Add(const PixelPlaces& line);
    /// The marks of every line added, the first line 0.
    SwathMarks Finish();

private:
    void MarkHeld();

    const Coastlines& m_coast;
    std::vector<PixelPlaces> m_held;
    std::size_t m_firstHeld = 0;
    bool m_heldMarked = false;
    SwathMarks m_marks;
};

} // namespace pass
