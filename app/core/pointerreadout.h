#pragma once

#include "pass/pixelreading.h"

#include <string>

namespace app {

/// What pointing at pixel `pixel` (1 to 409) of `line` tells of it and of the picture's channel
/// `channel` (1 to 5, or pass::kCompositeChannel for each of the composite's three): "Line 1234
/// · pixel 205 · 2004-03-15 10:20:00 UTC · 51.23°N 10.40°E · channel 4: 271.3 K". Channel 3 is
/// named 3A or 3B as the line holds it; reflectances are in percent. A pixel with no place says
/// "no place", a channel with no value "no value".
std::string PointerReadoutText(const pass::PixelLine& line, int pixel, int channel);

} // namespace app
