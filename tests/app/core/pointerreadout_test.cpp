#include "app/core/pointerreadout.h"
#include "pass/channelpicture.h"

#include <gtest/gtest.h>

#include <limits>

namespace app {
namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

TEST(PointerReadout, TellsThePixelsPlaceAndTheChannelsValueWithItsUnit)
{
    const struct
    {
        const char* name;
        int channel;
        pass::Channel3 channel3;
        double latitude;
        double longitude;
        float value;
        const char* text;
    } rows[] = {
        {"a temperature, north and east", 4, pass::Channel3::B, 51.234, 10.4, 271.26F,
         "Line 1234 · pixel 205 · 2004-03-15 10:20:00 UTC · 51.23°N 10.40°E · channel 4: 271.3 K"},
        {"a reflectance, south and west", 1, pass::Channel3::B, -3.5, -179.996, 12.04F,
         "Line 1234 · pixel 205 · 2004-03-15 10:20:00 UTC · 3.50°S 180.00°W · channel 1: 12.0 %"},
        {"channel 3 as 3A", 3, pass::Channel3::A, 0.0, 0.0, 4.5F,
         "Line 1234 · pixel 205 · 2004-03-15 10:20:00 UTC · 0.00°N 0.00°E · channel 3A: 4.5 %"},
        {"channel 3 as 3B", 3, pass::Channel3::B, 0.0, 0.0, 250.0F,
         "Line 1234 · pixel 205 · 2004-03-15 10:20:00 UTC · 0.00°N 0.00°E · channel 3B: 250.0 K"},
        {"no place, no value", 5, pass::Channel3::B, kNoNumber, kNoNumber,
         std::numeric_limits<float>::quiet_NaN(),
         "Line 1234 · pixel 205 · 2004-03-15 10:20:00 UTC · no place · channel 5: no value"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pass::PixelLine line;
        line.summary.line = 1234;
        line.summary.time = {2004, 75, 37'200'999};
        line.channel3 = row.channel3;
        line.places.latitude[204] = row.latitude;
        line.places.longitude[204] = row.longitude;
        line.values[static_cast<std::size_t>(row.channel - 1)][204] = row.value;
        EXPECT_EQ(PointerReadoutText(line, 205, row.channel), row.text);
    }

    // The composite tells each of its channels, each with its unit.
    pass::PixelLine line;
    line.summary.line = 7;
    line.summary.time = {2004, 75, 37'200'000};
    line.values[0][0] = 12.0F;
    line.values[1][0] = std::numeric_limits<float>::quiet_NaN();
    line.values[3][0] = 271.25F;
    EXPECT_EQ(PointerReadoutText(line, 1, pass::kCompositeChannel),
              "Line 7 · pixel 1 · 2004-03-15 10:20:00 UTC · 0.00°N 0.00°E · channel 1: 12.0 % · "
              "channel 2: no value · channel 4: 271.2 K");
}

} // namespace
} // namespace app
