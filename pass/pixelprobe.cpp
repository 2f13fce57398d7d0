#include "pass/pixelprobe.h"

namespace pass {

PixelProbe::PixelProbe(const std::string& path, const gac::FileFormat& format)
    : m_file(path), m_format(format), m_maker(format, ReadFileConstants(m_file, format))
{}

const PixelLine* PixelProbe::Line(std::int32_t n)
{
    if (m_line && m_line->summary.line == n) {
        return &*m_line;
    }
    m_line.reset();
    if (n >= 1 && n <= gac::CountLines(m_file, m_format)) {
        ScanLineBytes(m_file, m_format, {.firstLine = n, .endLine = n + 1},
                      [this](std::span<const std::byte> bytes, std::int32_t line) {
                          m_line = m_maker.MakeFromLine(bytes, line);
                      });
    }
    return m_line ? &*m_line : nullptr;
}

} // namespace pass
