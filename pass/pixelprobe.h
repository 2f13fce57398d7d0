#pragma once

#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/pixelreading.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pass {

/// One scan line's pixels at a time, read from the file when asked: what pointing at a pass
/// picture tells. Keeps the file open and the line last asked for, so that moving along a
/// line reads nothing again.
class PixelProbe
{
public:
    /// Opens the file at `path`, a file that `format` says can be drawn, and reads its
    /// header's constants. Throws IoError.
    PixelProbe(const std::string& path, const gac::FileFormat& format);

    /// The pixels of line n (1 for the first); nothing for a line the file does not hold.
    /// Valid until the next call. Throws IoError.
    const PixelLine* Line(std::int32_t n);

private:
    gac::RecordFile m_file;
    gac::FileFormat m_format;
    PixelMaker m_maker;
    std::optional<PixelLine> m_line;
};

} // namespace pass
