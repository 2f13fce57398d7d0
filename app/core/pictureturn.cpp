#include "app/core/pictureturn.h"

#include "pass/swathrows.h"

namespace app {

PictureTurn PictureTurn::NorthUp(const pass::PassPicture& picture, bool northUp)
{
    const std::int32_t lineCount = picture.LineCount();
    const std::optional<gac::LineSummary> first = picture.Line(1);
    const std::optional<gac::LineSummary> last = picture.Line(lineCount);
    return {lineCount, northUp && first && last && pass::TurnsNorthUp(first->nadir, last->nadir)};
}

int PictureTurn::Pixel(int pixel) const noexcept
{
    return m_turned ? static_cast<int>(gac::kPixelsPerLine) + 1 - pixel : pixel;
}

PictureTurn::Lines PictureTurn::Range(std::int32_t first, std::int32_t end) const noexcept
{
    if (!m_turned) {
        return {first, end};
    }
    // Lines first to end - 1 become Line(end - 1) to Line(first).
    return {Line(end - 1), Line(first) + 1};
}

std::int32_t PictureTurn::FirstAfter(const PictureTurn& next, std::int32_t first,
                                     std::int32_t shown) const noexcept
{
    // The file's lines on the screen, in the file's order, then shown as `next` shows them.
    const Lines inFile = Range(first, first + shown);
    return next.Range(inFile.first, inFile.end).first;
}

} // namespace app
