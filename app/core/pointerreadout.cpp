#include "app/core/pointerreadout.h"

#include "pass/channelpicture.h"
#include "pass/passpicture.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

std::string Degrees(double value, char positive, char negative)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f°%c", std::abs(value),
                  value < 0 ? negative : positive);
    return text.data();
}

std::string ChannelName(int channel, pass::Channel3 channel3)
{
    if (channel != 3) {
        return std::to_string(channel);
    }
    return channel3 == pass::Channel3::A ? "3A" : "3B";
}

/// Channels 1, 2 and 3A measure reflected sunlight; the rest emitted heat.
bool Reflective(int channel, pass::Channel3 channel3)
{
    return channel <= 2 || (channel == 3 && channel3 == pass::Channel3::A);
}

} // namespace

std::string PointerReadoutText(const pass::PixelLine& line, int pixel, int channel)
{
    const auto index = static_cast<std::size_t>(pixel - 1);
    // Appended piece by piece: GCC 12 at -O3 warns of an overlap in literal + temporary.
    std::string text = "Line ";
    text += std::to_string(line.summary.line);
    text += " · pixel ";
    text += std::to_string(pixel);
    text += " · ";
    text += pass::UtcText(line.summary);
    text += " · ";
    const double latitude = line.places.latitude[index];
    const double longitude = line.places.longitude[index];
    if (std::isnan(latitude) || std::isnan(longitude)) {
        text += "no place";
    } else {
        text += Degrees(latitude, 'N', 'S');
        text += ' ';
        text += Degrees(longitude, 'E', 'W');
    }
    for (const int shown : pass::ChannelsShown(channel)) {
        text += " · channel ";
        text += ChannelName(shown, line.channel3);
        text += ": ";
        const float value = line.values[static_cast<std::size_t>(shown - 1)][index];
        if (std::isnan(value)) {
            text += "no value";
            continue;
        }
        std::array<char, 32> number{};
        std::snprintf(number.data(), number.size(), "%.1f %s", static_cast<double>(value),
                      Reflective(shown, line.channel3) ? "%" : "K");
        text += number.data();
    }
    return text;
}

} // namespace app
