#pragma once

#include "pass/passpicture.h"

#include <cstdint>

namespace app {

/// How the lines and pixels of a pass stand on the screen: as the file holds them (line 1 at
/// the top, pixel 1 on the left), or turned end to end so that north is at the top of a pass
/// that flies south (the last line at the top, pixel 409 on the left). Lines counted down the
/// screen are "shown lines"; the zoom and the layout count in them, the file and the trim range
/// in the file's. Turning twice gives back what was turned, so one call maps either way.
class PictureTurn
{
public:
    PictureTurn() = default;
    /// A picture of `lineCount` lines (0 or more), turned or not.
    PictureTurn(std::int32_t lineCount, bool turned) noexcept
        : m_lineCount(lineCount), m_turned(turned)
    {}

    /// The turn North Up gives `picture`: turned where its last line lies south of its first;
    /// not turned without North Up or without lines.
    static PictureTurn NorthUp(const pass::PassPicture& picture, bool northUp);

    bool Turned() const noexcept { return m_turned; }

    /// The shown line of file line n, and the file line of shown line n.
    std::int32_t Line(std::int32_t n) const noexcept { return m_turned ? m_lineCount + 1 - n : n; }
    /// The pixel (1 to 409) drawn at the place of pixel `pixel` of the file's order, and back.
    int Pixel(int pixel) const noexcept;

    /// Lines `first` to `end` - 1 (a file's range, end past the last), as the same kind of
    /// range in the other order: the range the same lines cover.
    struct Lines
    {
        std::int32_t first = 0;
        std::int32_t end = 0;
        bool operator==(const Lines&) const = default;
    };
    Lines Range(std::int32_t first, std::int32_t end) const noexcept;

    /// The shown line at whose top edge the file's line n begins: where a line that marks a
    /// break before line n is drawn. Turned, line n - 1 is below line n, so the edge between
    /// them is the top of line n - 1's row.
    std::int32_t EdgeBefore(std::int32_t n) const noexcept { return m_turned ? Line(n - 1) : n; }

    /// The first line shown at the top once the turn changes from this one to `next`, so that
    /// the `shown` lines from `first` on at the top are again those shown.
    std::int32_t FirstAfter(const PictureTurn& next, std::int32_t first,
                            std::int32_t shown) const noexcept;

private:
    std::int32_t m_lineCount = 0;
    bool m_turned = false;
};

} // namespace app
