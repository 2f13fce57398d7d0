#pragma once

#include <string>
#include <string_view>

namespace cli {

/// `text` made safe to print on a terminal: control characters (C0, DEL and the C1 range,
/// which terminals take as the start of escape sequences) and bytes that are not part of
/// valid UTF-8 are written as `\xNN`, one escape per byte; everything else stays as it is.
/// Header fields and file names come from outside, so a crafted file cannot move the cursor,
/// retitle the window or hide text.
std::string TerminalText(std::string_view text);

} // namespace cli
